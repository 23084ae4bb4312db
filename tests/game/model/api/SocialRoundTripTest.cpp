/*
 * Sends the client's requests for friends, blocks, chats, guilds, rankings, PvP, shop and news to
 * the server, and checks the payloads as well as the client tables and caches that change with
 * them. Steps build on each other: succeed() and fetch() throw on a failure and let the tables
 * settle, so a later line can read me() or a model and see what the line before did. call() serves
 * where a failure is the expected answer or the outcome has no error code.
 */
#include "game/model/api/FriendRequests.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/api/GuildRequests.h"
#include "game/model/api/HomeRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/api/NewsGetRequest.h"
#include "game/model/api/PvPRequests.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/records/ItemId.h"
#include "server/api/social/Guild.h"
#include "server/api/social/PvP.h"
#include "tests/game/model/api/RoundTrip.h"

using namespace QVN::Model;
using namespace QVN::Model::API;
using namespace QVN::Model::Dto;
using server::api::Player;
using server::api::World;
using testing::Contains;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

namespace {

constexpr auto Approve = GuildMemberInvitationStates::Approve;
constexpr unsigned AnHour = 3600;

struct SocialRoundTrip : RoundTrip {
    HunterLiteDto aFriend() { return fetch(FriendAllGetRequest(hunterId(), 1, 0)).at(0); }

    /// Whether `cache` answers without asking the server.
    bool holds(auto* cache, unsigned key)
    {
        // Shared with the callback, because the wait below may give up: an answer that comes after
        // this method has returned still finds its flag.
        const auto answered = std::make_shared<bool>();
        cache->get(
            key, [answered](const auto&) { *answered = true; }, {}, AnHour);
        // A cached entry is answered inside get(), a missing one in a later frame, so the flag's
        // value at this moment tells the two apart.
        const bool atOnce = *answered;
        // Waiting for a miss to be answered leaves the entry in the cache. A second call for the
        // same key is therefore true unless something dropped the entry in between, which the PvP
        // test below builds on.
        EXPECT_TRUE(runUntil([&] { return *answered; }));
        return atOnce;
    }

