// How to send each row of the player's own that changes something, for the lost-answer trial and for the rows' own
// agreement test (tests/game/records/EndpointIdTest.cpp), which sends a row that says it reads as its way does.

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/AccountRequests.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/HomeRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/PvPRequests.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/ClientLog.h"
#include "server/api/Missions.h"
#include "server/api/Tables.h"
#include "server/api/Tutorial.h"
#include "server/api/World.h"
#include "server/api/quests/QuestRun.h"
#include "tests/support/game/LostAnswers.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using namespace support::lost;

namespace table = server::api::table;
namespace master = server::api::master;
using Dto::EquipDto;
using Dto::HunterEquipDto;

// Used wherever a trial needs a piece of equipment; its row in `world.rules.equips` must exist,
// since toEvolve looks it up with `at`, which throws for a missing key.
constexpr uint32_t Plain = 1; // The travelling sword.
constexpr server::api::Table<Dto::HunterRepairDto> Trainings{"trainings"};
constexpr uint32_t Ore = 1;
constexpr uint32_t RareGacha = 1;
constexpr uint32_t OreSold = 52; ///< Less than a stack.

/// A piece that nobody wears, trains or locks.
uint32_t spare(World&, Player& hunter)
{
    // Each call adds another piece, so two calls give two ids, as toStrengthen needs. The World
    // parameter goes unused and is there only so that the function can be handed to `sends` as a
    // preparation.
    return *hunter.addEquip(Plain).id;
}

/// The first mission of the kind that brings something, made ready to receive.
template <class Progress, class Mission>
uint32_t achieved(World& world, Player& hunter, server::api::Table<Progress> progress,
                  server::api::Master<Mission> missions, std::vector<Progress> rows)
{
    // The rows are copies: a change to `row` reaches the world only through the put below, under
    // the hunter's id and the mission's id.
    for (auto row : rows) {
        // A mission whose reward has quantity 0 would be received without bringing anything, so
        // the trial would have no change to look for.
        if (world.masters.get(missions, row.id).reward.quantity == 0)
            continue;
        // Whatever progress the row had is overwritten, so the hunter need not have met the
        // mission's condition.
        row.state = Dto::MissionProgressDto::Achieved;
        world.store.put(progress, hunter.id(), row.id, row);
        return row.id;
    }
    // With no rewarding mission among the rows, nothing is stored and 0 goes on as the mission id
    // of the request.
    return 0;
}

// The mission that MissionsReceive asks for. The candidate rows come from the server's missionRows
// rather than straight from the store; the chosen one is then stored as achieved.
uint32_t achievedMission(World& world, Player& hunter)
{
    return achieved(world, hunter, table::HunterMissions, master::Missions,
                    server::api::missionRows(world, hunter.id()));
}

// The same for DailyMissionsReceive, but it looks only at rows the store already holds: a hunter
// without any daily mission rows gets 0.
uint32_t achievedDailyMission(World& world, Player& hunter)
{
    return achieved(world, hunter, table::HunterDailyMissions, master::DailyMissions,
                    world.store.all(table::HunterDailyMissions, hunter.id()));
}

/// A spare piece in the first training slot, whose time is up after `seconds`.
Prepare inTraining(uint32_t seconds)
{
    // `seconds` is captured by value because the closure outlives this call. The clock is read
    // when the preparation runs, not when the table of ways is built, so the end time is counted
    // from the world's time at the trial.
    return [seconds](World& world, Player& hunter) {
        HunterEquipDto piece = hunter.addEquip(Plain);
        // The piece and the slot's row both have to tell of the training, so the piece's state is
        // changed and saved before the row that names it is put.
        piece.state = server::api::stateOf(false, true);
        hunter.saveEquip(piece);
        // The row sits under slot 1, the slot that the complete, shortcut and cancel requests
        // name. With `seconds` 0 the end equals `world.now`, so the training can be completed at
        // once; with 60 * 60 it has 3600 seconds left, which leaves something to shorten or
        // cancel.
        world.store.put(Trainings, hunter.id(), 1,
                        {hunter.id(), 1, *piece.id, world.now + seconds, world.now, world.now});
        // Nothing is handed on, as those requests name the slot and not the piece.
        return Prepared();
    };
}

