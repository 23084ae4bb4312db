// Every endpoint of the game API, declared once. The client's requests fill in its path and the server routes it, both
// from this list, so the two ends cannot drift apart; a test checks that each row is routed and that the game sends it.
//
// A row names the id (the words of the path), the method and the path, whose slots are
//   {h}  the caller's own hunter id
//   {n}  a number
//   {s}  a text, percent-encoded
// BOTH rows are sent by the game. A SERVER row is answered by the server but sent by nobody in the game, and says why.
#pragma once

#include <array>
#include <string_view>

/// Adding an endpoint: a row here, a request whose constructor names it, and a route line that names it.
#define QVN_ENDPOINTS(BOTH, SERVER)                                                                                    \
    BOTH(UserRegister, Post, "/user/register")                                                                         \
    BOTH(UserLogin, Post, "/user/login")                                                                               \
    BOTH(UserInvitationRegister, Post, "/user/invitation/register")                                                    \
    BOTH(UserSettingsGet, Post, "/user/settings/get")                                                                  \
    BOTH(UserSettingsUpdate, Post, "/user/settings/update")                                                            \
    BOTH(UserSettingsMigrationGet, Post, "/user/settings/migration/get")                                               \
    BOTH(HunterCreate, Post, "/hunter/create")                                                                         \
    BOTH(HuntersGet, Post, "/hunters/{n}/get")                                                                         \
    BOTH(HuntersAppearancesUpdate, Post, "/hunters/{h}/appearances/update")                                            \
    BOTH(HuntersProfileUpdate, Post, "/hunters/{h}/profile/update")                                                    \
    BOTH(HuntersTutorialUpdate, Post, "/hunters/{h}/tutorial/update")                                                  \
    BOTH(HuntersIncentive, Post, "/hunters/{h}/incentive")                                                             \
    BOTH(HuntersRecordsEquipsAllGet, Post, "/hunters/{h}/records/equips/all/get")                                      \
    BOTH(HuntersRecordsMonstersAllGet, Post, "/hunters/{h}/records/monsters/all/get")                                  \
    BOTH(HuntersRecordsPetsAllGet, Post, "/hunters/{h}/records/pets/all/get")                                          \
    BOTH(HuntersHome, Post, "/hunters/{h}/home")                                                                       \
    BOTH(HuntersFriendsRanking, Post, "/hunters/{h}/friends/ranking")                                                  \
    BOTH(ClientDifferencesAllGet, Post, "/client/differences/all/get")                                                 \
    BOTH(Dummy, Get, "/dummy")                                                                                         \
    BOTH(Review, Get, "/review")                                                                                       \
    BOTH(Time, Get, "/time")                                                                                           \
    BOTH(AdTrack, Post, "/ad/track")                                                                                   \
    BOTH(Logger, Post, "/logger")                                                                                      \
    BOTH(ClientProviderData, Post, "/client/provider/data")                                                            \
    BOTH(BannersGet, Post, "/banners/{n}/get")                                                                         \
    BOTH(MessagesBulletinAllGet, Get, "/messages/bulletin/all/get")                                                    \
    BOTH(NewArrivalsReset, Post, "/new_arrivals/{n}/reset")                                                            \
    BOTH(CommunityTokenCreate, Post, "/community/token/create")                                                        \
    BOTH(TestCurrentTimeSet, Post, "/test/current/time/set")                                                           \
    BOTH(TestCurrentTimeReset, Post, "/test/current/time/reset")                                                       \
    BOTH(TestEcho, Post, "/test/echo")                                                                                 \
    BOTH(TestHuntersCrystalAdd, Post, "/test/hunters/{h}/crystal/add")                                                 \
    BOTH(TestHuntersGoldAdd, Post, "/test/hunters/{h}/gold/add")                                                       \
    BOTH(HuntersEquipsUpdate, Post, "/hunters/{h}/equips/update")                                                      \
    BOTH(HuntersDecksLoad, Post, "/hunters/{h}/decks/{n}/load")                                                        \
    BOTH(HuntersDecksRegister, Post, "/hunters/{h}/decks/{n}/register")                                                \
    BOTH(HuntersDecksReset, Post, "/hunters/{h}/decks/{n}/reset")                                                      \
    BOTH(SynthesisEquipsLock, Post, "/synthesis/equips/lock")                                                          \
    BOTH(SynthesisEquipsUpgrade, Post, "/synthesis/equips/upgrade")                                                    \
    BOTH(SynthesisEquipsEvolve, Post, "/synthesis/equips/evolve")                                                      \
    BOTH(SynthesisEquipsSell, Post, "/synthesis/equips/sell")                                                          \
    BOTH(SynthesisMaterialsSell, Post, "/synthesis/materials/sell")                                                    \
    BOTH(HuntersAutoupgradesAllGet, Post, "/hunters/{h}/autoupgrades/all/get")                                         \
    BOTH(HuntersAutoupgradesExtend, Post, "/hunters/{h}/autoupgrades/extend")                                          \
    BOTH(HuntersAutoupgradesStart, Post, "/hunters/{h}/autoupgrades/{n}/start")                                        \
    BOTH(HuntersAutoupgradesComplete, Post, "/hunters/{h}/autoupgrades/{n}/complete")                                  \
    BOTH(HuntersAutoupgradesShortcut, Post, "/hunters/{h}/autoupgrades/{n}/shortcut")                                  \
    BOTH(HuntersAutoupgradesCancel, Post, "/hunters/{h}/autoupgrades/{n}/cancel")                                      \
    BOTH(HuntersStocksReceive, Post, "/hunters/{h}/stocks/receive")                                                    \
    BOTH(HuntersStocksHistoryGet, Post, "/hunters/{h}/stocks/history/get")                                             \
    BOTH(MissionsReceive, Post, "/missions/{n}/receive")                                                               \
    BOTH(DailyMissionsReceive, Post, "/daily_missions/{n}/receive")                                                    \
    BOTH(GachasAllGet, Post, "/gachas/all/get")                                                                        \
    BOTH(GachasPlay, Post, "/gachas/{n}/play")                                                                         \
    BOTH(ShopsItemPurchase, Post, "/shops/item/purchase")                                                              \
    BOTH(ShopsInventoriesEquipsExtend, Post, "/shops/inventories/equips/extend")                                       \
    BOTH(ShopsInventoriesMaterialsExtend, Post, "/shops/inventories/materials/extend")                                 \
    BOTH(ShopsCrystalsCredit, Post, "/shops/crystals/credit")                                                          \
    BOTH(ShopsAgeAllGet, Post, "/shops/age/all/get")                                                                   \
    BOTH(ShopsAgeConfirm, Post, "/shops/age/confirm")                                                                  \
    BOTH(BattleshopsItemList, Post, "/battleshops/item/list")                                                          \
    BOTH(BattleshopsItemPurchase, Post, "/battleshops/item/purchase")                                                  \
    BOTH(QuestsMapsInfoGet, Post, "/quests/maps/info/get")                                                             \
    BOTH(QuestsHelpersAllGet, Post, "/quests/helpers/all/get")                                                         \
    BOTH(QuestsIdgen, Post, "/quests/idgen")                                                                           \
    BOTH(QuestsAllGet, Post, "/quests/all/get")                                                                        \
    BOTH(QuestsFriendsAllGet, Post, "/quests/friends/all/get")                                                         \
    BOTH(QuestsVezuCount, Post, "/quests/vezu/{h}/count")                                                              \
    BOTH(QuestsGameStart, Post, "/quests/{s}/game/{h}/start")                                                          \
    BOTH(QuestsGameEnd, Post, "/quests/{s}/game/{h}/end")                                                              \
    BOTH(HuntersSearch, Post, "/hunters/{s}/search")                                                                   \
    BOTH(HuntersFriendsAllGet, Post, "/hunters/{h}/friends/all/get")                                                   \
    BOTH(HuntersFriendsRequestReceivedAllGet, Post, "/hunters/{h}/friends/request/received/all/get")                   \
    BOTH(HuntersFriendsRequestSentAllGet, Post, "/hunters/{h}/friends/request/sent/all/get")                           \
    BOTH(HuntersFriendsRequestCreate, Post, "/hunters/{h}/friends/{s}/request/create")                                 \
    BOTH(HuntersFriendsRequestUpdate, Post, "/hunters/{h}/friends/{n}/request/update")                                 \
    BOTH(HuntersFriendsDelete, Post, "/hunters/{h}/friends/{n}/delete")                                                \
    BOTH(HuntersBlocksAllGet, Post, "/hunters/{h}/blocks/all/get")                                                     \
    BOTH(HuntersBlocksRegister, Post, "/hunters/{h}/blocks/{n}/register")                                              \
    BOTH(HuntersBlocksRemove, Post, "/hunters/{h}/blocks/{n}/remove")                                                  \
    BOTH(HuntersVezuLogsAllGet, Post, "/hunters/{h}/vezu/logs/all/get")                                                \
    BOTH(MessagesWorldCreate, Post, "/messages/world/create")                                                          \
    BOTH(MessagesWorldGet, Post, "/messages/world/get")                                                                \
    BOTH(MessagesGuildCreate, Post, "/messages/guild/create")                                                          \
    BOTH(MessagesGuildGet, Post, "/messages/guild/get")                                                                \
    BOTH(MessagesPrivateCreate, Post, "/messages/private/{n}/create")                                                  \
    BOTH(MessagesPrivateGet, Post, "/messages/private/{n}/get")                                                        \
    BOTH(MessagesPrivateListGet, Post, "/messages/private/list/get")                                                   \
    BOTH(GuildsCreate, Post, "/guilds/create")                                                                         \
    BOTH(GuildsGet, Post, "/guilds/{n}/get")                                                                           \
    BOTH(GuildsUpdate, Post, "/guilds/{n}/update")                                                                     \
    BOTH(GuildsLeave, Post, "/guilds/{n}/leave")                                                                       \
    BOTH(GuildsDissolution, Post, "/guilds/{n}/dissolution")                                                           \
    BOTH(GuildsMembersAppoint, Post, "/guilds/{n}/members/appoint")                                                    \
    BOTH(GuildsMembersExpel, Post, "/guilds/{n}/members/expel")                                                        \
    BOTH(GuildsMembersDonate, Post, "/guilds/{n}/members/donate")                                                      \
    BOTH(GuildsMembersCrystalOffer, Post, "/guilds/{n}/members/crystal/offer")                                         \
    BOTH(GuildsAllSearch, Post, "/guilds/all/search")                                                                  \
    BOTH(GuildsRecommendGet, Post, "/guilds/recommend/get")                                                            \
    BOTH(GuildsMembersQualificationsAllSearch, Post, "/guilds/members/qualifications/all/search")                      \
    BOTH(GuildsMembersQualificationsGet, Post, "/guilds/members/qualifications/{n}/get")                               \
    BOTH(GuildsJoin, Post, "/guilds/{n}/join")                                                                         \
    BOTH(GuildsMembersAppliesCreate, Post, "/guilds/{n}/members/applies/create")                                       \
    BOTH(GuildsMembersAppliesAllGet, Post, "/guilds/{n}/members/applies/all/get")                                      \
    BOTH(GuildsMembersAppliesUpdate, Post, "/guilds/{n}/members/applies/{n}/update")                                   \
    BOTH(GuildsMembersInvitationsSend, Post, "/guilds/{n}/members/invitations/send")                                   \
    BOTH(GuildsMembersInvitationsAllGet, Post, "/guilds/{n}/members/invitations/all/get")                              \
    BOTH(HuntersGuildsMembersInvitationsAllGet, Post, "/hunters/{h}/guilds/members/invitations/all/get")               \
    BOTH(HuntersGuildsMembersInvitationsGet, Post, "/hunters/{h}/guilds/members/invitations/{n}/get")                  \
    BOTH(HuntersGuildsMembersInvitationsUpdate, Post, "/hunters/{h}/guilds/members/invitations/{n}/update")            \
    BOTH(RankingsAllGet, Post, "/rankings/{n}/all/get")                                                                \
    BOTH(RankingsRewardListGet, Post, "/rankings/{n}/reward/list/get")                                                 \
    BOTH(PvPIdgen, Post, "/pvp/idgen")                                                                                 \
    BOTH(PvPMatchingListGet, Post, "/pvp/matching/list/get")                                                           \
    BOTH(PvPGameEnd, Post, "/pvp/{s}/game/{h}/end")                                                                    \
    BOTH(PvPHuntersGet, Post, "/pvp/hunters/{n}/get")                                                                  \
    BOTH(PvPHistoriesAllGet, Post, "/pvp/histories/all/get")

