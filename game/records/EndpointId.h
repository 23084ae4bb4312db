// Every endpoint of the game API, declared once, for both ends: the client's requests fill in its path and the server
// routes it from this list alone.
//
// A row names the id (the words of the path), the method, the path, whose slots are
//   {h}     the caller's own hunter id
//   {n}     a number
//   {s}     a text, percent-encoded
//   {n*10}  numbers joined by commas, at most 10 of them: the slot alone declares the largest count, and the server
//           refuses a longer list, or an element that is no number, as it refuses a bad body
// whether it `Changes` the server's store (a payment, a grant, a note of what was seen or when) or only `Reads` it;
// who may call it (`Anyone`, an `Account` with or without a hunter, a `Hunter`, an `OwnGuildMember` in a guild, for a
// row of the caller's own guild, or a hunter who is a `GuildMember`, a `GuildOfficer` or the `GuildMaster` of the guild
// that the path's first number names); and the records of its body and
// of its answer (game/records/EndpointRecords.h), `Nothing` where there are no keys of its own. A request sends only
// the body record and completes with members of the answer record, and the route's handler takes the one and returns
// the other, so that a key spelt one way on one side and another way on the other does not compile.
//
// The game sends a `Changes` row again after a failure as the very same request, and the server keeps its answer, so
// that it is carried out once; the server refuses a `Reads` row that changed the store after all.
// BOTH rows are sent by the game. A SERVER row is answered by the server but sent by nobody in the game, and says why.
// tests/game/records/EndpointIdTest.cpp holds both ends to the rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