/// The first saved set holds what the hunter wears, with a spare weapon in place of the worn one.
Prepared storedSet(World& world, Player& hunter)
{
    // A hunter who has never saved a set may have no row, so an empty one stands in; its id is
    // then set, because the default row knows no hunter. The hunter's id serves as both owner and
    // row key.
    auto decks = world.store.find(table::HunterDecks, hunter.id(), hunter.id()).value_or(Dto::HunterDeckDto());
    decks.id = hunter.id();
    // Index 0 here is the set that the load and reset requests call 1. The worn equipment is
    // copied whole first and the weapon replaced after; in the other order the copy would
    // overwrite the spare weapon.
    decks.decks[0].equips = hunter.hunter.hunter_equips;
    decks.decks[0].equips.weapon = hunter.addEquip(Plain);
    world.store.put(table::HunterDecks, hunter.id(), hunter.id(), decks);
    return Prepared();
}

/// The first saved set holds what the hunter wears, with a weapon since sold in place of the worn one: the set dialog
/// resets it as it opens.
Prepared soldWeaponSet(World& world, Player& hunter)
{
    storedSet(world, hunter);
    // This has to follow storedSet: the weapon's id is read back from the set just stored, and
    // only then is the piece taken from the hunter. The set keeps naming an id that the hunter no
    // longer owns.
    hunter.consumeEquip(*world.store.get(table::HunterDecks, hunter.id(), hunter.id()).decks[0].equips.weapon.id);
    return Prepared();
}

// Money and two pieces for SynthesisEquipsUpgrade. Braced values are evaluated from left to right,
// so the first piece added becomes `id`, the one to strengthen, and the second becomes `other`,
// the one given for it.
Prepared toStrengthen(World& world, Player& hunter)
{
    hunter.gainItem(ItemId::Zeny, 1000000);
    return {spare(world, hunter), spare(world, hunter)};
}

/// A sword at its highest level, with what its evolution takes.
Prepared toEvolve(World& world, Player& hunter)
{
    const EquipDto& row = world.rules.equips.at(Plain);
    hunter.gainItem(ItemId::Zeny, 1000000);
    // The materials are read from the evolution line that the sword's own row names, in exactly
    // the quantities listed there, so the preparation follows the rules if they change.
    for (const auto& material : world.rules.evolutionLines.at(row.evolution_id).materials)
        hunter.gain({Dto::InventoryType::Material, material.material_id, material.quantity});
    // The highest level depends on the piece's rarity, so it is looked up from the row instead of
    // being written as a number. The id returned becomes the Prepared value by conversion.
    return *hunter.addEquip(Plain, world.rules.rarityOf(row).max_level).id;
}

// Fills the caller's `user` with the stored account and returns a reference to that same object,
// so that a field can be set in the same expression. The store stays unchanged until keepAccount
// is called.
Dto::UserDto& account(World& world, Player& hunter, Dto::UserDto& user)
{
    user = world.store.get(table::Users, hunter.hunter.user_id, hunter.hunter.user_id);
    return user;
}

// Replaces the whole stored row, so `user` must first have been read through account; a fresh
// UserDto would wipe the account's other fields.
void keepAccount(World& world, Player& hunter, const Dto::UserDto& user)
{
    world.store.put(table::Users, hunter.hunter.user_id, hunter.hunter.user_id, user);
}

/// A pack on sale, for an account that has declared its age.
Prepared storeSale(World& world, Player& hunter)
{
    Dto::UserDto user;
    account(world, hunter, user).last_age_confirmed_at = world.now;
    keepAccount(world, hunter, user);
    for (const auto& [id, pack] : world.masters.rows(master::Crystals)) {
        // The first pack in table order that is both in state 1 and within its term at the world's
        // time. Its product id travels as `text`, since the credit request names the pack that
        // way; the two zeros are ids that this way does not read.
        if (pack.state == 1 && server::api::isInTerm(pack, world.now))
            return {0, 0, pack.product_id};
    }
    // With no pack on sale the text stays empty.
    return {};
}

