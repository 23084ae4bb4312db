// Every endpoint of the game API, declared once. The client's requests fill in its path and the server routes it, both
// from this list, so the two ends cannot drift apart; a test checks that each row is routed and that the game sends it.
//
// A row names the id (the words of the path), the method, the path, whose slots are
//   {h}  the caller's own hunter id
//   {n}  a number
//   {s}  a text, percent-encoded
// and then what the row is: whether it `Changes` the server's store (a payment, a grant, a note of what was seen or
// when) or only `Reads` it. A request that changes something is sent again after a failure as the very same request,
// so that the server carries it out once (game/model/api/BaseAPIRequest.h); the server refuses a row that says it
// reads and changes the store after all.
// BOTH rows are sent by the game. A SERVER row is answered by the server but sent by nobody in the game, and says why.
#pragma once

#include <array>
#include <string_view>

/// Adding an endpoint: a row here, a request whose constructor names it, and a route line that names it.
#define QVN_ENDPOINTS(BOTH, SERVER)                                                                                    \
    BOTH(UserRegister, Post, "/user/register", Changes)                                                                \
    BOTH(UserLogin, Post, "/user/login", Changes)                                                                      \
    BOTH(UserInvitationRegister, Post, "/user/invitation/register", Changes)                                           \
    BOTH(UserSettingsGet, Post, "/user/settings/get", Reads)                                                           \
    BOTH(UserSettingsUpdate, Post, "/user/settings/update", Changes)                                                   \
    BOTH(UserSettingsMigrationGet, Post, "/user/settings/migration/get", Reads)                                        \
    BOTH(HunterCreate, Post, "/hunter/create", Changes)                                                                \
    BOTH(HuntersGet, Post, "/hunters/{n}/get", Reads)                                                                  \
    BOTH(HuntersAppearancesUpdate, Post, "/hunters/{h}/appearances/update", Changes)                                   \
    BOTH(HuntersProfileUpdate, Post, "/hunters/{h}/profile/update", Changes)                                           \
    BOTH(HuntersTutorialUpdate, Post, "/hunters/{h}/tutorial/update", Changes)                                         \
    BOTH(HuntersIncentive, Post, "/hunters/{h}/incentive", Changes)                                                    \
    BOTH(HuntersRecordsEquipsAllGet, Post, "/hunters/{h}/records/equips/all/get", Changes)                             \
    BOTH(HuntersRecordsMonstersAllGet, Post, "/hunters/{h}/records/monsters/all/get", Changes)                         \
    BOTH(HuntersRecordsPetsAllGet, Post, "/hunters/{h}/records/pets/all/get", Changes)                                 \
    BOTH(HuntersHome, Post, "/hunters/{h}/home", Changes)                                                              \
    BOTH(HuntersFriendsRanking, Post, "/hunters/{h}/friends/ranking", Reads)                                           \
    BOTH(ClientDifferencesAllGet, Post, "/client/differences/all/get", Changes)                                        \
    BOTH(Dummy, Get, "/dummy", Reads)                                                                                  \
    BOTH(Review, Get, "/review", Reads)                                                                                \
    BOTH(Time, Get, "/time", Reads)                                                                                    \
    BOTH(AdTrack, Post, "/ad/track", Reads)                                                                            \
    BOTH(Logger, Post, "/logger", Changes)                                                                             \
    BOTH(ClientProviderData, Post, "/client/provider/data", Reads)                                                     \
    BOTH(BannersGet, Post, "/banners/{n}/get", Reads)                                                                  \
    BOTH(MessagesBulletinAllGet, Get, "/messages/bulletin/all/get", Reads)                                             \
    BOTH(NewArrivalsReset, Post, "/new_arrivals/{n}/reset", Changes)                                                   \
    BOTH(CommunityTokenCreate, Post, "/community/token/create", Changes)                                               \
    BOTH(TestCurrentTimeSet, Post, "/test/current/time/set", Reads)                                                    \
    BOTH(TestCurrentTimeReset, Post, "/test/current/time/reset", Reads)                                                \
    BOTH(TestEcho, Post, "/test/echo", Reads)                                                                          \
    BOTH(TestHuntersCrystalAdd, Post, "/test/hunters/{h}/crystal/add", Changes)                                        \
    BOTH(TestHuntersGoldAdd, Post, "/test/hunters/{h}/gold/add", Changes)                                              \
    BOTH(HuntersEquipsUpdate, Post, "/hunters/{h}/equips/update", Changes)                                             \
    BOTH(HuntersDecksLoad, Post, "/hunters/{h}/decks/{n}/load", Changes)                                               \
    BOTH(HuntersDecksRegister, Post, "/hunters/{h}/decks/{n}/register", Changes)                                       \
    BOTH(HuntersDecksReset, Post, "/hunters/{h}/decks/{n}/reset", Changes)                                             \
    BOTH(SynthesisEquipsLock, Post, "/synthesis/equips/lock", Changes)                                                 \
    BOTH(SynthesisEquipsUpgrade, Post, "/synthesis/equips/upgrade", Changes)                                           \
    BOTH(SynthesisEquipsEvolve, Post, "/synthesis/equips/evolve", Changes)                                             \
    BOTH(SynthesisEquipsSell, Post, "/synthesis/equips/sell", Changes)                                                 \
    BOTH(SynthesisMaterialsSell, Post, "/synthesis/materials/sell", Changes)                                           \
    BOTH(HuntersAutoupgradesAllGet, Post, "/hunters/{h}/autoupgrades/all/get", Reads)                                  \
    BOTH(HuntersAutoupgradesExtend, Post, "/hunters/{h}/autoupgrades/extend", Changes)                                 \
    BOTH(HuntersAutoupgradesStart, Post, "/hunters/{h}/autoupgrades/{n}/start", Changes)                               \
    BOTH(HuntersAutoupgradesComplete, Post, "/hunters/{h}/autoupgrades/{n}/complete", Changes)                         \
    BOTH(HuntersAutoupgradesShortcut, Post, "/hunters/{h}/autoupgrades/{n}/shortcut", Changes)                         \
    BOTH(HuntersAutoupgradesCancel, Post, "/hunters/{h}/autoupgrades/{n}/cancel", Changes)                             \
    BOTH(HuntersStocksReceive, Post, "/hunters/{h}/stocks/receive", Changes)                                           \
    BOTH(HuntersStocksHistoryGet, Post, "/hunters/{h}/stocks/history/get", Reads)                                      \
    BOTH(MissionsReceive, Post, "/missions/{n}/receive", Changes)                                                      \
    BOTH(DailyMissionsReceive, Post, "/daily_missions/{n}/receive", Changes)                                           \
    BOTH(GachasAllGet, Post, "/gachas/all/get", Reads)                                                                 \
    BOTH(GachasPlay, Post, "/gachas/{n}/play", Changes)                                                                \
    BOTH(ShopsItemPurchase, Post, "/shops/item/purchase", Changes)                                                     \
    BOTH(ShopsInventoriesEquipsExtend, Post, "/shops/inventories/equips/extend", Changes)                              \
    BOTH(ShopsInventoriesMaterialsExtend, Post, "/shops/inventories/materials/extend", Changes)                        \
    BOTH(ShopsCrystalsCredit, Post, "/shops/crystals/credit", Changes)                                                 \
    BOTH(ShopsAgeAllGet, Post, "/shops/age/all/get", Reads)                                                            \
    BOTH(ShopsAgeConfirm, Post, "/shops/age/confirm", Changes)                                                         \
    BOTH(BattleshopsItemList, Post, "/battleshops/item/list", Reads)                                                   \
    BOTH(BattleshopsItemPurchase, Post, "/battleshops/item/purchase", Changes)                                         \
    BOTH(QuestsMapsInfoGet, Post, "/quests/maps/info/get", Reads)                                                      \
    BOTH(QuestsHelpersAllGet, Post, "/quests/helpers/all/get", Changes)                                                \
    BOTH(QuestsIdgen, Post, "/quests/idgen", Changes)                                                                  \
    BOTH(QuestsAllGet, Post, "/quests/all/get", Reads)                                                                 \
    BOTH(QuestsFriendsAllGet, Post, "/quests/friends/all/get", Reads)                                                  \
    BOTH(QuestsVezuCount, Post, "/quests/vezu/{h}/count", Reads)                                                       \
    BOTH(QuestsGameStart, Post, "/quests/{s}/game/{h}/start", Changes)                                                 \
    BOTH(QuestsGameEnd, Post, "/quests/{s}/game/{h}/end", Changes)                                                     \
    BOTH(HuntersSearch, Post, "/hunters/{s}/search", Reads)                                                            \
    BOTH(HuntersFriendsAllGet, Post, "/hunters/{h}/friends/all/get", Reads)                                            \
    BOTH(HuntersFriendsRequestReceivedAllGet, Post, "/hunters/{h}/friends/request/received/all/get", Reads)            \
    BOTH(HuntersFriendsRequestSentAllGet, Post, "/hunters/{h}/friends/request/sent/all/get", Reads)                    \
    BOTH(HuntersFriendsRequestCreate, Post, "/hunters/{h}/friends/{s}/request/create", Changes)                        \
    BOTH(HuntersFriendsRequestUpdate, Post, "/hunters/{h}/friends/{n}/request/update", Changes)                        \
    BOTH(HuntersFriendsDelete, Post, "/hunters/{h}/friends/{n}/delete", Changes)                                       \
    BOTH(HuntersBlocksAllGet, Post, "/hunters/{h}/blocks/all/get", Reads)                                              \
    BOTH(HuntersBlocksRegister, Post, "/hunters/{h}/blocks/{n}/register", Changes)                                     \
    BOTH(HuntersBlocksRemove, Post, "/hunters/{h}/blocks/{n}/remove", Changes)                                         \
    BOTH(HuntersVezuLogsAllGet, Post, "/hunters/{h}/vezu/logs/all/get", Reads)                                         \
    BOTH(MessagesWorldCreate, Post, "/messages/world/create", Changes)                                                 \
    BOTH(MessagesWorldGet, Post, "/messages/world/get", Reads)                                                         \
    BOTH(MessagesGuildCreate, Post, "/messages/guild/create", Changes)                                                 \
    BOTH(MessagesGuildGet, Post, "/messages/guild/get", Reads)                                                         \
    BOTH(MessagesPrivateCreate, Post, "/messages/private/{n}/create", Changes)                                         \
    BOTH(MessagesPrivateGet, Post, "/messages/private/{n}/get", Reads)                                                 \
    BOTH(MessagesPrivateListGet, Post, "/messages/private/list/get", Reads)                                            \
    BOTH(GuildsCreate, Post, "/guilds/create", Changes)                                                                \
    BOTH(GuildsGet, Post, "/guilds/{n}/get", Reads)                                                                    \
    BOTH(GuildsUpdate, Post, "/guilds/{n}/update", Changes)                                                            \
    BOTH(GuildsLeave, Post, "/guilds/{n}/leave", Changes)                                                              \
    BOTH(GuildsDissolution, Post, "/guilds/{n}/dissolution", Changes)                                                  \
    BOTH(GuildsMembersAppoint, Post, "/guilds/{n}/members/appoint", Changes)                                           \
    BOTH(GuildsMembersExpel, Post, "/guilds/{n}/members/expel", Changes)                                               \
    BOTH(GuildsMembersDonate, Post, "/guilds/{n}/members/donate", Changes)                                             \
    BOTH(GuildsMembersCrystalOffer, Post, "/guilds/{n}/members/crystal/offer", Changes)                                \
    BOTH(GuildsAllSearch, Post, "/guilds/all/search", Reads)                                                           \
    BOTH(GuildsRecommendGet, Post, "/guilds/recommend/get", Reads)                                                     \
    BOTH(GuildsMembersQualificationsAllSearch, Post, "/guilds/members/qualifications/all/search", Reads)               \
    BOTH(GuildsMembersQualificationsGet, Post, "/guilds/members/qualifications/{n}/get", Reads)                        \
    BOTH(GuildsJoin, Post, "/guilds/{n}/join", Changes)                                                                \
    BOTH(GuildsMembersAppliesCreate, Post, "/guilds/{n}/members/applies/create", Changes)                              \
    BOTH(GuildsMembersAppliesAllGet, Post, "/guilds/{n}/members/applies/all/get", Reads)                               \
    BOTH(GuildsMembersAppliesUpdate, Post, "/guilds/{n}/members/applies/{n}/update", Changes)                          \
    BOTH(GuildsMembersInvitationsSend, Post, "/guilds/{n}/members/invitations/send", Changes)                          \
    BOTH(GuildsMembersInvitationsAllGet, Post, "/guilds/{n}/members/invitations/all/get", Reads)                       \
    BOTH(HuntersGuildsMembersInvitationsAllGet, Post, "/hunters/{h}/guilds/members/invitations/all/get", Reads)        \
    BOTH(HuntersGuildsMembersInvitationsGet, Post, "/hunters/{h}/guilds/members/invitations/{n}/get", Reads)           \
    BOTH(HuntersGuildsMembersInvitationsUpdate, Post, "/hunters/{h}/guilds/members/invitations/{n}/update", Changes)   \
    BOTH(RankingsAllGet, Post, "/rankings/{n}/all/get", Reads)                                                         \
    BOTH(RankingsRewardListGet, Post, "/rankings/{n}/reward/list/get", Reads)                                          \
    BOTH(PvPIdgen, Post, "/pvp/idgen", Changes)                                                                        \
    BOTH(PvPMatchingListGet, Post, "/pvp/matching/list/get", Reads)                                                    \
    BOTH(PvPGameEnd, Post, "/pvp/{s}/game/{h}/end", Reads)                                                             \
    BOTH(PvPHuntersGet, Post, "/pvp/hunters/{n}/get", Reads)                                                           \
    BOTH(PvPHistoriesAllGet, Post, "/pvp/histories/all/get", Reads)

namespace QVN::Model {

#define QVN_ENDPOINT_ID(id, ...) id,
enum class EndpointId { QVN_ENDPOINTS(QVN_ENDPOINT_ID, QVN_ENDPOINT_ID) };
#undef QVN_ENDPOINT_ID

enum class EndpointMethod { Get, Post };

/// What a row is, after its path. A later column joins these.
struct EndpointKind {
    /// Whether the request may change the server's store.
    bool changes = false;
};
inline constexpr EndpointKind Reads{};
inline constexpr EndpointKind Changes{.changes = true};

struct EndpointDeclaration {
    std::string_view name;
    EndpointMethod method = EndpointMethod::Post;
    std::string_view path;
    EndpointKind kind;
    /// Why the game never sends it; empty where it does.
    std::string_view serverOnly;

    constexpr bool changes() const { return kind.changes; }
};

#define QVN_BOTH_ENDS(id, method, path, kind) EndpointDeclaration{#id, EndpointMethod::method, path, kind, {}},
#define QVN_SERVER_ONLY(id, method, path, kind, why) EndpointDeclaration{#id, EndpointMethod::method, path, kind, why},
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
