// Every request that changes something, sent from a screen while the server carries it out and its answer is lost,
// and then sent again by the screen's retry a moment later, also after the server has forgotten the answers that it
// keeps in memory, as a restart does: the server carries it out once, the retry ends as a success without an error,
// and the header's crystals are the server's. The endpoints come from their rows, so that a new one that changes
// something fails here until it is listed below: with how to send it, or why it cannot be sent alone.

#include "tests/support/game/LostAnswers.h"
#include "game/model/GlobalContext.h"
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
#include "server/api/Tables.h"
#include "server/api/World.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using namespace support::lost;

constexpr uint32_t Plain = 1; // The travelling sword.
constexpr server::api::Table<Dto::HunterRepairDto> Trainings{"trainings"};
constexpr uint32_t Ore = 1;

/// A piece that nobody wears, trains or locks.
uint32_t spare(World&, Player& hunter)
{
    return *hunter.addEquip(Plain).id;
}

/// The first mission that brings something, made ready to receive.
uint32_t achievedMission(World& world, Player& hunter)
{
    for (auto row : world.store.all(server::api::table::HunterMissions, hunter.id())) {
        if (world.masters.get(server::api::master::Missions, row.id).reward.quantity == 0)
            continue;
        row.state = Dto::MissionProgressDto::Achieved;
        world.store.put(server::api::table::HunterMissions, hunter.id(), row.id, row);
        return row.id;
    }
    return 0;
}

/// A present in the box.
uint32_t present(World& world, Player& hunter)
{
    hunter.presentGifts("review");
    const auto box = world.store.all(server::api::table::HunterStocks, hunter.id());
    return box.empty() ? 0 : box.back().id;
}

const std::map<EndpointId, Way>& ways()
{
    using namespace API;
    using E = EndpointId;
    static const std::map<EndpointId, Way> all = {
        // Account and hunter
        {E::UserRegister, notAlone("the title sends it once for a device, before any screen can retry it")},
        {E::UserLogin, notAlone("the title's login, which BadNetworkTest walks under a lost answer")},
        {E::UserInvitationRegister, notAlone("needs an invitation code of another new player")},
        {E::UserSettingsUpdate, sends([](uint32_t) {
             return UserSettingUpdateRequest({.personal_chat_active = true, .guild_chat_active = false});
         })},
        {E::HunterCreate, notAlone("the title's avatar making, for an account without a hunter")},
        {E::HuntersAppearancesUpdate, notAlone("the avatar making's own flow, with a whole appearance")},
        {E::HuntersProfileUpdate,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  HunterProfileUpdateRequest(me()).send({.name = "ハンター", .introduction = "よろしく"}, finish,
                                                        finish.end);
              }}},
        {E::HuntersTutorialUpdate,
         notAlone("the veteran is past every step, and a step achieved again changes nothing")},
        {E::HuntersIncentive, sends([](uint32_t) {
             return HunterReviewUserActionRequest(myId(), {.status = ReviewRequestUserActionType::Ok});
         })},
        {E::HuntersRecordsEquipsAllGet, sends([](uint32_t) { return EquipRecordsAllGetRequest(int(me())); })},
        {E::HuntersRecordsMonstersAllGet, sends([](uint32_t) { return MonsterRecordsAllGetRequest(int(me())); })},
        {E::HuntersRecordsPetsAllGet, notAlone("the veteran has no pet records, whose listing would mark them seen")},
        {E::HuntersHome, sends([](uint32_t) { return HunterHomeRequest(me()); })},
        {E::ClientDifferencesAllGet, notAlone("the tables send it themselves whenever an answer raises a revision, "
                                              "beside any trial; BadNetworkTest loses its answers on the road")},
        {E::Logger, sends([](uint32_t) { return LoggerRequest(1, "trial", "a line", 1); })},
        {E::NewArrivalsReset,
         sends([](uint32_t) { return NewArrivalsResetRequest(HunterNewArrivalTypes::PrivateMessage); })},
        {E::CommunityTokenCreate,
         [] {
             Way way = sends([](uint32_t) { return TokenCreateRequest(); });
             way.secret = true;
             return way;
         }()},
        {E::TestHuntersCrystalAdd, sends([](uint32_t) { return CrystalAddRequest(me(), 5); })},
        {E::TestHuntersGoldAdd, sends([](uint32_t) { return ZenyAddRequest(me(), 5); })},
        // Equipment
        {E::HuntersEquipsUpdate, notAlone("the loadout screens send the whole set that the player put together")},
        {E::HuntersDecksLoad, notAlone("needs a set stored before, by the deck screens")},
        {E::HuntersDecksRegister, sends([](uint32_t) { return HunterDeckRegisterRequest(me(), 2); })},
        {E::HuntersDecksReset, notAlone("needs a stored set, which the deck screens store first")},
        {E::SynthesisEquipsLock, sends([](uint32_t piece) { return HunterEquipLockRequest({{piece}}); }, spare)},
        {E::SynthesisEquipsUpgrade, notAlone("KillTest and the strengthening screen's tests pick its materials")},
        {E::SynthesisEquipsEvolve, notAlone("needs a piece at its highest level with its evolution's materials")},
        {E::SynthesisEquipsSell, sends([](uint32_t piece) { return EquipSellRequest({{piece}}); }, spare)},
        {E::SynthesisMaterialsSell,
         sends([](uint32_t) { return MaterialSellRequest({{{.material_id = Ore, .quantity = 52}}}); })},
        // Training
        {E::HuntersAutoupgradesExtend,
         sends([](uint32_t) { return RepairsExtendRequest({.payment_crystal = 1000}, me(), 0); },
               [](World&, Player& hunter) {
                   for (uint32_t id = ItemId::FirstSlotExtension; id <= ItemId::LastSlotExtension; ++id)
                       hunter.payItem(id, hunter.itemCount(id));
                   return 0u;
               })},
        {E::HuntersAutoupgradesStart, sends([](uint32_t piece) { return RepairsStartRequest({piece}, me(), 1); },
                                            [](World& world, Player& hunter) {
                                                world.store.erase(Trainings, hunter.id(), 1);
                                                return spare(world, hunter);
                                            })},
        {E::HuntersAutoupgradesComplete, notAlone("needs a training whose time is up")},
        {E::HuntersAutoupgradesShortcut, notAlone("KillTest pays a shortcut under kills")},
        {E::HuntersAutoupgradesCancel, notAlone("needs a training under way")},
        // Rewards
        {E::HuntersStocksReceive,
         sends([](uint32_t stock) { return HunterStocksReceiveRequest({{stock}}, myId()); }, present)},
        {E::MissionsReceive, sends([](uint32_t mission) { return MissionsReceiveRequest(mission); }, achievedMission)},
        {E::DailyMissionsReceive, notAlone("needs a daily mission achieved today")},
        // Gacha and shops
        {E::GachasPlay,
         sends([](uint32_t) { return GachaPlayRequest(1, 1, Dto::InventoryType::Item, ItemId::Crystal); })},
        {E::ShopsItemPurchase, sends([](uint32_t) { return ItemPurchaseRequest(ItemId::FirstZenyPack); })},
        {E::ShopsInventoriesEquipsExtend, sends([](uint32_t) { return ShopInventoriesEquipsExtendRequest({}); })},
        {E::ShopsInventoriesMaterialsExtend, sends([](uint32_t) { return ShopInventoriesMaterialsExtendRequest({}); })},
        {E::ShopsCrystalsCredit, notAlone("the store's own resend, shown by the journey lost-answers")},
        {E::ShopsAgeConfirm, notAlone("asked once before the first purchase, by the shop's own tests")},
        {E::BattleshopsItemPurchase, notAlone("needs the PvP medal shop's offers and medals")},
        // Quests
        {E::QuestsHelpersAllGet, notAlone("the quest preparation's list, remembered for the room")},
        {E::QuestsIdgen,
         {.send =
              [](const Prepared&, const Finish& finish) {
                  QuestIdgenRequest().Request<const Dto::ErrorCodeDto&, std::string&>::send(finish, finish.end);
              }}},
        {E::QuestsGameStart, notAlone("a room's start, which the quest rooms' tests play")},
        {E::QuestsGameEnd, notAlone("a room's end, which the quest rooms' tests play")},
        // Player versus player
        {E::PvPIdgen, sends([](uint32_t) { return PvPIdgenRequest(); })},
    };
    return all;
}

