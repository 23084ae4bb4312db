// The guilds' kept orders and keyed rows against the whole world read anew: the search, the recommendation, the
// profiles, the guild ranking and the invitations answer as a walk over every guild and every hunter did.

#include "server/api/social/GuildStandings.h"
#include "game/records/GuildRequestDtos.h"
#include "server/api/Accounts.h"
#include "server/api/social/Guild.h"
#include "server/api/social/Rankings.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <random>

using namespace support;
using namespace QVN::Model;
using server::api::Guild;

namespace {

/// Names of letters of three bytes and of one, which a search finds by their rarest three bytes, or by a walk over all.
const std::vector<std::string> Syllables = {"竜", "の", "団", "里", "ag", "on"};

/// Guilds of a few sizes, names and profiles, some dissolved, with applications and invitations open.
struct GuildOrders : testing::Test {
    // Members are built in the order they are declared, so the server has to stand before the two
    // clients that are made from it.
    TestServer server;
    ApiClient seeker = ApiClient::newHunter(server, "探す人");
    ApiClient member = ApiClient::newHunter(server, "団員");
    // The fixed seed lets a failure be met again with the same draws. They all come from this one
    // sequence, so a draw added anywhere changes the later ones.
    std::mt19937 random{11};
    // The ids of the drawn hunters alone. The two clients are never added, so guildless does not
    // offer them and seeker stays without a guild.
    std::vector<uint32_t> hunters;

    // Gives 0 to below - 1, so below must not be zero: draw(3) gives 0, 1 or 2.
    uint32_t draw(uint32_t below) { return random() % below; }
    std::string name(size_t most)
    {
        std::string text;
        for (size_t count = 1 + draw(most); count > 0; --count)
            text += Syllables[draw(Syllables.size())];
        return text;
    }
    // Read anew before each founding or admission, because the one before it took a hunter off
    // this list.
    std::vector<uint32_t> guildless(World& world)
    {
        std::vector<uint32_t> ids;
        std::ranges::copy_if(hunters, std::back_inserter(ids),
                             [&](uint32_t id) { return world.player(id).hunter.guild_id == 0; });
        return ids;
    }

    GuildOrders()
    {
        server->edit([&](World& world) {
            for (int index = 0; index < 150; ++index) {
                const uint32_t id = server::api::createAccount(world).id;
                server::api::beginHunter(world, id, "ハンター", AvatarGender::Female,
                                         {.body = {1, 0}, .face = {1, 1}, .hair = {1, 2}, .voice = 1});
                // About one hunter in three keeps the score it began with. The others get -100,
                // 300, 700, 1100 or 1500; the negative one is there because the ranking has to
                // count it as nothing.
                if (draw(3) != 0)
                    world.player(id).hunter.pvp_score = int32_t(draw(5)) * 400 - 100;
                hunters.push_back(id);
            }
            std::vector<uint32_t> founded;
            for (int index = 0; index < 45; ++index) {
                auto free = guildless(world);
                Guild guild = Guild::found(world, free[draw(free.size())], name(3));
                guild.profile().play_style = GuildPlayStyle(draw(6));
                guild.profile().active_time = GuildTime(draw(5));
                guild.profile().acclaim_state = GuildAcclaimStates(draw(5));
                guild.profile().join_state = GuildApproval(draw(3));
                for (uint32_t joining = draw(4); joining > 0; --joining) {
                    free = guildless(world);
                    guild.admit(free[draw(free.size())]);
                }
                guild.credit(guild.record.hunter_id, draw(4) * 20000);
                guild.save();
                founded.push_back(guild.record.id);
            }
            for (int index = 0; index < 5; ++index)
                Guild(world, founded[draw(founded.size())]).dissolve();
            // Dissolved guilds stay in founded, which is why the loop uses find and passes over an
            // id that gives no guild. The three tries may draw the same guild twice, and each one
            // that finds a guild either applies to it or is invited by its master.
            for (const uint32_t hunterId : guildless(world)) {
                for (int each = 0; each < 3; ++each) {
                    const uint32_t guildId = founded[draw(founded.size())];
                    if (auto guild = Guild::find(world, guildId); guild && draw(2) == 0)
                        guild->receiveApplication(hunterId);
                    else if (guild)
                        guild->invite(guild->record.hunter_id, hunterId);
                }
            }
            // The first founded guild that still stands takes member in, so that the
            // recommendation is also asked for by a hunter with a guild of its own to leave out.
            for (const uint32_t guildId : founded) {
                if (auto guild = Guild::find(world, guildId)) {
                    guild->admit(member.id);
                    guild->save();
                    break;
                }
            }
        });
    }