    /// Posts three lines to one chat and reads them back in pages of two.
    void converse(auto post, auto page, auto lines)
    {
        // Quotes, a backslash and the end of an SQL string: the line must come back unchanged
        // through JSON escaping and the server's storage.
        const std::string quoted = "「\"狩り\"」に\\行こう'); --";
        succeed(post("一つ目", std::nullopt));
        EXPECT_EQ(fetch(post(quoted, std::nullopt)).message, quoted);
        succeed(post("よろしく！", MessageVoiceDto{3, 7}));

        const auto newest = fetch(page(0, 2));
        ASSERT_THAT(newest.*lines, SizeIs(2));
        EXPECT_EQ((newest.*lines)[0].type, MessageType::Voice);
        EXPECT_EQ((newest.*lines)[0].voice.phrase_id, 7u);
        EXPECT_EQ((newest.*lines)[1].message, quoted);
        EXPECT_EQ(newest.has_next, 1u);
        const auto rest = fetch(page(2, 100));
        EXPECT_EQ((rest.*lines).at(0).message, "一つ目");
        EXPECT_EQ(rest.has_next, 0u);
    }
};

TEST_F(SocialRoundTrip, FriendsAndBlocks)
{
    bool isNewest = false;
    const auto isFriend = [&](uint32_t id) { return HunterFriendsModel::getInstance()->IsFriended(id, isNewest); };
    const HunterLiteDto asker = fetch(FriendRequestReceiveAllGetRequest(hunterId(), 10, 0)).at(0);
    succeed(FriendRequestUpdateRequest(hunterId(), FriendUpdateType::Accept, asker.id));
    EXPECT_TRUE(isFriend(asker.id));
    succeed(FriendRemoveRequest(hunterId(), asker.id));
    EXPECT_FALSE(isFriend(asker.id));

    const uint32_t askedId = fetch(FriendRequestSentAllGetRequest(hunterId(), 10, 0)).at(0).id;
    // Declining works from the sender's side too: here it takes back a request that this player
    // sent, so the same hunter can be asked anew.
    succeed(FriendRequestUpdateRequest(hunterId(), FriendUpdateType::Decline, askedId));
    EXPECT_EQ(fetch(CodeSearchRequest(asker.code)).value().id, asker.id);
    // An unknown code is no error, as fetch() would throw on one: the answer is a success with an
    // empty payload, even for a code with a slash in it.
    EXPECT_FALSE(fetch(CodeSearchRequest("../ない")));
    succeed(FriendRequestCreateRequest(hunterId(), {asker.id, askedId}));
    EXPECT_TRUE(isFriend(asker.id) && isFriend(askedId));
    EXPECT_TRUE(std::get<bool>(succeed(FriendAllGetRequest(hunterId(), 1, 0))));

    // The seeded account blocks one hunter already.
    const auto blocked = [](uint32_t id) { return Contains(Field(&HunterLiteDto::id, id)); };
    succeed(HunterBlockRegisterRequest(hunterId(), asker.id));
    EXPECT_THAT(fetch(HunterBlockAllGetRequest(hunterId())), blocked(asker.id));
    EXPECT_EQ(fetch(HunterGetRequest(asker.id)).is_blocking, 1u);
    succeed(HunterBlockRemoveRequest(hunterId(), asker.id));
    EXPECT_THAT(fetch(HunterBlockAllGetRequest(hunterId())), Not(blocked(asker.id)));
    EXPECT_TRUE(fetch(HunterVezuLogAllGetRequest(hunterId(), 0, 50)).at(0).quest_name);
}

TEST_F(SocialRoundTrip, TheThreeChats)
{
    const uint32_t partner = aFriend().id;
    // The lambdas pass their arguments on as packs, so one converse() fits request classes that
    // take different arguments; the private chat puts the partner's id in front. The member
    // pointer names the list of lines in each response type.
    converse([](auto... line) { return WorldMessageCreateRequest(line...); },
             [](auto... page) { return WorldMessageGetRequest(page...); },
             &WorldMessageGetRequestResponseDto::world_messages);
    converse([](auto... line) { return GuildMessageCreateRequest(line...); },
             [](auto... page) { return GuildMessageGetRequest(page...); },
             &GuildMessageGetRequestResponseDto::guild_messages);
    converse([&](auto... line) { return PrivateMessageCreateRequest(partner, line...); },
             [&](auto... page) { return PrivateMessageGetRequest(partner, page...); },
             &PrivateMessageGetRequestResponseDto::private_messages);
    EXPECT_EQ(fetch(PrivateMessageListGetRequest({})).at(0).id, partner);
    EXPECT_EQ(fetch(GuildMessageGetRequest(0, 1)).hunters.at(0).id, hunterId());

    const auto home = succeed(HunterHomeRequest(hunterId()));
    EXPECT_EQ(std::get<RecentMessagesDto>(home).world.at(0).hunter.id, hunterId());
    EXPECT_EQ(std::get<RecentMessagesDto>(home).guild.at(0).message, "よろしく！");
    EXPECT_EQ(std::get<PvPInfoDto>(home).pvp_state, PvPInfoDto::Enabled);
}

TEST_F(SocialRoundTrip, FindingAGuild)
{
    succeed(GuildsLeaveRequest(me().guild_id));
    const auto recommended = fetch(GuildsRecommendGetRequest());
    // Gives the first recommended guild with this join state. If none has it, find() returns the
    // end, the index equals the size (4 of 4, say) and at() throws, so the test stops here rather
    // than with a wrong guild.
    const auto withApproval = [&](GuildApproval approval) {
        return recommended.at(
            std::ranges::find(recommended, approval,
                              [](const GuildDto& guild) { return guild.member_qualification.value().join_state; }) -
            recommended.begin());
    };
    const GuildDto open = withApproval(GuildApproval::NotRequired);
    EXPECT_EQ(fetch(GuildsAllSearchRequest({.name = open.name, .active_time = 0})).at(0).id, open.id);
    EXPECT_THAT(fetch(GuildsAllSearchRequest({.name = open.name, .play_style = 2})), IsEmpty());
    EXPECT_EQ(fetch(GuildsMembersQualificationsAllSearchRequest({.hunter_id = open.hunter_id})).at(0).guild_id,
              open.id);
    EXPECT_EQ(fetch(GuildsMembersQualificationsGetRequest(open.id)).guild_name, open.name);

    EXPECT_EQ(fetch(GuildsJoinRequest(open.id)).members.value().back().hunter.value().name, me().name);
    succeed(GuildsLeaveRequest(me().guild_id));
    succeed(GuildsMembersAppliesCreateRequest(withApproval(GuildApproval::Required).id));
    succeed(GuildsLeaveRequest(me().guild_id));

    // The player cannot send this invitation, so the world is changed directly, with the guild's
    // own hunter as the sender.
    edit([&](World& world, Player& player) { server::api::Guild(world, open.id).invite(open.hunter_id, player.id()); });
    const auto invitation = fetch(HuntersGuildsMembersInvitationsAllGetRequest({}, hunterId())).at(0);
    EXPECT_EQ(fetch(HuntersGuildsMembersInvitationsGetRequest(hunterId(), invitation.id)).guild_name, open.name);
    succeed(HuntersGuildsMembersInvitationsUpdateRequest({Approve}, hunterId(), invitation.id));
    EXPECT_EQ(me().guild_id, open.id);
}

TEST_F(SocialRoundTrip, RunningAGuild)
{
    const auto applicants = fetch(GuildsMembersAppliesAllGetRequest({}, me().guild_id));
    const uint32_t other = applicants.at(0).hunter.value().id;
    succeed(GuildsMembersAppliesUpdateRequest({static_cast<uint32_t>(Approve)}, me().guild_id, applicants[0].id));
    // Expelled before the player leaves, while me().guild_id still names this guild, so that the
    // hunter is free for the invitation to the new one below.
    succeed(GuildsMembersExpelRequest({other}, me().guild_id));
    succeed(GuildsLeaveRequest(me().guild_id));

    uint32_t effectItem = 0;
    edit([&](World& world, Player& player) {
        player.gainItem(ItemId::Zeny, 1000000);
        player.gainItem(ItemId::Crystal, 100);
        effectItem =
            world.masters.rows(server::api::Master<GuildEffectMasterDto>{"guild_effects"}).begin()->second.item_id;
    });
    const uint32_t id = fetch(GuildsCreateRequest()).id;
    EXPECT_EQ(fetch(GuildsUpdateRequest({.name = "試しの団", .comment = "募集中", .join_state = 2}, id)).comment,
              "募集中");
    succeed(GuildsMembersInvitationsSendRequest(other, id));
    // The invited hunter joins at once: nothing is left pending, and the next line already finds a
    // second member after the leader.
    EXPECT_THAT(fetch(GuildsMembersInvitationsAllGetRequest({}, id)), IsEmpty());
    EXPECT_EQ(fetch(GuildsMembersAppointRequest({other, GuildRank::SubMaster}, id)).members.value().at(1).rank,
              GuildRank::SubMaster);
    EXPECT_EQ(fetch(GuildsMembersDonateRequest({500000}, id)).funds.current_gold, 500000u);
    EXPECT_EQ(fetch(GuildsMembersCrystalOfferRequest({effectItem}, id)).effects.at(0).item_id, effectItem);
    EXPECT_EQ(fetch(GuildsGetRequest(id)).hunter.value().id, hunterId());
    succeed(GuildsDissolutionRequest(id));
    EXPECT_EQ(me().guild_id, 0u);
}

TEST_F(SocialRoundTrip, RankingsFileTheirHunters)
{
    const auto [ok, result, top, around] = succeed(RankingGetRequest(RankingType::TotalPower));
    EXPECT_THAT(around, testing::Not(IsEmpty()));
    // The last entry stands for the whole list: answering the ranking must have filed its hunters
    // in the cache. On an empty list size() - 1 wraps around and at() throws.
    EXPECT_TRUE(holds(QVN::HunterLiteDtoCache::getInstance(), top.at(top.size() - 1).hunter.id));
    EXPECT_EQ(std::get<2>(succeed(HunterFriendsRankingRequest(hunterId()))).size(), me().friend_count + 1);
    EXPECT_NE(
        std::get<2>(succeed(RankingRewardListGetRequest(RankingType::PvP))).at(0).rewards.at(0).inventory.quantity, 0u);
}

TEST_F(SocialRoundTrip, ABattleAndAPurchaseDropTheCachedStanding)
{
    auto* standings = QVN::PvPHunterDtoCache::getInstance();
    const uint32_t rival = aFriend().id;
    const std::string room = fetch(PvPIdgenRequest()).pvp_room_id.value();
    EXPECT_THAT(fetch(PvPRoomListRequest()).pvp_rooms, IsEmpty());
    // Called for its effect alone: it fills the cache, and whether the entry was there already
    // does not matter.
    holds(standings, hunterId());
    EXPECT_FALSE(std::get<0>(call(PvPResultRequest(room, hunterId()))));
    EXPECT_TRUE(holds(standings, hunterId()));

    edit([&](World& world, Player& player) {
        recordPvPBattle(world, {room, player.id(), rival, player.id(), world.now});
        player.state.medals = 100000;
    });
    EXPECT_EQ(fetch(PvPResultRequest(room, hunterId())).winner_hunter_id, hunterId());
    // False shows that the accepted result dropped the entry, and the call itself loads it again.
    // Without that reload the same check after the purchase would prove nothing.
    EXPECT_FALSE(holds(standings, hunterId()));
    EXPECT_EQ(fetch(PvPHistoryAllGetRequest({})).at(0).opponent_hunter.id, rival);

    const BattleShopItemDto offer = fetch(BattleShopItemListGetRequest()).at(0);
    succeed(BattleShopItemPurchaseRequest({offer.battleshop_id}));
    EXPECT_FALSE(holds(standings, hunterId()));
    EXPECT_EQ(fetch(PvPHunterGetRequest(hunterId())).battle_coin, 100000 - offer.cost);
}

TEST_F(SocialRoundTrip, ThePortalsNews)
{
    const auto [ok, news] = call(NewsGetRequest());
    ASSERT_TRUE(ok && !news.empty());
    EXPECT_THAT(news.begin()->second.at(0).url, testing::StartsWith("https://"));

    // The transfer itself succeeds with status 200, so the failure has to come from reading the
    // body.
    server().addFault({.path = "get_news_api", .status = 200, .body = "[]"});
    EXPECT_FALSE(std::get<0>(call(NewsGetRequest())));
}

} // namespace