const bool inTheList = list(ways());

class LostAnswers : public testing::TestWithParam<Trial>, public Trying {};

TEST_P(LostAnswers, AreMadeOnceByTheRetry)
{
    retryLost(GetParam().endpoint, ways().at(GetParam().endpoint), GetParam().restarted);
}

INSTANTIATE_TEST_SUITE_P(, LostAnswers, testing::ValuesIn(trials(ways())), nameOf);

TEST_F(LostAnswers, AfterTheScreenGaveUpTheSameTapIsANewRequest)
{
    // The player reads the error and cancels: the sale was made, and the next one like it is a sale of its own.
    playAs();
    auto* screen = showNode(TrialScreen::create(nullptr));
    const Way& sale = ways().at(EndpointId::SynthesisMaterialsSell);
    const auto sell = [&] {
        screen->sendRequest([&sale](const RequestEnd& end) { sale.send(0, {end, std::make_shared<bool>()}); });
    };
    server().addFault({.path = "/synthesis/materials/sell", .served = true});
    sell();
    play("wait-text 通信エラー\nframes 45");
    EXPECT_EQ(API::BaseAPIRequest::unsettledCount(), 1u);
    play("tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer");
    EXPECT_EQ(API::BaseAPIRequest::unsettledCount(), 0u);
    sell();
    play("wait-no-node ShortLoadingLayer\nframes 10\nexpect-no-node SimpleDialogLayer");
    EXPECT_EQ(server().carriedOut(EndpointId::SynthesisMaterialsSell), 2u);
}

TEST(LostAnswersList, HoldsEveryEndpointThatChangesSomethingOnceAndOnlyThose)
{
    ASSERT_TRUE(inTheList);
    for (const EndpointDeclaration& row : Endpoints) {
        const auto [first, last] = listed().equal_range(EndpointId(&row - Endpoints.data()));
        const auto times = std::distance(first, last);
        if (!row.changes()) {
            EXPECT_EQ(times, 0) << row.name << " changes nothing";
            continue;
        }
        EXPECT_EQ(times, 1) << "say in one list how to send " << row.name
                            << " with its answer lost, or why it cannot be sent alone";
        EXPECT_TRUE(times == 0 || first->second->send || !first->second->why.empty()) << row.name;
    }
}

} // namespace
} // namespace QVN
