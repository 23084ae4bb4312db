/*
 * Plays guild life through the server's requests and checks the answers, the error codes and what
 * is left in the world afterwards. Most tests start from one guild with its leader alone in it,
 * and two paid hunters outside who get in through gather or through the test's own steps. Requests
 * go through the clients, while server->edit changes the world directly where requests would take
 * too long, as for a full guild or hundreds of open applications. Refusals are often followed by a
 * look at the state, since a refused action must change nothing.
 */
#include "server/api/social/Guild.h"
#include "game/records/GuildRequestDtos.h"
#include "game/records/ItemId.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

using namespace support;
using namespace QVN::Model;
using testing::IsEmpty;

namespace {

// A new server and guild for each test. The names officer and member come true only after gather;
// until then both are hunters without a guild.
struct Guilds : testing::Test {
    static constexpr uint32_t Plenty = 1000000;

    TestServer server;
    ApiClient leader = wealthy("マスター");
    ApiClient officer = wealthy("サブ");
    ApiClient member = wealthy("メンバー");
    // Founding happens while the fixture is being built and costs zeny, so leader must be
    // declared, and paid, above this line.
    uint32_t guildId = leader.post("/guilds/create").get<GuildDto>("guild").id;

    ApiClient wealthy(const std::string& name)
    {
        ApiClient client = ApiClient::newHunter(server, name);
        client.edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, Plenty); });
        return client;
    }

    // The guild in the path is the fixture's, whoever asks, so a hunter from outside can be sent
    // against it too.
    Answer act(ApiClient& client, const std::string& action, const JsonObject& body = {})
    {
        return client.post("/guilds/" + std::to_string(guildId) + "/" + action, body);
    }

    // Asked as member even in tests where member has not joined: reading a guild takes no
    // membership.
    GuildDto guild() { return act(member, "get").get<GuildDto>("guild"); }
    auto applications()
    {
        return act(leader, "members/applies/all/get").get<std::vector<GuildMemberApplyDto>>("applies");
    }
    // An invitation is listed for the hunter who was invited, so the caller is that hunter and the
    // guild's id plays no part.
    static auto invitations(ApiClient& client)
    {
        return client.post("/hunters/{h}/guilds/members/invitations/all/get")
            .get<std::vector<GuildMemberInvitationDto>>("invitations");
    }
    // The client given here is the one acted on, not the one who asks.
    static JsonObject naming(const ApiClient& client) { return JsonObject().add("hunter_id", client.id); }

    // The list is read as leader whoever answers, so an error comes from the update itself and not
    // from reading the list. At least one application must be open, or at(0) throws. With several
    // open the first is taken, so the tests keep to one at a time.
    Answer answerFirstApplication(ApiClient& client,
                                  GuildMemberInvitationStates state = GuildMemberInvitationStates::Approve)
    {
        return act(client, "members/applies/" + std::to_string(applications().at(0).id) + "/update",
                   JsonObject().add("state", state));
    }

    // Lets both hunters in and makes officer a sub-master, which gives a guild of three with one
    // hunter of each rank. Each application is answered before the next is sent, so the first in
    // the list is the right one. A failed ASSERT leaves gather but not the test that called it.
    void gather()
    {
        for (ApiClient* client : {&officer, &member}) {
            act(*client, "members/applies/create");
            ASSERT_TRUE(answerFirstApplication(leader).ok());
        }
        ASSERT_TRUE(act(leader, "members/appoint", naming(officer).add("rank", GuildRank::SubMaster)).ok());
    }

    // The update carries a name too, so the guild is called 団 after this succeeds.
    Answer setApproval(ApiClient& client, GuildApproval approval)
    {
        return act(
            client, "update",
            JsonObject().merge(GuildsUpdateRequestDto{.name = "団", .join_state = static_cast<uint32_t>(approval)}));
    }
};

} // namespace