/// The invitation code of another player, for an account that nobody has invited.
Prepared invitation(World& world, Player& hunter)
{
    // The account may have no state row yet; a default one is then used, and it is stored below
    // either way with no inviter.
    auto state = world.store.find(table::AccountStates, hunter.hunter.user_id, hunter.hunter.user_id)
                     .value_or(server::api::AccountState());
    state.invitedBy = 0;
    world.store.put(table::AccountStates, hunter.hunter.user_id, hunter.hunter.user_id, state);
    for (const auto& other : world.summaries()) {
        // Computer hunters hold the ids up to LastComputerHunterId and are passed over, and so is
        // the hunter under trial, since the code must be another player's.
        if (other.id <= server::api::LastComputerHunterId || other.id == hunter.id())
            continue;
        // A summary may have no account row, and an account may have no code; the search goes on
        // past both.
        const auto owner = world.store.find(table::Users, other.id, other.id);
        if (owner && !owner->invitation_code.empty())
            return {0, 0, owner->invitation_code};
    }
    return {};
}

// Key of the first area quest in table order. The table must hold at least one row, because
// `begin()` is dereferenced.
uint32_t firstAreaQuest(World& world)
{
    return world.masters.rows(master::AreaQuests).begin()->first;
}

/// A run of a room's quest that the room has opened for the hunter, and that it reports cleared when asked.
Prepare questRun(bool cleared)
{
    return [cleared](World& world, Player& hunter) {
        // The hunter is both the host and the only member, so no other player has to start or
        // finish for the run to go on.
        const server::RoomInfo room{.id = "24681357",
                                    .questType = 1,
                                    .questId = static_cast<int>(firstAreaQuest(world)),
                                    .hostHunterId = static_cast<int>(hunter.id()),
                                    .members = {{static_cast<int>(hunter.id())}}};
        // The run must be opened before it can be started, and started before an outcome is
        // recorded. For QuestsGameStart the preparation stops here, as the request itself does the
        // starting; for QuestsGameEnd the server's own functions take the run on to cleared.
        server::api::openRuns(world, room);
        if (cleared) {
            server::api::startQuest(world, hunter.id(), room.id);
            server::api::recordOutcome(world, room.id, {.hunterId = room.hostHunterId, .cleared = true});
        }
        // The room's id is passed as `text`, and both quest requests name the run by it.
        return Prepared(0, 0, room.id);
    };
}

/// Another than the game's own client hash and login token: a new account, without a hunter.
void asANewAccount(Trying& game)
{
    auto& stored = *Helper::AccountHelper::getInstance();
    // This replaces the hash that the game holds, so the requests built afterwards speak for the
    // new account.
    stored.createClientHash();
    bool registered = false, loggedIn = false;
    API::RegisterRequest(stored.getClientHash(), "").send([&](const auto& result) { registered = result.succeeded(); });
    // Sending only queues the callback; the answer comes while the game runs. Login has to wait
    // for it, because the login token is read from the helper when the next request is built.
    if (!game.runUntil([&] { return registered; }))
        throw std::runtime_error("cannot register");
    API::LoginRequest(stored.getClientHash(), stored.getLoginToken(), stored.getClientHash())
        .send([&](const auto& result, auto&) { loggedIn = result.succeeded(); });
    if (!game.runUntil([&] { return loggedIn; }))
        throw std::runtime_error("cannot log in");
}

/// A present in the box.
uint32_t present(World& world, Player& hunter)
{
    hunter.presentGifts("review");
    const auto box = world.store.all(table::HunterStocks, hunter.id());
    // The last row is taken to be the present just given; an empty box gives 0.
    return box.empty() ? 0 : box.back().id;
}