    /// Every guild, the liveliest first, as the lists sorted them before the kept order.
    std::vector<GuildDto> everyGuild()
    {
        std::vector<GuildDto> guilds;
        server->edit([&](World& world) { guilds = world.store.all(server::api::table::Guilds, Nobody); });
        // Guilds this small often have equal member counts. The stable sort leaves such ties in
        // the store's order, and the server's lists must break them the same way, since the tests
        // compare the order too.
        std::ranges::stable_sort(guilds, std::greater(), &GuildDto::current_member_count);
        return guilds;
    }

    // Answers carry a guild as Guild::shown gives it, so stored rows pass through here before they
    // are compared with an answer as JSON.
    std::vector<GuildDto> shown(const std::vector<GuildDto>& guilds)
    {
        std::vector<GuildDto> shown;
        server->edit([&](World& world) {
            for (const GuildDto& guild : guilds)
                shown.push_back(Guild(world, guild.id).shown());
        });
        return shown;
    }

    // Leaves a wish out one time in three, and otherwise draws 0 to below - 1, so a limit of 0 and
    // an offset past the last row come up as well.
    std::optional<uint32_t> maybe(uint32_t below) { return draw(3) == 0 ? std::nullopt : std::optional(draw(below)); }
};

/// The page that the old lists cut, and whether more followed.
template <class Row>
std::pair<std::vector<Row>, uint32_t> pageOf(std::vector<Row> rows, std::optional<uint32_t> limit,
                                             std::optional<uint32_t> offset)
{
    // Without a limit a page has 100 rows, and a greater limit than 1000 counts as 1000. With 30
    // rows, a limit of 10 and an offset of 5, end is 15: more follows, the rows are cut to 15 and
    // the first 5 dropped, which leaves 10.
    const size_t end = offset.value_or(0) + std::min(limit.value_or(100), 1000u);
    // Has to be read before the resize, which throws away the rows that it looks for.
    const uint32_t hasNext = rows.size() > end;
    rows.resize(std::min(rows.size(), end));
    rows.erase(rows.begin(), rows.begin() + std::min<size_t>(rows.size(), offset.value_or(0)));
    return {rows, hasNext};
}

// A wish left out, or one for Unspecified, takes any guild. A definite wish needs the same value,
// so a guild whose own value is Unspecified does not fit it.
template <class Choice>
bool fits(std::optional<uint32_t> wanted, Choice offered)
{
    return !wanted || Choice{*wanted} == Choice::Unspecified || Choice{*wanted} == offered;
}

// A guild that asks for approval still counts as joinable; being closed or having no place left
// rules it out.
bool joinable(const GuildDto& guild)
{
    return guild.member_qualification->join_state != GuildApproval::Closed &&
           guild.current_member_count < guild.max_member_count;
}

std::vector<uint32_t> idsOf(const std::vector<GuildDto>& guilds)
{
    std::vector<uint32_t> ids;
    for (const GuildDto& guild : guilds)
        ids.push_back(guild.id);
    return ids;
}

TEST_F(GuildOrders, TheSearchesAndTheRecommendationAnswerAsAWalkOverEveryGuildDid)
{
    // The ASSERTs in here leave only the lambda, so after a failure the test still goes on to its
    // next change and the next compare.
    const auto compare = [&] {
        const auto all = everyGuild();
        for (int round = 0; round < 40; ++round) {
            GuildsAllSearchRequestDto wanted{.play_style = maybe(6),
                                             .active_time = maybe(5),
                                             .acclaim_state = maybe(5),
                                             .limit = maybe(12),
                                             .offset = maybe(10)};
            // One or two syllables, so some wishes, such as "ag", are shorter than three bytes and
            // others are longer.
            if (draw(2) == 0)
                wanted.name = name(2);
            std::vector<GuildDto> fitting;
            std::ranges::copy_if(all, std::back_inserter(fitting), [&](const GuildDto& guild) {
                const auto& profile = *guild.member_qualification;
                return (!wanted.name || guild.name.find(*wanted.name) != std::string::npos) &&
                       fits(wanted.play_style, profile.play_style) && fits(wanted.active_time, profile.active_time) &&
                       fits(wanted.acclaim_state, profile.acclaim_state);
            });
            const auto [page, hasNext] = pageOf(fitting, wanted.limit, wanted.offset);
            const Answer answer = seeker.post("/guilds/all/search", JsonObject().merge(wanted));
            ASSERT_TRUE(answer.ok()) << answer.body;
            const auto found = answer.as<GuildsAllSearchRequestResponseDto>();
            ASSERT_EQ(idsOf(found.guilds), idsOf(page)) << "round " << round;
            EXPECT_EQ(found.has_next, hasNext) << "round " << round;
            // The later rounds compare ids and their order; one round compares the whole rows as
            // the answer shows them.
            if (round == 0) {
                EXPECT_EQ(ToJson(found.guilds), ToJson(shown(page)));
            }

            GuildsMembersQualificationsAllSearchRequestDto profiles{.level = maybe(4),
                                                                    .level_range = maybe(2),
                                                                    .active_time = maybe(5),
                                                                    .joinable = maybe(2),
                                                                    .limit = maybe(12),
                                                                    .offset = maybe(10)};
            if (draw(2) == 0)
                profiles.name = name(2);
            if (draw(8) == 0)
                profiles.hunter_id = all[draw(all.size())].hunter_id;
            std::vector<GuildMemberQualificationDto> expected;
            for (const GuildDto& guild : all) {
                // Levels are subtracted as signed 64-bit numbers, so a guild of level 1 against a
                // wish for 3 gives a gap of 2 and does not wrap. Without a wish the guild's level
                // is compared with itself and the gap is 0. Without a range only the exact level
                // fits. The master's id below is compared with itself in the same way when it is
                // not asked for.
                const int64_t gap = std::abs(int64_t{guild.level} - profiles.level.value_or(guild.level));
                if ((!profiles.name || guild.name.find(*profiles.name) != std::string::npos) &&
                    fits(profiles.active_time, guild.member_qualification->active_time) &&
                    gap <= profiles.level_range.value_or(0) &&
                    profiles.hunter_id.value_or(guild.hunter_id) == guild.hunter_id &&
                    (profiles.joinable.value_or(0) == 0 || joinable(guild)))
                    expected.push_back(*guild.member_qualification);
            }
            const auto [profilePage, moreProfiles] = pageOf(expected, profiles.limit, profiles.offset);
            const auto listed = seeker.post("/guilds/members/qualifications/all/search", JsonObject().merge(profiles))
                                    .as<GuildsMembersQualificationsAllSearchRequestResponseDto>();
            EXPECT_EQ(ToJson(listed.qualifications), ToJson(profilePage)) << "round " << round;
            EXPECT_EQ(listed.has_next, moreProfiles) << "round " << round;
        }
        // Seeker has no guild, so own is 0 and no guild is left out for it; member must not be
        // offered the guild it is in. Both get at most 20.
        for (ApiClient* caller : {&seeker, &member}) {
            const uint32_t own = caller->hunter().guild_id;
            std::vector<GuildDto> recommended;
            std::ranges::copy_if(all, std::back_inserter(recommended),
                                 [&](const GuildDto& guild) { return guild.id != own && joinable(guild); });
            recommended.resize(std::min<size_t>(recommended.size(), 20));
            const auto offered = caller->post("/guilds/recommend/get").as<GuildsRecommendGetRequestResponseDto>();
            EXPECT_EQ(ToJson(offered.guilds), ToJson(shown(recommended)));
        }
    };
    compare();
    // Members come and go, a guild is renamed and one dissolved; then the orders come from the store again.
    server->edit([&](World& world) {
        // These rows come in the store's order, not by size. Each index is used for one guild, so
        // the renaming, the dissolving and the growing do not touch each other.
        const auto all = world.store.all(server::api::table::Guilds, Nobody);
        Guild renamed(world, all[1].id);
        renamed.record.name = "里の竜";
        renamed.release(renamed.record.members->back().hunter_id);
        renamed.save();
        Guild(world, all[2].id).dissolve();
        const auto free = guildless(world);
        Guild growing(world, all[3].id);
        for (size_t index = 0; index < 3 && index < free.size(); ++index)
            growing.admit(free[index]);
        growing.save();
    });
    compare();
    server.restart();
    // Both clients log in again before they ask anything of the restarted server. The ranking test
    // restarts without this, as it asks through no client.
    seeker.login();
    member.login();
    compare();
}

TEST_F(GuildOrders, TheGuildRankingSumsEveryMembersPvPScoreAsAWalkOverEveryHunterDid)
{
    const auto compare = [&] {
        std::vector<server::api::GuildScore> expected, ranked;
        server->edit([&](World& world) {
            std::map<uint32_t, uint64_t> sums;
            // A negative score is raised to 0 before it becomes unsigned; -100 would otherwise add
            // 4294967196. Hunters without a guild gather under key 0, which the loop over the
            // guilds does not ask for.
            for (const HunterLiteDto& hunter : world.summaries())
                sums[hunter.guild_id] += uint32_t(std::max(hunter.pvp_score.value_or(0), 0));
            for (const GuildDto& guild : world.store.all(server::api::table::Guilds, Nobody)) {
                if (sums[guild.id] != 0)
                    expected.push_back({guild.name, sums[guild.id]});
            }
            // Equal sums stay in the store's order, and the ranking must do the same. The cut at
            // 100 takes nothing away here, since at most 45 guilds exist.
            std::ranges::stable_sort(expected, std::greater(), &server::api::GuildScore::score);
            expected.resize(std::min<size_t>(expected.size(), 100));
        });
        server->edit([&](World& world) { ranked = server::api::guildRanking(world); });
        // Two empty lists would agree and prove nothing.
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(ranked.size(), expected.size());
        for (size_t place = 0; place < expected.size(); ++place) {
            EXPECT_EQ(ranked[place].name, expected[place].name) << "place " << place;
            EXPECT_EQ(ranked[place].score, expected[place].score) << "place " << place;
        }
    };
    compare();
    // Scores change, hunters move between guilds and leave them, and a guild goes.
    server->edit([&](World& world) {
        const auto all = world.store.all(server::api::table::Guilds, Nobody);
        // The draws also reach hunters without a guild, whose new scores must not show up in any
        // sum. A hunter drawn twice keeps the later score.
        for (size_t index = 0; index < 30; ++index)
            world.player(hunters[draw(hunters.size())]).hunter.pvp_score = int32_t(draw(3000));
        Guild leaving(world, all[0].id);
        const uint32_t mover = leaving.record.members->back().hunter_id;
        // In a guild of one the last member is the master, and then nobody moves. Otherwise the
        // mover is released and its old guild saved before the other admits it, so it is never in
        // both.
        if (mover != leaving.record.hunter_id) {
            leaving.release(mover);
            leaving.save();
            Guild joined(world, all[4].id);
            joined.admit(mover);
            joined.save();
        }
        Guild(world, all[5].id).dissolve();
    });
    compare();
    // A change that is undone moves nothing.
    EXPECT_THROW(server->edit([&](World& world) {
        for (const uint32_t id : hunters)
            world.player(id).hunter.pvp_score = 1;
        // The refusal comes after settle, so the undoing also has to cover scores that were
        // already settled. If the ranking kept them, a guild of four would stand at 4 while its
        // hunters had their old scores back, and the next compare would fail.
        world.settle();
        throw server::api::Refusal(Error::BadRequest);
    }),
                 server::api::Refusal);
    compare();
    server.restart();
    compare();
}

TEST_F(GuildOrders, AGuildsInvitationsAndAHuntersApplicationsAreFoundByTheirKeys)
{
    server->edit([&](World& world) {
        // Invitations are stored under the hunter they were sent to, so those of one guild lie
        // spread over many owners. The filter keeps the table's order, which Guild::invitations
        // has to give as well.
        auto everyInvitation = world.store.everyones(server::api::table::Invitations);
        for (const GuildDto& guild : world.store.all(server::api::table::Guilds, Nobody)) {
            std::vector<GuildMemberInvitationDto> sent;
            std::ranges::copy_if(everyInvitation, std::back_inserter(sent),
                                 [&](const auto& invitation) { return invitation.guild_id == guild.id; });
            EXPECT_EQ(ToJson(Guild(world, guild.id).invitations()), ToJson(sent)) << "guild " << guild.id;
        }

        const auto applications = world.store.everyones(server::api::table::Applications);
        std::map<uint32_t, int> byHunter;
        for (const auto& application : applications)
            ++byHunter[application.hunter_id];
        const auto most = std::ranges::max_element(byHunter, {}, [](const auto& each) { return each.second; });
        // With a single application, the joined guild's own would be the only one to clear. Two or
        // more show that those open at other guilds go too.
        ASSERT_GE(most->second, 2);
        const uint32_t applicant = most->first;
        Guild joined(world, std::ranges::find(applications, applicant, &GuildMemberApplyDto::hunter_id)->guild_id);
        joined.admit(applicant);
        joined.save();
        auto left = world.store.everyones(server::api::table::Applications);
        // The total falls by just the applicant's share: of 40 applications with 3 by the
        // applicant, 37 stay. Those of other hunters are thus left alone.
        EXPECT_EQ(left.size(), applications.size() - most->second);
        EXPECT_EQ(std::ranges::count(left, applicant, &GuildMemberApplyDto::hunter_id), 0);
    });
}

} // namespace