TEST_F(Guilds, OnlyAHigherRankMayActOnAMember)
{
    gather();
    // The stranger's application stays open so that member has one to answer further down and is
    // refused for its rank, not for want of an application.
    ApiClient stranger = ApiClient::newHunter(server);
    act(stranger, "members/applies/create");
    // Taken once the stranger has applied and compared after the whole row of refusals, so a
    // single one that changed the guild would show.
    const std::string before = ToJson(guild());

    EXPECT_EQ(act(member, "members/expel", naming(officer)).error(), Error::NoGuildRight);
    EXPECT_EQ(act(officer, "members/expel", naming(leader)).error(), Error::NoGuildRight);
    EXPECT_EQ(act(stranger, "members/expel", naming(member)).error(), Error::NotInGuild);
    // A sub-master may expel a plain member, as the end of the test shows, but may not raise one
    // to its own rank.
    EXPECT_EQ(act(officer, "members/appoint", naming(member).add("rank", GuildRank::SubMaster)).error(),
              Error::NoGuildRight);
    EXPECT_EQ(act(leader, "members/appoint", naming(member).add("rank", GuildRank::Master)).error(), Error::BadRequest);
    EXPECT_EQ(answerFirstApplication(member).error(), Error::NoGuildRight);
    EXPECT_EQ(setApproval(officer, GuildApproval::Closed).error(), Error::NoGuildRight);
    EXPECT_EQ(act(officer, "dissolution").error(), Error::NoGuildRight);
    EXPECT_EQ(act(leader, "leave").error(), Error::MasterCannotLeave);
    EXPECT_EQ(ToJson(guild()), before);

    // The one allowed case: officer stands above member, and the guild goes from three to two.
    EXPECT_EQ(act(officer, "members/expel", naming(member)).get<GuildDto>("guild").current_member_count, 2u);
    EXPECT_EQ(member.hunter().guild_id, 0u);
}

TEST_F(Guilds, AGuildHasAtMostThreeSubMasters)
{
    // With no approval needed the four hunters can join at once, without an application each.
    setApproval(leader, GuildApproval::NotRequired);
    std::vector<ApiClient> hunters;
    for (int i = 0; i < 4; ++i) {
        hunters.push_back(ApiClient::newHunter(server));
        ASSERT_TRUE(act(hunters.back(), "join").ok());
    }
    const auto appoint = [&](const ApiClient& client, GuildRank::Enum rank) {
        return act(leader, "members/appoint", naming(client).add("rank", rank));
    };
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(appoint(hunters[i], GuildRank::SubMaster).ok());
    EXPECT_TRUE(appoint(hunters[2], GuildRank::SubMaster).ok()) << "appointing a sub-master again adds none";
    EXPECT_EQ(appoint(hunters[3], GuildRank::SubMaster).error(), Error::LimitReached);
    EXPECT_EQ(std::ranges::count(*guild().members, uint32_t{GuildRank::SubMaster}, &GuildMemberDto::rank), 3);

    // Stepping one down frees a place: three sub-masters become two, and the hunter refused before
    // now fits.
    ASSERT_TRUE(appoint(hunters[0], GuildRank::Member).ok());
    EXPECT_TRUE(appoint(hunters[3], GuildRank::SubMaster).ok());
}

TEST_F(Guilds, ARankIsOneOfTheGuildsOwnAndAnOfficerActsOnNoOtherOfficer)
{
    gather();
    const auto appoint = [&](uint32_t rank) {
        return act(leader, "members/appoint", naming(member).add("rank", rank));
    };
    // Tried are zero, the master's rank, which cannot be given away, and the numbers next to the
    // real ranks. A check that a rank merely lies between two bounds could let some of these
    // through.
    for (const uint32_t rank :
         {0u, uint32_t{GuildRank::Master}, GuildRank::SubMaster + 1u, GuildRank::Member - 1u, GuildRank::Member + 1u})
        EXPECT_EQ(appoint(rank).error(), Error::BadRequest) << rank;
    // There are two sub-masters from here on, and neither may expel the other, since equal rank is
    // not enough.
    ASSERT_TRUE(appoint(GuildRank::SubMaster).ok());
    EXPECT_EQ(act(officer, "members/expel", naming(member)).error(), Error::NoGuildRight);
    EXPECT_EQ(act(member, "members/expel", naming(officer)).error(), Error::NoGuildRight);
}