namespace QVN::Model {

#define QVN_ENDPOINT_ID(id, ...) id,
enum class EndpointId { QVN_ENDPOINTS(QVN_ENDPOINT_ID, QVN_ENDPOINT_ID) };
#undef QVN_ENDPOINT_ID

enum class EndpointMethod { Get, Post };

struct EndpointDeclaration {
    std::string_view name;
    EndpointMethod method = EndpointMethod::Post;
    std::string_view path;
    /// Why the game never sends it; empty where it does.
    std::string_view serverOnly;
};

#define QVN_BOTH_ENDS(id, method, path) EndpointDeclaration{#id, EndpointMethod::method, path, {}},
#define QVN_SERVER_ONLY(id, method, path, why) EndpointDeclaration{#id, EndpointMethod::method, path, why},
inline constexpr std::array Endpoints{QVN_ENDPOINTS(QVN_BOTH_ENDS, QVN_SERVER_ONLY)};
#undef QVN_BOTH_ENDS
#undef QVN_SERVER_ONLY

inline constexpr int EndpointCount = int(Endpoints.size());

constexpr const EndpointDeclaration& declaration(EndpointId endpoint)
{
    return Endpoints[int(endpoint)];
}

/// How many slots a path has.
constexpr int slotCount(std::string_view path)
{
    int count = 0;
    for (const char c : path)
        count += c == '{';
    return count;
}

} // namespace QVN::Model