/// Adding an endpoint: a row here, its records in game/records, a request whose constructor names it, and a route
/// line that names it.
#define QVN_ENDPOINTS(BOTH, SERVER)                                                                                    \
    BOTH(UserRegister, Post, "/user/register", Changes, Anyone, RegisterRequestDto, RegisterRequestResponseDto)        \
    BOTH(UserLogin, Post, "/user/login", Changes, Anyone, LoginRequestDto, LoginRequestResponseDto)                    \
    BOTH(UserInvitationRegister, Post, "/user/invitation/register", Changes, Hunter, UserInvitationRegisterRequestDto, \
         UserInvitationRegisterRequestResponseDto)                                                                     \
    BOTH(UserSettingsGet, Post, "/user/settings/get", Reads, Account, Nothing, UserSettingsDto)                        \
    BOTH(UserSettingsUpdate, Post, "/user/settings/update", Changes, Account, UserSettingsDto, UserSettingsDto)        \
    BOTH(UserSettingsMigrationGet, Post, "/user/settings/migration/get", Reads, Account, Nothing,                      \
         UserSettingsMigrationGetRequestResponseDto)                                                                   \
    BOTH(HunterCreate, Post, "/hunter/create", Changes, Account, HunterCreateRequestDto,                               \
         HunterCreateRequestResponseDto)                                                                               \
    BOTH(HuntersGet, Post, "/hunters/{n}/get", Reads, Account, Nothing, HunterGetRequestResponseDto)                   \
    BOTH(HuntersAppearancesUpdate, Post, "/hunters/{h}/appearances/update", Changes, Hunter,                           \
         HunterAppearancesUpdateRequestDto, HunterAppearancesUpdateRequestResponseDto)                                 \
    BOTH(HuntersProfileUpdate, Post, "/hunters/{h}/profile/update", Changes, Hunter,                                   \
         HunterProfileUpdateRequestCallbackRequestDto, Nothing)                                                        \
    BOTH(HuntersTutorialUpdate, Post, "/hunters/{h}/tutorial/update", Changes, Hunter, HunterTutorialUpdateRequestDto, \
         Nothing)                                                                                                      \
    BOTH(HuntersIncentive, Post, "/hunters/{h}/incentive", Changes, Hunter, HunterReviewUserActionRequestDto, Nothing) \
    BOTH(HuntersRecordsEquipsAllGet, Post, "/hunters/{h}/records/equips/all/get", Changes, Hunter, Nothing,            \
         EquipRecordsAllGetRequestResponseDto)                                                                         \
    BOTH(HuntersRecordsMonstersAllGet, Post, "/hunters/{h}/records/monsters/all/get", Changes, Hunter, Nothing,        \
         MonsterRecordsAllGetRequestResponseDto)                                                                       \
    BOTH(HuntersRecordsPetsAllGet, Post, "/hunters/{h}/records/pets/all/get", Reads, Hunter,                           \
         OtomonRecordsAllGetRequestDto, OtomonRecordsAllGetRequestResponseDto)                                         \
    BOTH(HuntersHome, Post, "/hunters/{h}/home", Changes, Hunter, Nothing, HunterHomeRequestResponseDto)               \
    BOTH(HuntersFriendsRanking, Post, "/hunters/{h}/friends/ranking", Reads, Hunter, Nothing,                          \
         HunterFriendsRankingRequestResponseDto)                                                                       \
    BOTH(ClientDifferencesAllGet, Post, "/client/differences/all/get", Changes, Account,                               \
         ClientDifferencesAllGetRequestDto, ClientDifferencesAllGetRequestResponseDto)                                 \
    BOTH(Dummy, Get, "/dummy", Reads, Anyone, Nothing, Nothing)                                                        \
    BOTH(Review, Get, "/review", Reads, Anyone, Nothing, Nothing)                                                      \
    BOTH(Time, Get, "/time", Reads, Anyone, Nothing, Nothing)                                                          \
    BOTH(AdTrack, Post, "/ad/track", Reads, Anyone, AdTrackRequestDto, Nothing)                                        \
    BOTH(Logger, Post, "/logger", Changes, Anyone, LogLineDto, Nothing)                                                \
    BOTH(ClientProviderData, Post, "/client/provider/data", Reads, Anyone, Nothing, ProviderDataDto)                   \
    BOTH(BannersGet, Post, "/banners/{n}/get", Reads, Account, Nothing, BannersDto)                                    \
    BOTH(MessagesBulletinAllGet, Get, "/messages/bulletin/all/get", Reads, Account, Nothing,                           \
         AllBulletinGetRequestResultDto)                                                                               \
    BOTH(NewArrivalsReset, Post, "/new_arrivals/{n}/reset", Changes, Account, Nothing, Nothing)                        \
    BOTH(CommunityTokenCreate, Post, "/community/token/create", Changes, Account, Nothing, CommunityTokenDto)          \
    BOTH(TestCurrentTimeSet, Post, "/test/current/time/set", Reads, Anyone, ClockDto, Nothing)                         \
    BOTH(TestCurrentTimeReset, Post, "/test/current/time/reset", Reads, Anyone, Nothing, Nothing)                      \
    BOTH(TestEcho, Post, "/test/echo", Reads, Anyone, Text, EchoDto)                                                   \
    BOTH(TestHuntersCrystalAdd, Post, "/test/hunters/{h}/crystal/add", Changes, Hunter, Nothing, Nothing)              \
    BOTH(TestHuntersGoldAdd, Post, "/test/hunters/{h}/gold/add", Changes, Hunter, Nothing, Nothing)                    \
    BOTH(HuntersEquipsUpdate, Post, "/hunters/{h}/equips/update", Changes, Hunter, HunterEquipUpdateRequestDto,        \
         Nothing)                                                                                                      \
    BOTH(HuntersDecksLoad, Post, "/hunters/{h}/decks/{n}/load", Changes, Hunter, Nothing, Nothing)                     \
    BOTH(HuntersDecksRegister, Post, "/hunters/{h}/decks/{n}/register", Changes, Hunter, Nothing, Nothing)             \
    BOTH(HuntersDecksReset, Post, "/hunters/{h}/decks/{n}/reset", Changes, Hunter, Nothing, Nothing)                   \
    BOTH(SynthesisEquipsLock, Post, "/synthesis/equips/lock", Changes, Hunter, EquipLockRequestDto, Nothing)           \
    BOTH(SynthesisEquipsUpgrade, Post, "/synthesis/equips/upgrade", Changes, Hunter, EquipUpgradeRequestDto,           \
         EquipUpgradeRequestResponseDto)                                                                               \
    BOTH(SynthesisEquipsEvolve, Post, "/synthesis/equips/evolve", Changes, Hunter, EquipEvolveRequestDto,              \
         EquipEvolveRequestResponseDto)                                                                                \
    BOTH(SynthesisEquipsSell, Post, "/synthesis/equips/sell", Changes, Hunter, EquipSellRequestDto,                    \
         EquipSellRequestResponseDto)                                                                                  \
    BOTH(SynthesisMaterialsSell, Post, "/synthesis/materials/sell", Changes, Hunter, MaterialSellRequestDto,           \
         MaterialSellRequestResponseDto)                                                                               \
    BOTH(HuntersAutoupgradesAllGet, Post, "/hunters/{h}/autoupgrades/all/get", Reads, Hunter, Nothing,                 \
         RepairsAllGetRequestResponseDto)                                                                              \
    BOTH(HuntersAutoupgradesExtend, Post, "/hunters/{h}/autoupgrades/extend", Changes, Hunter,                         \
         RepairsExtendRequestDto, RepairsExtendRequestResponseDto)                                                     \
    BOTH(HuntersAutoupgradesStart, Post, "/hunters/{h}/autoupgrades/{n}/start", Changes, Hunter,                       \
         RepairsStartRequestDto, Nothing)                                                                              \
    BOTH(HuntersAutoupgradesComplete, Post, "/hunters/{h}/autoupgrades/{n}/complete", Changes, Hunter, Nothing,        \
         Nothing)                                                                                                      \
    BOTH(HuntersAutoupgradesShortcut, Post, "/hunters/{h}/autoupgrades/{n}/shortcut", Changes, Hunter,                 \
         RepairsShortcutRequestDto, RepairsShortcutRequestResponseDto)                                                 \
    BOTH(HuntersAutoupgradesCancel, Post, "/hunters/{h}/autoupgrades/{n}/cancel", Changes, Hunter, Nothing, Nothing)   \
    BOTH(HuntersStocksReceive, Post, "/hunters/{h}/stocks/receive", Changes, Hunter, HunterStockReceiveRequestDto,     \
         HunterStockReceiveRequestResponseDto)                                                                         \
    BOTH(HuntersStocksHistoryGet, Post, "/hunters/{h}/stocks/history/get", Reads, Hunter, Nothing,                     \
         HunterStocksHistoryGetRequestResponseDto)                                                                     \
    BOTH(MissionsReceive, Post, "/missions/{n}/receive", Changes, Hunter, Nothing, Nothing)                            \
    BOTH(DailyMissionsReceive, Post, "/daily_missions/{n}/receive", Changes, Hunter, Nothing, Nothing)                 \
    BOTH(GachasAllGet, Post, "/gachas/all/get", Reads, Hunter, Nothing, GachasDto)                                     \
    BOTH(GachasPlay, Post, "/gachas/{n}/play", Changes, Hunter, GachaPlayRequestDto, GachaDataDto)                     \
    BOTH(ShopsItemPurchase, Post, "/shops/item/purchase", Changes, Hunter, ItemPurchaseRequestDto, Nothing)            \
    BOTH(ShopsInventoriesEquipsExtend, Post, "/shops/inventories/equips/extend", Changes, Hunter, Nothing,             \
         InventoryExtensionDto)                                                                                        \
    BOTH(ShopsInventoriesMaterialsExtend, Post, "/shops/inventories/materials/extend", Changes, Hunter, Nothing,       \
         InventoryExtensionDto)                                                                                        \
    BOTH(ShopsCrystalsCredit, Post, "/shops/crystals/credit", Changes, Hunter, StoreSaleCreditRequestDto, Nothing)     \
    BOTH(ShopsAgeAllGet, Post, "/shops/age/all/get", Changes, Account, Nothing, AgeConfirmAllGetRequestResponseDto)    \
    BOTH(ShopsAgeConfirm, Post, "/shops/age/confirm", Changes, Account, AgeConfirmRequestDto, Nothing)                 \
    BOTH(BattleshopsItemList, Post, "/battleshops/item/list", Reads, Hunter, Nothing, BattleShopItemsDto)              \
    BOTH(BattleshopsItemPurchase, Post, "/battleshops/item/purchase", Changes, Hunter,                                 \
         BattleShopItemPurchaseRequestDto, Nothing)                                                                    \
    BOTH(QuestsMapsInfoGet, Post, "/quests/maps/info/get", Reads, Hunter, Nothing, QuestMapInfoDto)                    \
    BOTH(QuestsHelpersAllGet, Post, "/quests/helpers/all/get", Changes, Hunter, QuestHelperAllGetRequestDto,           \
         QuestHelperDto)                                                                                               \
    BOTH(QuestsIdgen, Post, "/quests/idgen", Changes, Hunter, ClientHashDto, QuestIdgenDto)                            \
    BOTH(QuestsAllGet, Post, "/quests/all/get", Reads, Hunter, QuestRoomPageRequestDto, QuestRoomsDto)                 \
    BOTH(QuestsFriendsAllGet, Post, "/quests/friends/all/get", Reads, Hunter, QuestRoomPageRequestDto, QuestRoomsDto)  \
    BOTH(QuestsVezuCount, Post, "/quests/vezu/{h}/count", Reads, Hunter, Nothing, QuestRoomCountDto)                   \
    BOTH(QuestsGameStart, Post, "/quests/{s}/game/{h}/start", Changes, Hunter, Nothing,                                \
         QuestGameStartRequestResponseDto)                                                                             \
    BOTH(QuestsGameEnd, Post, "/quests/{s}/game/{h}/end", Changes, Hunter, ClientHashDto, QuestGameEndDto)             \
    BOTH(HuntersSearch, Post, "/hunters/{s}/search", Reads, Hunter, Nothing, HunterSearchDto)                          \
    BOTH(HuntersFriendsAllGet, Post, "/hunters/{h}/friends/all/get", Reads, Hunter, FriendPageRequestDto,              \
         HunterPageDto)                                                                                                \
    BOTH(HuntersFriendsRequestReceivedAllGet, Post, "/hunters/{h}/friends/request/received/all/get", Reads, Hunter,    \
         FriendPageRequestDto, HunterPageDto)                                                                          \
    BOTH(HuntersFriendsRequestSentAllGet, Post, "/hunters/{h}/friends/request/sent/all/get", Reads, Hunter,            \
         FriendPageRequestDto, HunterPageDto)                                                                          \
    BOTH(HuntersFriendsRequestCreate, Post, "/hunters/{h}/friends/{n*10}/request/create", Changes, Hunter, Nothing,    \
         Nothing)                                                                                                      \
    BOTH(HuntersFriendsRequestUpdate, Post, "/hunters/{h}/friends/{n}/request/update", Changes, Hunter,                \
         FriendRequestUpdateRequestDto, Nothing)                                                                       \
    BOTH(HuntersFriendsDelete, Post, "/hunters/{h}/friends/{n}/delete", Changes, Hunter, Nothing, Nothing)             \
    BOTH(HuntersBlocksAllGet, Post, "/hunters/{h}/blocks/all/get", Reads, Hunter, Nothing, HunterListDto)              \
    BOTH(HuntersBlocksRegister, Post, "/hunters/{h}/blocks/{n}/register", Changes, Hunter, Nothing, Nothing)           \
    BOTH(HuntersBlocksRemove, Post, "/hunters/{h}/blocks/{n}/remove", Changes, Hunter, Nothing, Nothing)               \
    BOTH(HuntersVezuLogsAllGet, Post, "/hunters/{h}/vezu/logs/all/get", Reads, Hunter, VezuLogPageRequestDto,          \
         HunterPageDto)                                                                                                \
    BOTH(MessagesWorldCreate, Post, "/messages/world/create", Changes, Hunter, MessageContentDto,                      \
         WorldMessageCreateRequestResponseDto)                                                                         \
    BOTH(MessagesWorldGet, Post, "/messages/world/get", Reads, Hunter, MessagePageRequestDto,                          \
         WorldMessageGetRequestResponseDto)                                                                            \
    BOTH(MessagesGuildCreate, Post, "/messages/guild/create", Changes, OwnGuildMember, MessageContentDto,              \
         GuildMessageCreateRequestResponseDto)                                                                         \
    BOTH(MessagesGuildGet, Post, "/messages/guild/get", Reads, OwnGuildMember, MessagePageRequestDto,                  \
         GuildMessageGetRequestResponseDto)                                                                            \
    BOTH(MessagesPrivateCreate, Post, "/messages/private/{n}/create", Changes, Hunter, MessageContentDto,              \
         PrivateMessageCreateRequestResponseDto)                                                                       \
    BOTH(MessagesPrivateGet, Post, "/messages/private/{n}/get", Reads, Hunter, MessagePageRequestDto,                  \
         PrivateMessageGetRequestResponseDto)                                                                          \
    BOTH(MessagesPrivateListGet, Post, "/messages/private/list/get", Reads, Hunter, PrivateMessageListGetRequestDto,   \
         HunterPageDto)                                                                                                \
    BOTH(GuildsCreate, Post, "/guilds/create", Changes, Hunter, Nothing, GuildRequestResponseDto)                      \
    BOTH(GuildsGet, Post, "/guilds/{n}/get", Reads, Hunter, Nothing, GuildRequestResponseDto)                          \
    BOTH(GuildsUpdate, Post, "/guilds/{n}/update", Changes, GuildMaster, GuildsUpdateRequestDto,                       \
         GuildRequestResponseDto)                                                                                      \
    BOTH(GuildsLeave, Post, "/guilds/{n}/leave", Changes, GuildMember, Nothing, Nothing)                               \
    BOTH(GuildsDissolution, Post, "/guilds/{n}/dissolution", Changes, GuildMaster, Nothing, Nothing)                   \
    BOTH(GuildsMembersAppoint, Post, "/guilds/{n}/members/appoint", Changes, GuildMaster,                              \
         GuildsMembersAppointRequestDto, GuildRequestResponseDto)                                                      \
    BOTH(GuildsMembersExpel, Post, "/guilds/{n}/members/expel", Changes, GuildOfficer, GuildsMembersExpelRequestDto,   \
         GuildRequestResponseDto)                                                                                      \
    BOTH(GuildsMembersDonate, Post, "/guilds/{n}/members/donate", Changes, GuildMember, GuildsMembersDonateRequestDto, \
         GuildRequestResponseDto)                                                                                      \
    BOTH(GuildsMembersCrystalOffer, Post, "/guilds/{n}/members/crystal/offer", Changes, GuildMember,                   \
         GuildsMembersCrystalOfferRequestDto, GuildRequestResponseDto)                                                 \
    BOTH(GuildsAllSearch, Post, "/guilds/all/search", Reads, Hunter, GuildsAllSearchRequestDto,                        \
         GuildsAllSearchRequestResponseDto)                                                                            \
    BOTH(GuildsRecommendGet, Post, "/guilds/recommend/get", Reads, Hunter, Nothing,                                    \
         GuildsRecommendGetRequestResponseDto)                                                                         \
    BOTH(GuildsMembersQualificationsAllSearch, Post, "/guilds/members/qualifications/all/search", Reads, Hunter,       \
         GuildsMembersQualificationsAllSearchRequestDto, GuildsMembersQualificationsAllSearchRequestResponseDto)       \
    BOTH(GuildsMembersQualificationsGet, Post, "/guilds/members/qualifications/{n}/get", Reads, Hunter, Nothing,       \
         GuildsMembersQualificationsGetRequestResponseDto)                                                             \
    BOTH(GuildsJoin, Post, "/guilds/{n}/join", Changes, Hunter, Nothing, GuildRequestResponseDto)                      \
    BOTH(GuildsMembersAppliesCreate, Post, "/guilds/{n}/members/applies/create", Changes, Hunter, Nothing, Nothing)    \
    BOTH(GuildsMembersAppliesAllGet, Post, "/guilds/{n}/members/applies/all/get", Reads, GuildMember,                  \
         GuildsMembersAppliesAllGetRequestDto, GuildsMembersAppliesAllGetRequestResponseDto)                           \
    BOTH(GuildsMembersAppliesUpdate, Post, "/guilds/{n}/members/applies/{n}/update", Changes, GuildOfficer,            \
         GuildsMembersAppliesUpdateRequestDto, GuildRequestResponseDto)                                                \
    BOTH(GuildsMembersInvitationsSend, Post, "/guilds/{n}/members/invitations/send", Changes, GuildMember,             \
         GuildsMembersInvitationsSendRequestDto, Nothing)                                                              \
    BOTH(GuildsMembersInvitationsAllGet, Post, "/guilds/{n}/members/invitations/all/get", Reads, GuildMember,          \
         GuildsMembersInvitationsAllGetRequestDto, GuildMemberInvitationPageDto)                                       \
    BOTH(HuntersGuildsMembersInvitationsAllGet, Post, "/hunters/{h}/guilds/members/invitations/all/get", Reads,        \
         Hunter, HuntersGuildsMembersInvitationsAllGetRequestDto, GuildMemberInvitationPageDto)                        \
    BOTH(HuntersGuildsMembersInvitationsGet, Post, "/hunters/{h}/guilds/members/invitations/{n}/get", Reads, Hunter,   \
         Nothing, HuntersGuildsMembersInvitationsGetRequestResponseDto)                                                \
    BOTH(HuntersGuildsMembersInvitationsUpdate, Post, "/hunters/{h}/guilds/members/invitations/{n}/update", Changes,   \
         Hunter, HuntersGuildsMembersInvitationsUpdateRequestDto, Nothing)                                             \
    BOTH(RankingsAllGet, Post, "/rankings/{n}/all/get", Reads, Hunter, Nothing, RankingsDto)                           \
    BOTH(RankingsRewardListGet, Post, "/rankings/{n}/reward/list/get", Reads, Hunter, Nothing, RankingRewardListDto)   \
    BOTH(PvPIdgen, Post, "/pvp/idgen", Changes, Hunter, Nothing, PvPIdgenRequestResponseDto)                           \
    BOTH(PvPMatchingListGet, Post, "/pvp/matching/list/get", Reads, Hunter, Nothing, PvPRoomListRequestResponseDto)    \
    BOTH(PvPGameEnd, Post, "/pvp/{s}/game/{h}/end", Reads, Hunter, Nothing, PvPResultDto)                              \
    BOTH(PvPHuntersGet, Post, "/pvp/hunters/{n}/get", Reads, Hunter, Nothing, PvPHunterDto)                            \
    BOTH(PvPHistoriesAllGet, Post, "/pvp/histories/all/get", Reads, Hunter, PvPHistoryAllGetRequestDto, PvPHistoriesDto)