TEST_F(Guilds, AGuildGainsAPlaceEachLevelUpToItsLastAndItsFundsStopAtTheirMost)
{
    // The donations below come to 3,000,010 zeny, more than the fixture's million.
    leader.edit([](World&, Player& player) { player.gainItem(ItemId::Zeny, 10 * Plenty); });
    const auto donate = [&](uint32_t gold) { return act(leader, "members/donate", JsonObject().add("gold", gold)); };
    const auto levelAndPlaces = [&] { return std::pair(guild().level, guild().max_member_count); };
    EXPECT_EQ(levelAndPlaces(), std::pair(1u, 20u));
    // A level's experience is a hundredth of the gold given; the second takes 100 of it, the last, the eleventh, 10000.
    ASSERT_TRUE(donate(9'999).ok());
    // 9,999 gold make 99 experience, one short of the 100 needed. The single coin that follows
    // brings the total to 10,000 and the level to 2, so the hundredth is taken of the sum; taken
    // of each gift, the coin would count for nothing.
    EXPECT_EQ(levelAndPlaces(), std::pair(1u, 20u));
    ASSERT_TRUE(donate(1).ok());
    EXPECT_EQ(levelAndPlaces(), std::pair(2u, 21u));
    ASSERT_TRUE(donate(990'000).ok());
    // The total is now 1,000,000 gold, or 10,000 experience: level 11, and ten places more than
    // the first 20. The next two million change neither.
    EXPECT_EQ(levelAndPlaces(), std::pair(11u, 30u));
    ASSERT_TRUE(donate(2'000'000).ok());
    EXPECT_EQ(levelAndPlaces(), std::pair(11u, 30u));

    server->edit([&](World& world) {
        Guild full(world, guildId);
        // Both funds stand one below the greatest 32-bit number, so adding 10 would wrap round to
        // 8. They have to stop at the greatest instead, and the donation still succeeds.
        full.record.funds.current_gold = full.record.funds.total_gold = UINT32_MAX - 1;
        full.save();
    });
    ASSERT_TRUE(donate(10).ok());
    EXPECT_EQ(std::pair(guild().funds.current_gold, guild().funds.total_gold), std::pair(UINT32_MAX, UINT32_MAX));
}

TEST_F(Guilds, AGuildIsFoundAsJoinableWhileItHasAPlaceLeft)
{
    ApiClient seeker = ApiClient::newHunter(server);
    // Sets the places from the present member count, so left is just what stays free. The name is
    // one that no other guild here has, which lets the search below count this guild alone.
    const auto withPlaces = [&](uint32_t left) {
        server->edit([&](World& world) {
            Guild guild(world, guildId);
            guild.record.name = "空きのある団";
            guild.record.max_member_count = uint32_t(guild.record.members->size()) + left;
            guild.save();
        });
    };
    const auto found = [&] {
        const auto profiles = seeker
                                  .post("/guilds/members/qualifications/all/search",
                                        JsonObject().merge(GuildsMembersQualificationsAllSearchRequestDto{
                                            .name = "空きのある団", .joinable = 1}))
                                  .as<GuildsMembersQualificationsAllSearchRequestResponseDto>();
        return profiles.qualifications.size();
    };
    withPlaces(1);
    EXPECT_EQ(found(), 1u);
    withPlaces(0);
    EXPECT_EQ(found(), 0u);
}

TEST_F(Guilds, AnInvitationReachesOnlyAnotherHunterWhomNeitherBlocks)
{
    const auto invite = [&](uint32_t hunterId) {
        return act(leader, "members/invitations/send", JsonObject().add("hunter_id", hunterId));
    };
    // A hunter cannot invite itself, and an id that belongs to nobody is told apart from one that
    // may not be invited.
    EXPECT_EQ(invite(leader.id).error(), Error::BadRequest);
    EXPECT_EQ(invite(987654321).error(), Error::NotFound);
    ASSERT_TRUE(member.post("/hunters/{h}/blocks/" + std::to_string(leader.id) + "/register").ok());
    EXPECT_EQ(invite(member.id).error(), Error::Blocked);
    EXPECT_THAT(invitations(member), IsEmpty());
    // The same leader still reaches a hunter with no block, so the refusals before were due to the
    // hunters named.
    EXPECT_TRUE(invite(officer.id).ok());
}

TEST_F(Guilds, AHunterAndAMasterWhoBlockEachOtherEitherWayAreKeptApartAsAnInvitationKeepsThem)
{
    const auto blocking = [](ApiClient& blocker, const ApiClient& blocked, const char* how) {
        return blocker.post("/hunters/{h}/blocks/" + std::to_string(blocked.id) + "/" + how).ok();
    };
    // Each direction is tried by itself: the block is removed at the end of a round, before the
    // other one is made.
    for (const bool masterBlocks : {true, false}) {
        SCOPED_TRACE(masterBlocks ? "the master blocks" : "the master is blocked");
        ApiClient& blocker = masterBlocks ? leader : member;
        const ApiClient& blocked = masterBlocks ? member : leader;
        ASSERT_TRUE(blocking(blocker, blocked, "register"));
        EXPECT_EQ(act(leader, "members/invitations/send", naming(member)).error(), Error::Blocked);
        EXPECT_EQ(act(member, "members/applies/create").error(), Error::Blocked);
        EXPECT_THAT(applications(), IsEmpty());
        // Joining without an application is refused as NotRecruiting while approval is required,
        // which would hide the block. The approval is opened for this check alone and then put
        // back.
        ASSERT_TRUE(setApproval(leader, GuildApproval::NotRequired).ok());
        EXPECT_EQ(act(member, "join").error(), Error::Blocked);
        EXPECT_EQ(member.hunter().guild_id, 0u);
        ASSERT_TRUE(setApproval(leader, GuildApproval::Required).ok());
        ASSERT_TRUE(blocking(blocker, blocked, "remove"));
    }
    // A block between the applicant and another member is theirs alone.
    act(officer, "members/applies/create");
    ASSERT_TRUE(answerFirstApplication(leader).ok());
    ASSERT_TRUE(blocking(officer, member, "register"));
    EXPECT_TRUE(act(member, "members/applies/create").ok());
    // Only member's application is open, since the answer to officer's took that one off the list.
    EXPECT_EQ(applications().size(), 1u);
}

TEST_F(Guilds, ABlockMadeWhileAnApplicationOrAnInvitationIsOpenKeepsTheHunterOutWhoeverLetsItIn)
{
    // Officer must already be a sub-master, because it sends the invitation and tries to answer
    // the application below.
    gather();
    const auto blocking = [](ApiClient& blocker, const ApiClient& blocked, const char* how) {
        return blocker.post("/hunters/{h}/blocks/" + std::to_string(blocked.id) + "/" + how).ok();
    };
    const JsonObject approval = JsonObject().add("state", GuildMemberInvitationStates::Approve);
    for (const bool masterBlocks : {true, false}) {
        SCOPED_TRACE(masterBlocks ? "the master blocks" : "the master is blocked");
        // New hunters each round, so no block from the round before is left between them and the
        // leader.
        ApiClient applicant = ApiClient::newHunter(server);
        ApiClient invited = ApiClient::newHunter(server);
        ASSERT_TRUE(act(applicant, "members/applies/create").ok());
        ASSERT_TRUE(act(officer, "members/invitations/send", naming(invited)).ok());
        const std::string answer =
            "/hunters/{h}/guilds/members/invitations/" + std::to_string(invitations(invited).at(0).id) + "/update";
        for (ApiClient* hunter : {&applicant, &invited})
            ASSERT_TRUE(masterBlocks ? blocking(leader, *hunter, "register") : blocking(*hunter, leader, "register"));
        // Joins into one text what letting either hunter in would change: the guild, both lists
        // and both hunters. One comparison then shows that no refusal left anything half done.
        const auto read = [&] {
            return ToJson(guild()) + ToJson(applications()) + ToJson(invitations(invited)) +
                   ToJson(applicant.hunter()) + ToJson(invited.hunter());
        };
        const std::string before = read();

        EXPECT_EQ(answerFirstApplication(leader).error(), Error::Blocked);
        // The block is between the hunter and the master, yet it also binds an officer who has no
        // part in it.
        EXPECT_EQ(answerFirstApplication(officer).error(), Error::Blocked);
        EXPECT_EQ(invited.post(answer, approval).error(), Error::Blocked);
        EXPECT_EQ(act(officer, "members/invitations/send", naming(applicant)).error(), Error::Blocked);
        EXPECT_EQ(read(), before);

        // Either may still close what is open.
        ASSERT_TRUE(answerFirstApplication(officer, GuildMemberInvitationStates::Refuse).ok());
        ASSERT_TRUE(invited.post(answer, JsonObject().add("state", GuildMemberInvitationStates::Refuse)).ok());
        // The list has to be empty again for the next round, where answerFirstApplication must
        // meet that round's applicant.
        EXPECT_THAT(applications(), IsEmpty());
        EXPECT_EQ(applicant.hunter().guild_id, 0u);
        EXPECT_EQ(invited.hunter().guild_id, 0u);
    }
}

TEST_F(Guilds, AFullGuildTakesNoApplicationAndSendsNoInvitation)
{
    server->edit([&](World& world) {
        Guild guild(world, guildId);
        // Lowering the places to the member count fills the guild without bringing in hunters.
        guild.record.max_member_count = uint32_t(guild.record.members->size());
        guild.save();
    });
    EXPECT_EQ(act(member, "members/applies/create").error(), Error::GuildFull);
    EXPECT_THAT(applications(), IsEmpty());
    EXPECT_EQ(act(leader, "members/invitations/send", naming(member)).error(), Error::GuildFull);
    EXPECT_THAT(invitations(member), IsEmpty());
}

TEST_F(Guilds, AnApplicationOrAnInvitationAnsweredOnceTheGuildIsFullAdmitsNobody)
{
    // Both are opened while there is still room; afterwards they would be refused at once, and the
    // answers could not be tried.
    act(member, "members/applies/create");
    act(leader, "members/invitations/send", naming(officer));
    server->edit([&](World& world) {
        Guild guild(world, guildId);
        guild.record.max_member_count = uint32_t(guild.record.members->size());
        guild.save();
    });
    EXPECT_EQ(answerFirstApplication(leader).error(), Error::GuildFull);
    EXPECT_EQ(member.hunter().guild_id, 0u);
    const std::string answer =
        "/hunters/{h}/guilds/members/invitations/" + std::to_string(invitations(officer).at(0).id) + "/update";
    EXPECT_EQ(officer.post(answer, JsonObject().add("state", GuildMemberInvitationStates::Approve)).error(),
              Error::GuildFull);
    // The check for room is thus made when a hunter is let in as well as when the application or
    // invitation is opened.
    EXPECT_EQ(officer.hunter().guild_id, 0u);
}

TEST_F(Guilds, LeavingAndGivingReportTheChangedTablesInTheirOwnAnswer)
{
    gather();
    // What the answer says of a table, against what the table's difference then reaches.
    const auto reportsNewer = [](const Answer& answer, ApiClient& client, const std::string& table, uint64_t before) {
        using Reported = ApiClient::Difference<HunterDto>;
        // Only the table's name and revision are read, so HunterDto serves as the row type for
        // both tables, hunter_items included.
        const auto reported = answer.get<std::vector<Reported>>("user_notifications");
        const auto found = std::ranges::find(reported, table, &Reported::table);
        // The revision must be newer than the one from before the action, and also the one the
        // client gets when it asks for the table itself. An answer put together before the last
        // change would report too low a number.
        return found != reported.end() && found->revision > before &&
               found->revision == client.difference<HunterDto>(table, 0)->revision;
    };
    // Read before the donation; read afterwards it would already hold the change and nothing could
    // be newer.
    const uint64_t items = member.difference<HunterDto>("hunter_items", 0)->revision;
    EXPECT_TRUE(
        reportsNewer(act(member, "members/donate", JsonObject().add("gold", 100)), member, "hunter_items", items));
    const uint64_t hunters = member.difference<HunterDto>("hunters", 0)->revision;
    EXPECT_TRUE(reportsNewer(act(member, "leave"), member, "hunters", hunters));
    EXPECT_EQ(member.hunter().guild_id, 0u);
}

TEST_F(Guilds, TheProfileDecidesHowAHunterGetsIn)
{
    // A new guild asks for approval, so joining directly is refused while applying works. Applying
    // twice leaves one application.
    EXPECT_EQ(act(member, "join").error(), Error::NotRecruiting);
    act(member, "members/applies/create");
    act(member, "members/applies/create");
    EXPECT_EQ(applications().size(), 1u);
    answerFirstApplication(leader, GuildMemberInvitationStates::Refuse);
    EXPECT_EQ(member.hunter().guild_id, 0u);

    setApproval(leader, GuildApproval::Closed);
    EXPECT_EQ(act(member, "members/applies/create").error(), Error::NotRecruiting);
    // 3 is none of the approvals and is refused as a bad request, not stored.
    EXPECT_EQ(setApproval(leader, GuildApproval{3}).error(), Error::BadRequest);

    setApproval(leader, GuildApproval::NotRequired);
    EXPECT_TRUE(act(member, "join").ok());
    EXPECT_EQ(member.post("/guilds/create").error(), Error::AlreadyInGuild);
    server->edit([&](World& world) {
        Guild full(world, guildId);
        // Leader and member fill the two places, so officer is refused for want of room though the
        // guild is open to all.
        full.record.max_member_count = 2;
        full.save();
    });
    EXPECT_EQ(act(officer, "join").error(), Error::GuildFull);
}

TEST_F(Guilds, JoiningOrDissolvingLeavesNothingOpen)
{
    act(member, "members/applies/create");
    act(leader, "members/invitations/send", naming(member));
    act(leader, "members/invitations/send", naming(officer));
    const std::string answer =
        "/hunters/{h}/guilds/members/invitations/" + std::to_string(invitations(member).at(0).id) + "/update";
    const auto approval = JsonObject().add("state", GuildMemberInvitationStates::Approve);
    // The path names member's invitation. Another hunter who answers it is told that it does not
    // exist, and it stays open for member.
    EXPECT_EQ(officer.post(answer, approval).error(), Error::NotFound);
    ASSERT_TRUE(member.post(answer, approval).ok());
    EXPECT_EQ(member.hunter().guild_id, guildId);
    // Member had applied as well as been invited. Accepting the one also closes the other.
    EXPECT_THAT(applications(), IsEmpty());

    ASSERT_TRUE(act(leader, "dissolution").ok());
    EXPECT_EQ(member.hunter().guild_id, 0u);
    // Officer never answered its invitation, which must go with the guild that sent it.
    EXPECT_THAT(invitations(officer), IsEmpty());
    EXPECT_EQ(act(member, "get").error(), Error::NotFound);
}

TEST_F(Guilds, DonationsPayForAnEffectThatRaisesRewardsForAWhile)
{
    gather();
    ItemDto item;
    // Looks for an effect whose item has buy_type 1, the kind paid from the guild's funds here. If
    // several match, the last one stays in item, whose price, effect type and duration the rest of
    // the test goes by.
    server->edit([&](World& world) {
        for (const auto& [id, effect] : world.masters.rows(Master<GuildEffectMasterDto>{"guild_effects"})) {
            if (const ItemDto& row = world.masters.get(master::Items, effect.item_id); row.buy_type == 1)
                item = row;
        }
    });
    const auto offer = [&](ApiClient& client) {
        return act(client, "members/crystal/offer", JsonObject().add("item_id", item.id));
    };
    const auto boost = [&] {
        float rate = 0;
        server->edit([&](World& world) { rate = guildBoostOf(world, guildId, item.effect_type); });
        return rate;
    };
    // Officer has the right to offer, so the empty funds are what stops it.
    EXPECT_EQ(offer(officer).error(), Error::NotEnoughGuildFunds);

    const uint32_t zeny = member.itemCount(ItemId::Zeny);
    EXPECT_EQ(act(member, "members/donate", JsonObject().add("gold", zeny + 1)).error(), Error::NotEnoughZeny);
    // Twice the price, so that after the first offer one price is left. The second offer can then
    // fail only because the effect is already lit, not for lack of funds.
    ASSERT_TRUE(act(member, "members/donate", JsonObject().add("gold", 2 * item.price)).ok());
    EXPECT_EQ(member.itemCount(ItemId::Zeny), zeny - 2 * item.price);
    EXPECT_EQ(offer(member).error(), Error::NoGuildRight);
    ASSERT_TRUE(offer(officer).ok());
    EXPECT_EQ(offer(officer).error(), Error::AlreadyDone);
    EXPECT_EQ(guild().funds.current_gold, item.price);
    EXPECT_GT(boost(), 0);

    // Moved on by exactly the effect's duration: at that moment it is already over, both in the
    // guild's list and in the boost.
    server->advanceClock(std::chrono::seconds(item.effect_time));
    EXPECT_THAT(guild().effects, IsEmpty());
    EXPECT_EQ(boost(), 0);
}

TEST_F(Guilds, TheRankingPageShowsANameAsText)
{
    // A name with angle brackets in it, which the page must show as characters and not take for a
    // tag.
    act(leader, "update", JsonObject().merge(GuildsUpdateRequestDto{.name = "<b>団"}));
    // Leader is the guild's one member, so its score is the guild's whole sum and puts it in first
    // place.
    leader.edit([](World&, Player& player) { player.hunter.pvp_score = 999999; });
    const auto& deployment = server->deployment();
    // The page is fetched from the web host without a client, so no hunter is logged in for it.
    const Answer page =
        exchange("https://" + deployment.web_host, deployment.ca_file, "GET", "/events/ranking/pvp/guildranking/");
    EXPECT_THAT(page.body, testing::HasSubstr("<td>1位</td><td>&#60;b&#62;団</td><td>999999</td>"));
}

TEST_F(Guilds, FoundingNeedsWhatTheRowAsksAndCostsItsPrice)
{
    ItemDto creation;
    server->edit([&](World& world) { creation = world.masters.get(master::Items, ItemId::GuildCreation); });
    ApiClient founder = ApiClient::newHunter(server, "創設者");
    // Pays away all the zeny first, so the sum is exact whatever a new hunter starts with.
    const auto setZeny = [&](uint32_t zeny) {
        founder.edit([&](World&, Player& player) {
            player.payItem(ItemId::Zeny, player.itemCount(ItemId::Zeny));
            player.gainItem(ItemId::Zeny, zeny);
        });
    };
    // The row's param is what a founder must hold, and its price is what is taken. One zeny below
    // param is refused and param itself is enough. If param were 1000 and price 300, 700 would be
    // left.
    setZeny(uint32_t(creation.param) - 1);
    EXPECT_EQ(founder.post("/guilds/create").error(), Error::NotEnoughZeny);
    EXPECT_EQ(founder.hunter().guild_id, 0u);

    setZeny(uint32_t(creation.param));
    const Answer founded = founder.post("/guilds/create");
    ASSERT_TRUE(founded.ok());
    const auto guild = founded.get<GuildDto>("guild");
    EXPECT_EQ(founder.hunter().guild_id, guild.id);
    EXPECT_EQ(founder.itemCount(ItemId::Zeny), uint32_t(creation.param) - creation.price);
    ASSERT_TRUE(guild.hunter);
    EXPECT_EQ(guild.hunter->name, "創設者");
    ASSERT_TRUE(guild.weapon_types);
    // The founder is alone in the guild, so there is one weapon type to report.
    EXPECT_EQ(guild.weapon_types->size(), 1u);
}

TEST_F(Guilds, OthersOpenApplicationsAndInvitationsGiveWayPastTheirBoundsAndAnsweredOnesLeaveNothing)
{
    act(member, "members/applies/create");
    ASSERT_TRUE(answerFirstApplication(leader, GuildMemberInvitationStates::Refuse).ok());
    act(leader, "members/invitations/send", naming(member));
    ASSERT_TRUE(
        member
            .post("/hunters/{h}/guilds/members/invitations/" + std::to_string(invitations(member).at(0).id) + "/update",
                  JsonObject().add("state", GuildMemberInvitationStates::Refuse))
            .ok());
    server->edit([&](World& world) {
        for (const auto& [table, owner] :
             {std::pair("guild_applications", guildId), std::pair("guild_invitations", member.id)}) {
            // Asks for all changes since revision 0, so a refused row that stayed, or one kept as
            // a mark of its deletion, would show up here.
            const auto rows = world.store.database().changesSince(table, owner, 0);
            EXPECT_THAT(rows.updated, IsEmpty()) << table;
            EXPECT_THAT(rows.deleted, IsEmpty()) << table;
        }
    });

    // Others' open ones, from hunters and guilds that are gone by now, fill a guild's applications and a hunter's
    // invitations up to what the officers' and the invited hunter's screens list. One more gets in all the same, and
    // the one that has waited longest gives way.
    const auto application = [&](World& world, uint32_t n) {
        // Put straight into the store, past the checks and the bound that a request meets. The
        // small created_at makes these rows older than any from a request, with n = 1 the oldest.
        const uint32_t id = world.store.nextId(table::Applications);
        world.store.put(table::Applications, guildId, id,
                        {.id = id, .guild_id = guildId, .hunter_id = 300000 + n, .created_at = n});
    };
    const auto invitation = [](World& world, uint32_t fromGuild, uint32_t hunterId, uint32_t n) {
        const uint32_t id = world.store.nextId(table::Invitations);
        world.store.put(table::Invitations, hunterId, id,
                        {.id = id, .guild_id = fromGuild, .opponent_id = hunterId, .created_at = n});
    };
    // Gives one field of each row that an owner has. The parameter member hides the fixture's
    // client of that name inside the lambda.
    const auto open = [&](auto table, uint32_t owner, auto member) {
        std::vector<uint32_t> values;
        server->edit([&](World& world) {
            for (const auto& row : world.store.all(table, owner))
                values.push_back(row.*member);
        });
        return values;
    };
    using testing::Contains;
    using testing::Not;
    using testing::SizeIs;

    server->edit([&](World& world) {
        // n runs from 1 to 499, so member's application is the 500th and pushes nothing out.
        // Officer's would be the 501st, and the row with created_at 1 goes.
        for (uint32_t n = 1; n < 500; ++n)
            application(world, n);
    });
    ASSERT_TRUE(act(member, "members/applies/create").ok()) << "the last place";
    EXPECT_THAT(open(table::Applications, guildId, &GuildMemberApplyDto::created_at),
                testing::AllOf(SizeIs(500), Contains(1u)));
    ASSERT_TRUE(act(officer, "members/applies/create").ok()) << "one over";
    EXPECT_THAT(open(table::Applications, guildId, &GuildMemberApplyDto::created_at),
                testing::AllOf(SizeIs(500), Not(Contains(1u))));
    // The newest two are the real ones, and neither may be the one that gives way.
    EXPECT_THAT(open(table::Applications, guildId, &GuildMemberApplyDto::hunter_id),
                testing::AllOf(Contains(member.id), Contains(officer.id)));

    server->edit([&](World& world) {
        // Here 999 rows come before the leader's invitation, which makes 1000. The rival guild's
        // is one too many and again costs the oldest row.
        for (uint32_t n = 1; n < 1000; ++n)
            invitation(world, 500000 + n, member.id, n);
    });
    ASSERT_TRUE(act(leader, "members/invitations/send", naming(member)).ok()) << "the last place";
    EXPECT_THAT(open(table::Invitations, member.id, &GuildMemberInvitationDto::created_at),
                testing::AllOf(SizeIs(1000), Contains(1u)));
    // A second guild is needed because the leader's already has an invitation open to member.
    // Founding costs zeny, so the rival has to be wealthy.
    ApiClient rival = wealthy("ライバル");
    const uint32_t rivalsGuild = rival.post("/guilds/create").get<GuildDto>("guild").id;
    ASSERT_TRUE(rival.post("/guilds/" + std::to_string(rivalsGuild) + "/members/invitations/send", naming(member)).ok())
        << "one over";
    EXPECT_THAT(open(table::Invitations, member.id, &GuildMemberInvitationDto::created_at),
                testing::AllOf(SizeIs(1000), Not(Contains(1u))));
    EXPECT_THAT(open(table::Invitations, member.id, &GuildMemberInvitationDto::guild_id),
                testing::AllOf(Contains(guildId), Contains(rivalsGuild)));

    // A guild's own invitations are as many as its places: that bound is its members' doing, and refuses.
    const uint32_t places = guild().max_member_count;
    server->edit([&](World& world) {
        // The invitation to member is still open and counts too. With 20 places that is 1 and
        // these 18, so the one to atTheLimit is the 20th and the next is refused.
        for (uint32_t n = 0; n < places - 2; ++n)
            invitation(world, guildId, 300000 + n, n);
    });
    ApiClient atTheLimit = ApiClient::newHunter(server);
    ApiClient oneOver = ApiClient::newHunter(server);
    ASSERT_TRUE(act(leader, "members/invitations/send", naming(atTheLimit)).ok());
    EXPECT_EQ(act(leader, "members/invitations/send", naming(oneOver)).error(), Error::InvitationsFull);
    EXPECT_THAT(invitations(oneOver), IsEmpty());
    EXPECT_EQ(member.hunter().guild_id, 0u);
}

TEST(GuildEffects, OnlyAnEffectOnOfferIsLit)
{
    // Two effects that differ in their state and item: 0 is not on offer, 1 is. The server is
    // given this content's folder when it is built, so content has to be made first.
    const auto content = mastersWith("guild_effects.json", R"([
        {"id":3,"state":0,"next_id":0,"rank":1,"wait_time":0,"item_id":3003},
        {"id":4,"state":1,"next_id":0,"rank":1,"wait_time":0,"item_id":3004}])");
    TestServer server({.contentFolder = content->path(), .randomSeed = 1});
    ApiClient founder = ApiClient::newHunter(server);
    // The zeny pays for founding the guild, the crystals for the offer.
    founder.edit([](World&, Player& player) {
        player.gainItem(ItemId::Zeny, 1000000);
        player.gainItem(ItemId::Crystal, 1000);
    });
    const uint32_t guildId = founder.post("/guilds/create").get<GuildDto>("guild").id;
    const auto offer = [&](uint32_t item) {
        return founder.post("/guilds/" + std::to_string(guildId) + "/members/crystal/offer",
                            JsonObject().add("item_id", item));
    };
    EXPECT_EQ(offer(3003).error(), Error::NotFound);
    // A refused offer must not cost anything.
    EXPECT_EQ(founder.itemCount(ItemId::Crystal), 1000u);
    EXPECT_TRUE(offer(3004).ok());
}
