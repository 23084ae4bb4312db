/*
 * Sends the game's own requests to a server held by the test and compares three things: the
 * answer, the client's models and what the server does next. `edit` changes the server's world
 * behind the client's back, so a hunter request follows wherever the models must know of the
 * change. `succeed` expects a good answer, `call` also hands back a refusal, and `fetch` returns
 * just the payload. `await` serves requests whose `send` takes more than a completion. Within a
 * test the steps build on each other's state, so their order matters.
 */
#include "game/model/api/EquipRequests.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/api/RepairRequests.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/records/ItemId.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Gear.h"
#include "server/api/quests/QuestRun.h"
#include "tests/game/model/api/RoundTrip.h"

#include <ranges>

using namespace QVN::Model;
using namespace QVN::Model::API;
using namespace QVN::Model::Dto;
using server::api::Player;
using server::api::World;
using testing::IsEmpty;

namespace {

struct HunterRoundTrip : RoundTrip {
    HunterRoundTrip()
    {
        edit([](World&, Player& player) {
            player.gainItem(ItemId::Zeny, 1000000);
            player.gainItem(ItemId::Crystal, 1000);
        });
        // The gifts above exist only on the server until this answer fills the models that `count`
        // and `equips` read.
        succeed(HunterGetRequest(hunterId()));
    }

    std::string idText() const { return std::to_string(hunterId()); }
    // Reads the client's model, not the server's player, so the number is as fresh as the last
    // answer that changed it.
    static uint32_t count(uint32_t itemId) { return HunterItemsModel::getInstance()->GetHunterItem(itemId)->quantity; }
    static const auto& equips() { return HunterEquipsModel::getInstance()->rows(); }

    /// A new piece of the plainest weapon.
    uint32_t spare()
    {
        uint32_t id = 0;
        // `id` is filled through the reference capture, which relies on `edit` having run its
        // callback before it returns. The request after it makes the new piece known to `equips`.
        edit([&](World& world, Player& player) { id = *player.addEquip(server::api::nearestGear(world, {})->id).id; });
        succeed(HunterGetRequest(hunterId()));
        return id;
    }