namespace QVN::Model {

// Keeps a row's first column and lets the variadic part swallow the others, so the same macro
// serves both kinds of row although a SERVER row has one column more. The record names in the
// swallowed columns need no declaration for this expansion.
#define QVN_ENDPOINT_ID(id, ...) id,
// Rows get their numbers from their place in the list: UserRegister is 0, UserLogin is 1,
// UserInvitationRegister is 2. Endpoints below expands the same list in the same order, and
// `declaration` relies on that match to use the number as an index. A row put in the middle shifts
// the number of every row after it, so a number is good only among code built from the same list.
enum class EndpointId { QVN_ENDPOINTS(QVN_ENDPOINT_ID, QVN_ENDPOINT_ID) };
#undef QVN_ENDPOINT_ID

// A row writes the bare word and QVN_ENDPOINT_ROW puts `EndpointMethod::` before it, so a method
// that is not listed here stops the build. Being a scoped enum, it keeps the short names Get and
// Post out of the namespace.
enum class EndpointMethod { Get, Post };

/// Who may call an endpoint. Each asks what those before it ask, and more.
enum class EndpointAccess {
    // The order of these values is part of the rules, because `asksGuildRight` compares them.
    // Anyone is 0, OwnGuildMember is 3, and the three rights in a guild named by the path are 4, 5
    // and 6. UserRegister and UserLogin stand at this first level, since their callers have yet to
    // get the token or the login that an Account needs.
    Anyone,
    Account,        ///< Logged in, with or without a hunter.
    Hunter,         ///< Logged in and has a hunter.
    // MessagesGuildCreate and MessagesGuildGet are such rows: their paths hold no number from
    // which a guild could be taken. It stands just before GuildMember so that `asksGuildRight`
    // leaves it out.
    OwnGuildMember, ///< A hunter in a guild, for a row that serves the caller's own guild and whose path names none.
    // Only the first number names the guild. In "/guilds/{n}/members/applies/{n}/update" the
    // second slot belongs to the application, and the right is still asked in the guild of the
    // first.
    GuildMember,    ///< A hunter in the guild whose id is the path's first number (a path "/guilds/{n}/...").
    GuildOfficer,   ///< Its master or a sub-master.
    GuildMaster,    ///< Its master.
};

/// Whether the request may change the server's store.
struct EndpointKind {
    // False unless said otherwise, which makes the empty braces of `Reads` mean a request that
    // leaves the store alone.
    bool changes = false;
};
// The rows' kind column is pasted as it stands, without a prefix such as the method and access
// columns get. `Reads` and `Changes` must therefore be names visible at the definition of
// Endpoints, and must be declared above it.
inline constexpr EndpointKind Reads{};
// Naming the flag keeps the meaning tied to the member rather than to its position. A row marked
// so is the kind that the game repeats as the same request after a failure, so the choice between
// the two words decides how a request is carried out and not just how it is described.
inline constexpr EndpointKind Changes{.changes = true};

// The part of a row that can be held as a value. The body and answer records are types, so they
// cannot be members here and are reached through EndpointRecords instead. QVN_ENDPOINT_ROW fills
// the members by position, so a change of their order must be made there as well. The string views
// own nothing; in Endpoints they point to string literals, which live as long as the program.
struct EndpointDeclaration {
    // The id's own spelling, made by the preprocessor, as in "UserLogin", so it cannot drift from
    // the enumerator.
    std::string_view name;
    EndpointMethod method = EndpointMethod::Post;
    // The pattern with its slots still in it, not an address ready to send:
    // "/hunters/{h}/decks/{n}/load" has two values to be filled in.
    std::string_view path;
    EndpointKind kind;
    // The default matters only to a declaration built by hand, since each row of the list states
    // its access.
    EndpointAccess access = EndpointAccess::Hunter;
    /// Why the game never sends it; empty where it does.
    std::string_view serverOnly;