// Maps each endpoint to its Way: how to send the request, what to prepare in the world first, and
// what else the trial must know, such as how it goes on after a restart. `sends` covers requests
// that can be built from the prepared value alone; those whose `send` takes other arguments are
// written out.
const std::map<EndpointId, Way>& ways()
{
    using namespace API;
    using E = EndpointId;
    // Built once, at the first call. The entries hold functions, so hashes, ids and rows are read
    // when a request is sent and not when the map is made.
    static const std::map<EndpointId, Way> all = {
        // Account and hunter
        {E::UserRegister,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  auto& stored = *Helper::AccountHelper::getInstance();
                  RegisterRequest(stored.getClientHash(), "").send(finish, finish.end);
              },
          .afterARestart = AfterARestart::SentAnew}},
        {E::UserLogin,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  auto& stored = *Helper::AccountHelper::getInstance();
                  LoginRequest(stored.getClientHash(), stored.getLoginToken(), stored.getClientHash())
                      .send(finish, finish.end);
              },
          .afterARestart = AfterARestart::SentAnew,
          .replacesTheSession = true}},
        {E::UserInvitationRegister,
         sends([](const Prepared& code) { return UserInvitationRegisterRequest(code.text); }, invitation)},
        {E::UserSettingsUpdate, sends([](uint32_t) {
             return UserSettingUpdateRequest({.personal_chat_active = true, .guild_chat_active = false});
         })},
        {E::HunterCreate,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  // `start` has already replaced the hash and token by those of an account without
                  // a hunter, so this creates that account's first one.
                  auto& stored = *Helper::AccountHelper::getInstance();
                  HunterCreateRequest(stored.getClientHash(), stored.getLoginToken()).send(finish, "ハンター", 1, {});
              },
          .start = asANewAccount}},
        {E::HuntersAppearancesUpdate, sends([](uint32_t) {
             return HunterAppearancesUpdateRequest(me(), HunterModel::getInstance()->rows().appearance,
                                                   AvatarGender::Female, 0);
         })},
        {E::HuntersProfileUpdate,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  HunterProfileUpdateRequest(me()).send({.name = "ハンター", .introduction = "よろしく"}, finish,
                                                        finish.end);
              }}},
        {E::HuntersTutorialUpdate,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  HunterTutorialUpdateRequest(me()).send({server::api::tutorial::CrystalsReceived}, finish);
              },
          // The step that brings crystals, not yet taken.
          .prepare =
              [](World&, Player& hunter) {
                  // If the step were already among the achieved ones, sending it would change
                  // nothing. Erasing a step that is absent does no harm.
                  std::erase(hunter.hunter.achieved_tutorial_ids, server::api::tutorial::CrystalsReceived);
                  return Prepared();
              }}},
        {E::HuntersIncentive, sends([](uint32_t) {
             return HunterReviewUserActionRequest(myId(), {.status = ReviewRequestUserActionType::Ok});
         })},
        {E::HuntersRecordsEquipsAllGet, sends([](uint32_t) { return EquipRecordsAllGetRequest(int(me())); })},
        {E::HuntersRecordsMonstersAllGet, sends([](uint32_t) { return MonsterRecordsAllGetRequest(int(me())); })},
        {E::HuntersHome, sends([](uint32_t) { return HunterHomeRequest(me()); })},
        {E::ClientDifferencesAllGet, sends([](uint32_t) { return DifferencesRequest({}, {}, {}); },
                                           // Yesterday's daily missions, which it turns to today's.
                                           [](World&, Player& hunter) {
                                               // Day 0 differs from today, so the server sees that
                                               // the day has changed when the differences are read.
                                               hunter.state.countedDay = 0;
                                               return Prepared();
                                           })},
        {E::Logger, sends([](uint32_t) { return LoggerRequest(1, "trial", "a line", 1); })},
        {E::NewArrivalsReset,
         sends([](uint32_t) { return NewArrivalsResetRequest(HunterNewArrivalTypes::PrivateMessage); })},
        {E::CommunityTokenCreate,
         [] {
             // `sends` returns a finished Way, so the one field that differs is set on a local
             // copy, inside a lambda called on the spot.
             Way way = sends([](uint32_t) { return TokenCreateRequest(); });
             way.afterARestart = AfterARestart::SentAnew;
             return way;
         }()},
        {E::TestHuntersCrystalAdd, sends([](uint32_t) { return CrystalAddRequest(me(), 5); })},
        {E::TestHuntersGoldAdd, sends([](uint32_t) { return ZenyAddRequest(me(), 5); })},
        // Equipment
        {E::HuntersEquipsUpdate, sends(
                                     [](uint32_t weapon) {
                                         // The worn set is copied and only its weapon replaced, so
                                         // the other places keep what they hold while the spare
                                         // weapon makes the update a real change.
                                         Dto::EquipsListDto set = HunterModel::getInstance()->rows().hunter_equips;
                                         set.weapon.id = weapon;
                                         return HunterEquipUpdateRequest(myId(), Dto::HunterEquipUpdateRequestDto(set));
                                     },
                                     spare)},
        {E::HuntersDecksLoad, sends([](uint32_t) { return HunterDeckLoadRequest(me(), 1); }, storedSet)},
        {E::HuntersDecksRegister, sends([](uint32_t) { return HunterDeckRegisterRequest(me(), 2); })},
        {E::HuntersDecksReset, sends([](uint32_t) { return HunterDeckResetRequest(me(), 1); }, soldWeaponSet)},
        {E::SynthesisEquipsLock, sends([](uint32_t piece) { return HunterEquipLockRequest({{piece}}); }, spare)},
        {E::SynthesisEquipsUpgrade, sends(
                                        [](const Prepared& pieces) {
                                            return EquipUpgradeRequest({pieces.id, {pieces.other}});
                                        },
                                        toStrengthen)},
        {E::SynthesisEquipsEvolve, sends([](uint32_t piece) { return EquipEvolveRequest({piece}); }, toEvolve)},
        {E::SynthesisEquipsSell, sends([](uint32_t piece) { return EquipSellRequest({{piece}}); }, spare)},
        // The veteran's ore, left as one stack, which the screen finds by the id prepared and sells whole.
        {E::SynthesisMaterialsSell,
         sends([](uint32_t) { return MaterialSellRequest({{{.material_id = Ore, .quantity = OreSold}}}); },
               [](World& world, Player& hunter) {
                   // Pays away all but the 52 that the request sells: of 200 held, 148 go and 52
                   // stay. The hunter must hold at least 52 to begin with.
                   hunter.payMaterial(Ore,
                                      world.store.get(table::HunterMaterials, hunter.id(), Ore).quantity - OreSold);
                   return Prepared(Ore);
               })},
        // Training
        {E::HuntersAutoupgradesExtend,
         sends([](uint32_t) { return RepairsExtendRequest({.payment_crystal = 1000}, me(), 0); },
               [](World&, Player& hunter) {
                   // Takes every slot extension item the hunter holds, both end ids included, so
                   // that the extension is left to the crystals named in the request.
                   for (uint32_t id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id)
                       hunter.payItem(id, hunter.itemCount(id));
                   return 0u;
               })},
        {E::HuntersAutoupgradesStart, sends([](uint32_t piece) { return RepairsStartRequest({piece}, me(), 1); },
                                            [](World& world, Player& hunter) {
                                                // Slot 1 must be empty for a training to start in
                                                // it, so any row there is removed before the spare
                                                // piece is made.
                                                world.store.erase(Trainings, hunter.id(), 1);
                                                return spare(world, hunter);
                                            })},
        {E::HuntersAutoupgradesComplete,
         sends([](uint32_t) { return RepairsCompleteRequest(me(), 1); }, inTraining(0))},
        {E::HuntersAutoupgradesShortcut,
         sends([](uint32_t) { return RepairsShortcutRequest({.crystal = 2}, me(), 1); }, inTraining(60 * 60))},
        {E::HuntersAutoupgradesCancel,
         sends([](uint32_t) { return RepairsCancelRequest(me(), 1); }, inTraining(60 * 60))},
        // Rewards
        {E::HuntersStocksReceive,
         sends([](uint32_t stock) { return HunterStocksReceiveRequest({{stock}}, myId()); }, present)},
        {E::MissionsReceive, sends([](uint32_t mission) { return MissionsReceiveRequest(mission); }, achievedMission)},
        {E::DailyMissionsReceive,
         sends([](uint32_t mission) { return DailyMissionsReceiveRequest(mission); }, achievedDailyMission)},
        // Gacha and shops
        {E::GachasPlay,
         sends([](uint32_t gacha) { return GachaPlayRequest(gacha, 1, Dto::InventoryType::Item, ItemId::Crystal); },
               [](World&, Player&) { return Prepared(RareGacha); })},
        {E::ShopsItemPurchase, sends([](uint32_t) { return ItemPurchaseRequest(ItemId::FirstZenyPack); })},
        {E::ShopsInventoriesEquipsExtend, sends([](uint32_t) { return ShopInventoriesEquipsExtendRequest({}); })},
        {E::ShopsInventoriesMaterialsExtend, sends([](uint32_t) { return ShopInventoriesMaterialsExtendRequest({}); })},
        {E::ShopsCrystalsCredit,
         sends([](const Prepared& pack) { return StoreSaleCreditRequest(pack.text, "trial-sale"); }, storeSale)},
        {E::ShopsAgeConfirm, sends([](uint32_t) { return AgeConfirmRequest({.age_group = 3}); },
                                   // An account that has declared none.
                                   [](World& world, Player& hunter) {
                                       Dto::UserDto user;
                                       // The reverse of storeSale: 0 stands for no declaration, so
                                       // the request has an age to record.
                                       account(world, hunter, user).last_age_confirmed_at = 0;
                                       keepAccount(world, hunter, user);
                                       return Prepared();
                                   })},
        // Read as the shop opens, which begins the month's spending anew once a month.
        {E::ShopsAgeAllGet, sends([](uint32_t) { return AgeConfirmAllGetRequest(); },
                                  // An account last billed in another month.
                                  [](World& world, Player& hunter) {
                                      // Month 0 matches no current month, so this read finds a new
                                      // month and changes the account, which is why a mere read
                                      // has a place in this table.
                                      server::api::changeAccount(
                                          world, server::api::table::AccountStates, hunter.id(),
                                          [](server::api::AccountState& state) { state.billedMonth = 0; });
                                      return Prepared();
                                  })},
        {E::BattleshopsItemPurchase,
         sends([](uint32_t offer) { return BattleShopItemPurchaseRequest({.battleshop_id = offer}); },
               [](World&, Player& hunter) {
                   // Added to what the hunter already has, to pay for offer 1, whose id is handed
                   // on as the prepared value.
                   hunter.state.medals += 100;
                   return Prepared(1);
               })},
        // Quests
        {E::QuestsHelpersAllGet, sends([](uint32_t quest) { return QuestHelperAllGetRequest(int(quest), 1); },
                                       [](World& world, Player&) { return Prepared(firstAreaQuest(world)); })},
        {E::QuestsIdgen,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  // The answer here is a QuestIdgenDto, which `finish` does not take, so the
                  // lambda drops it and reports a default ErrorCodeDto instead. `finish` is
                  // captured by copy because the answer arrives after this function has returned.
                  QuestIdgenRequest().send([finish](Dto::QuestIdgenDto) { finish(Dto::ErrorCodeDto()); }, finish);
              }}},
        {E::QuestsGameStart,
         sends([](const Prepared& run) { return QuestGameStartRequest(run.text); }, questRun(false))},
        {E::QuestsGameEnd, sends(
                               [](const Prepared& run) {
                                   auto& stored = *Helper::AccountHelper::getInstance();
                                   return QuestResultRequest(stored.getClientHash(), run.text, myId());
                               },
                               questRun(true))},
        // Player versus player
        {E::PvPIdgen, sends([](uint32_t) { return PvPIdgenRequest(); })},
    };
    return all;
}

} // namespace
} // namespace QVN

namespace support::lost {

// The table lives in an unnamed namespace, so this function is how other test sources reach it.
// The reference stays valid for the rest of the run, as the map is static.
const Ways& ownWays()
{
    return QVN::ways();
}

} // namespace support::lost