    /// For the requests whose `send` takes more than a completion.
    void await(const std::function<void(const std::function<void()>& done)>& send)
    {
        int calls = 0;
        send([&] { ++calls; });
        ASSERT_TRUE(runUntil([&] { return calls > 0; }));
        // Waiting stops at the first completion, so this lets the remaining work finish. Without
        // it a second completion would come too late for the count below.
        settle();
        EXPECT_EQ(calls, 1);
    }
};

TEST_F(HunterRoundTrip, LookProfileAndTutorial)
{
    AppearanceDto look = me().appearance;
    // The look has to differ from the stored one, or the comparison after the update would hold
    // even if nothing was saved.
    ++look.hair.color;
    const auto [ok, changed, crystals, result] =
        succeed(HunterAppearancesUpdateRequest(hunterId(), look, AvatarGender::Female, 0));
    EXPECT_EQ(me().appearance, look);
    EXPECT_EQ(changed.gender, AvatarGender::Female);
    // The number in the answer is the balance that is left, not the price.
    EXPECT_EQ(crystals, count(ItemId::Crystal));

    await([&](auto done) {
        // The quotation marks are part of the text: they must survive being written into JSON and
        // read back.
        HunterProfileUpdateRequest(hunterId()).send({"新しい名", 0, "\"よろしく\""}, [=](auto&) { done(); });
    });
    EXPECT_EQ(me().introduction, "\"よろしく\"");
    succeed(HunterReviewUserActionRequest(idText(), {ReviewRequestUserActionType::Later}));

    playAsNewHunter("新人");
    EXPECT_EQ(me().name, "新人");
    await([&](auto done) { HunterTutorialUpdateRequest(hunterId()).send({2}, [=](bool, auto&) { done(); }); });
    EXPECT_THAT(me().achieved_tutorial_ids, testing::Contains(2u));
}

TEST_F(HunterRoundTrip, WearingAndSavedSets)
{
    // A copy, because the worn set is about to change and is compared with this one after the
    // reload.
    const EquipsListDto original = me().hunter_equips;
    // Slot 3 has to be filled before the change below, since loading it is what brings the first
    // set back.
    succeed(HunterDeckRegisterRequest(hunterId(), 3));
    EquipsListDto bare;
    bare.weapon.id = spare();
    succeed(HunterEquipUpdateRequest(idText(), HunterEquipUpdateRequestDto(bare)));
    EXPECT_EQ(me().hunter_equips.weapon.id, bare.weapon.id);
    // The update replaces the whole set: a part that is not named is taken off, not kept.
    EXPECT_FALSE(me().hunter_equips.body.exists());

    succeed(HunterDeckLoadRequest(hunterId(), 3));
    EXPECT_EQ(me().hunter_equips, original);
    succeed(HunterDeckResetRequest(hunterId(), 3));

    const size_t sent = server().requestCount("/equips/update");
    // This set lacks even the weapon that the bare one had. It is refused on the client: the call
    // fails and the server's request count stays where it was.
    EXPECT_FALSE(std::get<0>(call(HunterEquipUpdateRequest(idText(), HunterEquipUpdateRequestDto(EquipsListDto())))));
    EXPECT_EQ(server().requestCount("/equips/update"), sent);
}

TEST_F(HunterRoundTrip, ADrawAddsEquipmentAndOneThatCannotBePaidAddsNone)
{
    const GachaDto gacha = fetch(GachaAllGetRequest()).at(0);
    const PaymentPriceDto price = gacha.settings.at(0).prices.back();
    const GachaPlayRequest draw(gacha.id, gacha.settings[0].id, price.type, price.id);
    const size_t owned = equips().size();
    const GachaDataDto drawn = fetch(draw);
    EXPECT_EQ(equips().size(), owned + drawn.results.size());
    // The draw itself sets off this request, and nothing above waits for it, so the test has to.
    EXPECT_TRUE(runUntil([&] { return server().requestCount("/messages/bulletin") == 1; }));

    // Spends the whole stock of the item that the price asks for, on the server only. The same
    // draw then goes out again and is refused there.
    edit([&](World&, Player& player) { player.payItem(price.id, player.itemCount(price.id)); });
    const auto [ok, nothing, refusal] = call(draw);
    EXPECT_FALSE(ok);
    EXPECT_EQ(refusal.processing, Processing::Message);
    succeed(GachaAllGetRequest());
    EXPECT_EQ(equips().size(), owned + drawn.results.size());

    // Records name the kind of equipment, so they are matched with the prize's id and not with the
    // id of the owned piece.
    EXPECT_THAT(fetch(EquipRecordsAllGetRequest(hunterId())),
                testing::Contains(testing::Field(&EquipRecordsDto::equip_id, drawn.results.at(0).prizes.at(0).id)));
    EXPECT_THAT(fetch(OtomonRecordsAllGetRequest(hunterId(), {})), IsEmpty());
}

TEST_F(HunterRoundTrip, StrengthenEvolveLockAndSell)
{
    const uint32_t base = spare();
    const uint32_t used = spare();
    const auto upgrade = fetch(EquipUpgradeRequest({base, {used}}));
    EXPECT_EQ(equips().at(base).level, upgrade.updated_level);
    EXPECT_FALSE(equips().contains(used));

    uint32_t leftover = 0;
    edit([&](World& world, Player& player) {
        HunterEquipDto piece = player.equip(base);
        const EquipDto& row = world.rules.equips.at(piece.equip_id);
        // Raises the piece to the highest level its present state allows, so that level does not
        // stand in the way of the evolution.
        piece.level = HunterFormulaHelper::calcCurrentMaxLevel(piece, row, world.rules.rarityOf(row));
        player.saveEquip(piece);
        // Gives one more of each material than the evolution uses: where 3 are needed the player
        // gets 4 and keeps 1. `leftover` ends as the last material's id, and that spare one is
        // sold further down.
        for (const auto& material : world.rules.evolutionLines.at(row.evolution_id).materials)
            player.gain({InventoryType::Material, leftover = material.material_id, material.quantity + 1});
    });
    const auto evolution = fetch(EquipEvolveRequest({base}));
    // The evolved piece keeps its id, so the row is still found under `base`.
    EXPECT_EQ(equips().at(base), evolution.evolved_hunter_equip);

    succeed(HunterEquipLockRequest({{base}}));
    EXPECT_EQ(equips().at(base).state, HunterEquipDto::Locked);
    EXPECT_FALSE(std::get<0>(call(EquipSellRequest({{base}}))));
    succeed(HunterEquipUnlockRequest({{base}}));
    // Read after the evolution so that its cost is not mixed in. Both sales are then added, and
    // the sum must match the model's balance.
    uint32_t zeny = count(ItemId::Zeny);
    zeny += fetch(EquipSellRequest({{base}})).get_gold;
    zeny += fetch(MaterialSellRequest({{{leftover, 1}}})).get_gold;
    EXPECT_EQ(count(ItemId::Zeny), zeny);
    EXPECT_FALSE(equips().contains(base));
}

TEST_F(HunterRoundTrip, Training)
{
    const uint32_t piece = spare();
    const uint32_t slot = fetch(RepairsExtendRequest({1000}, hunterId(), 0));
    const RepairsStartRequest start({piece}, hunterId(), slot);
    succeed(start);
    // Slots are numbered from one and the list from zero: slot 3 is at index 2.
    EXPECT_EQ(fetch(RepairsAllGetRequest(hunterId())).at(slot - 1).hunter_equip_id, piece);
    EXPECT_EQ(equips().at(piece).state, HunterEquipDto::Repairing);
    // Frees piece and slot, so the same start request can be sent again.
    succeed(RepairsCancelRequest(hunterId(), slot));

    succeed(start);
    const uint32_t crystals = count(ItemId::Crystal);
    const uint32_t paid = fetch(RepairsShortcutRequest({100}, hunterId(), slot));
    EXPECT_EQ(count(ItemId::Crystal), crystals - paid);
    succeed(start);
    // Moves the server's clock past the end of the training, so completing it needs no real
    // waiting.
    server().advanceClock(std::chrono::hours(24));
    succeed(RepairsCompleteRequest(hunterId(), slot));
    // One run was cancelled, one shortened with crystals and one waited out. The level counts all
    // three, so a cancelled run that still paid would show here.
    EXPECT_EQ(equips().at(piece).level, 3u);
}

TEST_F(HunterRoundTrip, AMissionsRewardArrivesThroughThePresentBox)
{
    edit([](World&, Player& player) { player.advance(server::api::Goal::Quests, 100); });
    succeed(HunterGetRequest(hunterId()));
    // Returns a copy of the row, which therefore keeps its ids after the model has moved on. The
    // throw ends the test with a clear reason when no mission is ready.
    const auto achieved = [](const auto* model) {
        for (const auto& [id, row] : model->rows()) {
            if (row.state == MissionProgressDto::Achieved)
                return row;
        }
        throw std::runtime_error("no mission is achieved");
    };
    // A reference to the live rows, so its size follows each answer, while `waiting` keeps the old
    // number.
    const auto& box = HunterStocksModel::getInstance()->rows();
    const size_t waiting = box.size();
    const HunterMissionDto mission = achieved(HunterMissionsModel::getInstance());
    succeed(MissionsReceiveRequest(mission.mission_id));
    succeed(DailyMissionsReceiveRequest(achieved(HunterDailyMissionsModel::getInstance()).daily_mission_id));
    // The request takes `mission_id`, but the rows are keyed by the progress row's own `id`.
    EXPECT_EQ(HunterMissionsModel::getInstance()->rows().at(mission.id).state, MissionProgressDto::Received);
    ASSERT_EQ(box.size(), waiting + 2);

    // The highest id is taken for one of the presents that just arrived. The check above also
    // ensures that the box is not empty, which `max` requires.
    const uint32_t present = std::ranges::max(box | std::views::keys);
    EXPECT_THAT(fetch(HunterStocksReceiveRequest({{present}}, idText())).receive_stock_ids,
                testing::ElementsAre(present));
    EXPECT_FALSE(box.contains(present));
    EXPECT_EQ(fetch(HunterStocksHistoryGetRequest(idText())).history.at(0).id, present);
}

TEST_F(HunterRoundTrip, Shops)
{
    const uint32_t zeny = count(ItemId::Zeny);
    succeed(ItemPurchaseRequest(ItemId::FirstZenyPack));
    EXPECT_GT(count(ItemId::Zeny), zeny);

    // The answer unpacks as success, crystals paid, new capacity and result, so index 2 is the
    // capacity.
    const uint32_t equipCapacity = std::get<2>(succeed(ShopInventoriesEquipsExtendRequest({})));
    const uint32_t materialCapacity = std::get<2>(succeed(ShopInventoriesMaterialsExtendRequest({})));
    EXPECT_EQ(me().inventories.equip.max, equipCapacity);
    EXPECT_EQ(me().inventories.material.max, materialCapacity);

    succeed(AgeConfirmRequest({2}));
    const auto age = fetch(AgeConfirmAllGetRequest());
    EXPECT_EQ(age.is_confirmed, 1);
    EXPECT_LT(age.billing_max.group_1, age.billing_max.group_2);
}

TEST_F(HunterRoundTrip, AQuestPaysOnce)
{
    server::RoomInfo room{.questType = 1, .members = {{static_cast<int>(hunterId())}}};
    // Takes the first area quest in the server's tables, so the test depends on no particular
    // quest id.
    edit([&](World& world, Player&) {
        room.questId = world.masters.rows(server::api::master::AreaQuests).begin()->first;
    });
    EXPECT_FALSE(std::get<QuestMapInfoDto>(succeed(QuestMapInfoRequest())).hunters.empty());
    EXPECT_FALSE(fetch(QuestHelperAllGetRequest(room.questId, room.questType)).auto_helper_ids.empty());
    EXPECT_EQ(fetch(QuestGetVezuCountRequest(hunterId())), 0);
    await([](auto done) { QuestRoomListRequest().send(10, 0, [=](auto&, bool) { done(); }, {}); });
    await([](auto done) { QuestFriendRoomListRequest().send(10, 0, [=](auto&, bool) { done(); }, {}); });
    await([&](auto done) {
        // `room` is held by reference, which works because `await` returns only after the wait is
        // over. The id kept here is what the steps below use to find the run.
        const auto keep = [&room, done](const QuestIdgenDto& issued) {
            room.id = issued.quest_room_id;
            done();
        };
        QuestIdgenRequest().send(keep, {});
    });

    // Opens the run on the server under the issued id, so it cannot come before the id request.
    edit([&](World& world, Player&) { openRuns(world, room); });
    EXPECT_EQ(std::get<2>(succeed(QuestGameStartRequest(room.id))).at(0).wave, 1u);
    edit([&](World& world, Player&) { recordOutcome(world, room.id, {room.members[0].hunterId, true}); });
    const QuestResultRequest end("hash", room.id, idText());
    const auto rewards = std::get<QuestResultDto>(succeed(end));
    const uint32_t zeny = count(ItemId::Zeny);
    EXPECT_EQ(me().exp.current, rewards.before_hunter.exp.current + static_cast<int32_t>(rewards.exp));
    // Sends the very same result again: it is accepted, but the balance read after the first one
    // must not move.
    succeed(end);
    EXPECT_EQ(count(ItemId::Zeny), zeny);
    EXPECT_FALSE(fetch(MonsterRecordsAllGetRequest(hunterId())).empty());
}

TEST_F(HunterRoundTrip, AnAnswerWithoutWhatWasAskedForIsAFailure)
{
    // The status is 200, yet a number as the room id is not accepted, so the failure handler runs.
    server().addFault({.path = "/quests/idgen", .status = 200, .body = R"({"quest_room_id":123})"});
    await([](auto done) {
        QuestIdgenRequest().send([](auto) { ADD_FAILURE(); },
                                 [=](const ErrorCodeDto& result) {
                                     EXPECT_EQ(result.processing, Processing::Unknown);
                                     done();
                                 });
    });
    server().addFault({.path = "/get", .status = 200});
    await([this](auto done) {
        // This completion also runs on failure, and then gets a hunter with default values, hence
        // the id 0.
        HunterGetRequest(hunterId()).send([=](const ErrorCodeDto& result, const HunterLiteDto& hunter) {
            EXPECT_EQ(result.processing, Processing::Unknown);
            EXPECT_EQ(hunter.id, 0u);
            done();
        });
    });
    server().addFault({.path = "/hunter/create", .status = 200, .body = "{}"});
    await([](auto done) {
        HunterCreateRequest("", "").send(
            [=](const ErrorCodeDto& result, const UserDto&, const HunterDto&) {
                EXPECT_EQ(result.processing, Processing::Unknown);
                done();
            },
            "ハンター", 1, {});
    });
}

TEST_F(HunterRoundTrip, TheRoomIdRequestEndsUnderMaintenance)
{
    // The notice brings its own dialog; a caller that waits for a room still hears that there is none.
    server().setAvailability(server::LocalServer::Availability::Maintenance, "10時 まで");
    await([](auto done) {
        QuestIdgenRequest().send([](auto) { ADD_FAILURE(); },
                                 [=](const ErrorCodeDto& result) {
                                     // The caller can tell a closed server from an unreadable
                                     // answer, which gives `Unknown`.
                                     EXPECT_EQ(result.processing, Processing::Maintenance);
                                     done();
                                 });
    });
}

} // namespace