    constexpr bool changes() const { return kind.changes; }
};

// Builds one element of Endpoints and ends it with the comma that separates it from the next. The
// body and answer columns are accepted and dropped, so that the two wrappers can pass their
// columns on unchanged. The row of UserLogin becomes EndpointDeclaration{"UserLogin",
// EndpointMethod::Post, "/user/login", Changes, EndpointAccess::Anyone, {}}.
#define QVN_ENDPOINT_ROW(id, method, path, kind, access, body, answer, why)                                            \
    EndpointDeclaration{#id, EndpointMethod::method, path, kind, EndpointAccess::access, why},
// Such a row has seven columns and no reason; the empty braces added here become an empty
// `serverOnly`, by which a reader of the table tells the two kinds of row apart.
#define QVN_BOTH_ENDS(id, method, path, kind, access, body, answer)                                                    \
    QVN_ENDPOINT_ROW(id, method, path, kind, access, body, answer, {})
// Takes the reason as an eighth column. A SERVER row that leaves it out has too few arguments for
// the macro, so the build stops rather than letting the reason go missing.
#define QVN_SERVER_ONLY(id, method, path, kind, access, body, answer, why)                                             \
    QVN_ENDPOINT_ROW(id, method, path, kind, access, body, answer, why)
// The array's element type and size are deduced from the rows, so a new row needs no count to be
// raised. The order is that of EndpointId, which makes an id's number the index of its row. Being
// constexpr, the table can be checked by the static assertions below; being inline, it is one
// object for the whole program. The helper macros end right after it, while QVN_ENDPOINTS stays
// defined for other headers to expand.
inline constexpr std::array Endpoints{QVN_ENDPOINTS(QVN_BOTH_ENDS, QVN_SERVER_ONLY)};
#undef QVN_BOTH_ENDS
#undef QVN_SERVER_ONLY
#undef QVN_ENDPOINT_ROW

// Also the number of enumerators, since both come from the same list: the ids run from 0 to
// EndpointCount - 1. It is an int so that it compares with a cast id without mixing signed and
// unsigned values.
inline constexpr int EndpointCount = int(Endpoints.size());

// Finds a row in one step, without a search: UserLogin has the number 1 and its row is
// Endpoints[1]. The reference is to the table itself and stays valid throughout the program. The
// id must be one of the enumerators; a number cast to EndpointId has to lie below EndpointCount
// first, because the index is not checked here.
constexpr const EndpointDeclaration& declaration(EndpointId endpoint)
{
    // A scoped enum does not convert by itself, hence the cast.
    return Endpoints[int(endpoint)];
}

/// How many slots a path has.
constexpr int slotCount(std::string_view path)
{
    // Counts opening braces, so a slot counts once whatever is in it.
    // "/hunters/{h}/friends/{n*10}/request/create" gives 2: the caller's own id and the list,
    // which is one slot however many numbers it may carry. "/time" gives 0.
    int count = 0;
    for (const char c : path)
        count += c == '{';
    return count;
}

/// The largest count that a segment of a path declares as a list slot, 10 for `{n*10}`; 0 for any other segment.
constexpr size_t listSlotSize(std::string_view segment)
{
    // Expects one whole segment with its braces and without slashes. Text before or after the
    // braces makes it an ordinary segment, so "x{n*10}" gives 0, and so does the single number
    // "{n}", which lacks the star.
    constexpr std::string_view head = "{n*";
    // The first two tests also protect the arithmetic below: a segment that starts with the three
    // characters of `head` and ends with a closing brace has at least four, so the subtraction
    // cannot go below zero. The third turns away "{n*}", which names no count.
    if (!segment.starts_with(head) || !segment.ends_with('}') || segment.size() == head.size() + 1)
        return 0;
    // For "{n*10}" the loop sees 6 - 3 - 1 = 2 characters, the "10", and `most` goes from 0 to 1
    // to 10.
    size_t most = 0;
    for (const char digit : segment.substr(head.size(), segment.size() - head.size() - 1)) {
        // One character that is no digit spoils the whole segment: "{n*1a}" gives 0, not 1. A sign
        // or a blank does the same.
        if (digit < '0' || digit > '9')
            return 0;
        most = most * 10 + size_t(digit - '0');
    }
    // "{n*0}" also ends as 0, the answer for a segment that is no list, so a list that may hold
    // nothing cannot be declared.
    return most;
}

/// Whether every slot of a path is one of those above, so that none is read as another kind.
constexpr bool hasKnownSlots(std::string_view path)
{
    // Visits each opening brace from left to right, and the search goes on one character after the
    // last one found. In "/hunters/{h}/friends/{n*10}/request/create" it stops at 9 and at 21. A
    // path without slots never enters the loop and is accepted.
    for (size_t at = path.find('{'); at != std::string_view::npos; at = path.find('{', at + 1)) {
        // Searched from the opening brace on, so that the closing brace of an earlier slot is not
        // taken for this one's. A slot that is never closed makes the path unknown.
        const size_t end = path.find('}', at);
        if (end == std::string_view::npos)
            return false;
        // Both braces are kept, because the texts compared below and listSlotSize expect them. For
        // the slot that opens at 21 and closes at 26 the length is 26 + 1 - 21 = 6, which is
        // "{n*10}". A second opening brace before the closing one stays inside the slot and makes
        // it unknown.
        const std::string_view slot = path.substr(at, end + 1 - at);
        // Here the 0 of listSlotSize means that the slot is no usable list. A new kind of slot has
        // to be added to this line before a row may use it, and both ends must learn to fill it in
        // and to read it.
        if (slot != "{h}" && slot != "{n}" && slot != "{s}" && listSlotSize(slot) == 0)
            return false;
    }
    return true;
}

// The lambda is called on the spot during compilation, so a misspelt slot such as "{x}" or "{n*}"
// stops the build of whatever includes this header and never becomes a route. It has to stand
// below Endpoints and hasKnownSlots, as it uses both.
static_assert(
    [] {
        for (const EndpointDeclaration& row : Endpoints) {
            // The first bad row ends the check. The assertion receives a plain false, so its
            // message states the rule but not the row; the row added or changed last is the place
            // to look.
            if (!hasKnownSlots(row.path))
                return false;
        }
        return true;
    }(),
    "a slot of a row's path is {h}, {n}, {s} or a list such as {n*10}");

/// Whether the row's right is a place in the guild that its path names.
constexpr bool asksGuildRight(EndpointAccess access)
{
    // Rests on the order of EndpointAccess: GuildMember, GuildOfficer and GuildMaster are the last
    // three and give true, while OwnGuildMember, one below them, gives false. A new value that has
    // nothing to do with the guild in the path must go before GuildMember, or its rows would be
    // held to the path rule below.
    return access >= EndpointAccess::GuildMember;
}

// The guild in which the right is asked comes from the path, so a row with such a right but no
// guild in its path would leave nothing to ask about. The rule runs one way only: GuildsGet and
// GuildsJoin have paths of this form yet ask just for a Hunter, as a caller who joins is not a
// member beforehand.
static_assert(
    [] {
        for (const EndpointDeclaration& row : Endpoints) {
            // The prefix includes the slash after the slot, so the number must be a segment of its
            // own with more of the path behind it. A list in that place, as in "/guilds/{n*10}/",
            // does not match either, because it would name several guilds where the right belongs
            // to one.
            if (asksGuildRight(row.access) && !row.path.starts_with("/guilds/{n}/"))
                return false;
        }
        return true;
    }(),
    "a row that asks for a place in a guild names the guild as its path's first number");

// The counterpart of the rule above. OwnGuildMember asks only that the caller is in some guild, so
// on a path that names one, a hunter of guild 5 would meet the condition while the path names
// guild 7. Together the two assertions tie the choice of right to where the guild comes from: the
// path or the caller.
static_assert(
    [] {
        for (const EndpointDeclaration& row : Endpoints) {
            // Only rows with this one right are looked at; a row that asks for a Hunter may have
            // either form of path. MessagesGuildGet passes because its path starts with
            // "/messages/".
            if (row.access == EndpointAccess::OwnGuildMember && row.path.starts_with("/guilds/{n}/"))
                return false;
        }
        return true;
    }(),
    "a row of a guild that its path names asks for a place in that guild, not in the caller's own");

/// The records of a row, as `Body` and `Answer`: game/records/EndpointRecords.h gives them.
template <EndpointId kEndpoint>
struct EndpointRecords;

namespace Dto {
// Stands in the body column, the answer column or both: MissionsReceive has it twice,
// RankingsAllGet only as its body. The declaration is enough to name the type; code that creates
// one or reads its members needs the full definition first.
struct Nothing;
// The body of TestEcho, the row that takes this type where others name a record or `Nothing`. Like
// its neighbour it is only declared here, so that this header can be included without the records'
// own headers.
struct Text;
} // namespace Dto

} // namespace QVN::Model
