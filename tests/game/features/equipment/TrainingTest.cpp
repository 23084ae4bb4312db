/*
 * Covers the training of equipment: filling a slot, finishing early for crystals, buying a slot
 * and taking worn armour off first. Row-building tests call the view models directly, and the
 * others tap through the scenes as the veteran. Several tests lose or fail a request and then give
 * up or retry, comparing what the server holds with what the client shows. The client learns of
 * changes some frames after a tap, so its state is awaited with runUntil. Grid taps go by the
 * piece's place in the shown order.
 */
#include "game/features/equipment/training/EquipRepairScene.h"
#include "game/features/equipment/training/RepairEquipSelection.h"
#include "game/features/equipment/training/RepairEquipSelectionScene.h"
#include "game/features/equipment/training/RepairViewModels.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/records/SynthesisDtos.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/World.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using Row = View::RepairListItemView::Param;

// Gives the tests direct access to the server's training rows, which are stored by hunter and slot
// number.
constexpr server::api::Table<Dto::HunterRepairDto> Trainings{"trainings"};

class Training : public testing::Test, public support::Game {
protected:
    Training() { playAs("veteran"); }

    void open()
    {
        show(EquipRepairScene::createScene(false, [](EquipRepairScene*) {}));
        play("wait-node RepairListItemView");
    }

    // Throws when the piece is not owned. The waits below call it again on every turn, so they see
    // the row as it is then.
    static const Dto::HunterEquipDto& piece(unsigned id)
    {
        bool isNewest = false;
        return HunterEquipsModel::getInstance()->GetHunterEquips(isNewest).at(id);
    }
    static unsigned crystals() { return HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal)->quantity; }
    static const Dto::HunterDto& hunter() { return HunterModel::getInstance()->GetHunter(); }

    // The last match counts. No match or a node without text gives an empty string, on which
    // std::stoul would throw in the tests that read a price.
    static std::string text(const std::string& path)
    {
        const auto found = drive::findByPath(path);
        auto* label = found.empty() ? nullptr : dynamic_cast<engine::Text*>(found.back());
        return label ? label->getString() : "";
    }

    /// Taps the cell of that piece in the selection grid.
    void choose(unsigned id)
    {
        // The assertions here leave only this helper, as GoogleTest's fatal checks do, so the test
        // goes on after a failed choice.
        const auto found = drive::findByPath("RepairEquipSelectionScene");
        auto* screen = found.empty() ? nullptr : dynamic_cast<RepairEquipSelectionScene*>(found.back());
        ASSERT_NE(screen, nullptr);
        const auto& shown = screen->getViewModel().sortedItems;
        const auto cell =
            std::ranges::find_if(shown, [id](const auto& item) { return item.second->hunterEquipId == id; });
        ASSERT_NE(cell, shown.end());
        // The place comes from the sorted items, the order the grid shows, not from the order of
        // the owned table.
        const auto place = unsigned(cell - shown.begin());
        // Four rows of six can be tapped without scrolling; the position worked out below is wrong
        // for a scrolled grid.
        ASSERT_LT(place, 24u) << "below the first screen of the grid";
        // Place 8 is column 2 of row 1: 60 + 208 = 268 across and 913 - 108 = 805 up.
        play("tap-at " + std::to_string(60 + 104 * (place % 6)) + " " + std::to_string(913 - 108 * (place / 6)));
    }

    /// An owned piece that is neither worn nor at its level cap.
    unsigned idlePiece() const
    {
        const auto& worn = hunter().hunter_equips;
        // A piece can be worn in the main set or in the sub set, so both have to be ruled out.
        const auto main = EquipLogic::createMainHunterEquipIdSet(worn);
        const auto sub = EquipLogic::createSubHunterEquipIdSet(worn);
        bool isNewest = false;
        for (const auto& [id, owned] : HunterEquipsModel::getInstance()->GetHunterEquips(isNewest))
            if (owned.state != 0 && !main.contains(id) && !sub.contains(id) && owned.level < 5)
                return id;
        // No such piece gives 0, which the tests refuse before going on.
        return 0;
    }
};

TEST_F(Training, RowsKeepTheSlotOfTheirRecordAndSkipPiecesThatAreGone)
{
    const unsigned id = idlePiece();
    ASSERT_NE(id, 0u);
    // Three records: a piece that is not owned, a real one and an empty slot.
    const std::vector<Dto::HunterRepairDto> slots{
        {.slot_no = 1, .hunter_equip_id = 999999}, // not owned: no row
        {.slot_no = 2, .hunter_equip_id = id, .end_at = 100},
        {.slot_no = 3},
    };
    const auto rows = ViewModel::RepairListViewModel::makeRows(slots, hunter());
    // Stops before the first two rows are read if they are not there; the exact count follows
    // below.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].state, View::RepairListItemView::Training);
    // The first row shows slot 2, because the number comes from the record and not from the row's
    // position.
    EXPECT_EQ(rows[0].slotNo, 2u);
    EXPECT_EQ(rows[0].levelText, std::to_string(piece(id).level));
    // One training is worth one level.
    EXPECT_EQ(rows[0].nextLevelText, std::to_string(piece(id).level + 1));
    EXPECT_EQ(rows[1].state, View::RepairListItemView::Vacancy);
    EXPECT_EQ(rows[1].slotNo, 3u);
    // Slots may still be bought, so the extension row follows, naming the slot it would add.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].state, View::RepairListItemView::Extension);
    // The number follows from the slots the hunter has, not from the three records passed in.
    EXPECT_EQ(rows[2].slotNo, unsigned(hunter().max_autoupgrades + 1));
}

TEST_F(Training, APieceTrainsIsFinishedForCrystalsAndGainsALevel)
{
    const unsigned id = idlePiece();
    ASSERT_NE(id, 0u);
    // Level and crystals are noted before the training, as both are compared once it is finished.
    const auto level = piece(id).level;
    const unsigned before = crystals();
    open();
    // The first row has to be a vacant slot for this tap to open the selection.
    play("frames 30\n"
         "shot training-slots.png\n"
         "tap RepairListItemView[0]/frame_repair_vacancy\n"
         "wait-scene RepairEquipSelectionScene\n"
         "wait-node BaseEquipItemView");
    choose(id);
    EXPECT_EQ(text("@repairLevelAfter_text"), std::to_string(level + 1));
    // The selection writes its time with full-width colons and the slot row with plain ones, so
    // the two zero texts are not interchangeable.
    EXPECT_NE(text("@repairTime_text"), "00：00：00");
    play("frames 30\n"
         "shot training-choice.png\n"
         "tap +decide_repair_select\n"
         "wait-scene EquipRepairScene\n"
         "wait-node frame_repair/time_left");
    // The scene can be back before the client's piece is marked as in training, so the mark is
    // awaited.
    ASSERT_TRUE(runUntil([&] { return EquipLogic::isRepairing(piece(id)); }));
    const std::string left = text("frame_repair/time_left");
    EXPECT_NE(left, "00:00:00");

    // While time is left, a tap on the row opens the dialog for finishing early.
    play("tap frame_repair\n"
         "wait-node RepairShortcutDialogView\n"
         "shot training-shortcut.png");
    // The price is read while the dialog is open, as OK spends it and closes the dialog.
    const unsigned cost = std::stoul(text("RepairShortcutDialogView/consumption"));
    EXPECT_GE(cost, 1u);
    play("tap RepairShortcutDialogView/button_ok");
    // The level rises when the client takes in the answer. The training mark and the crystals are
    // compared only after that.
    ASSERT_TRUE(runUntil([&] { return piece(id).level == level + 1; }));
    EXPECT_FALSE(EquipLogic::isRepairing(piece(id)));
    EXPECT_EQ(crystals(), before - cost);
    // The slot is read again and is vacant.
    play("wait-no-node frame_repair/time_left");
}

TEST_F(Training, AShortcutWhoseAnswerWasLostIsRetriedAsThePricePaidInALaterHour)
{
    // A piece whose training has an hour and a minute left: two crystals, until the device's clock passes the hour.
    server().edit([](server::api::World& world) {
        // The training is written straight into the server's world before the scene opens, so its
        // end can be set to the second.
        server::api::Player& hunter = world.player(context().hunterId);
        Dto::HunterEquipDto piece = hunter.addEquip(1);
        // The second flag marks the piece as in training. The row is a local copy, so it counts
        // only once saveEquip has written it back.
        piece.state = server::api::stateOf(false, true);
        hunter.saveEquip(piece);
        // Slot 1 ends 3660 seconds from now. A started hour costs a whole crystal: 61 minutes make
        // two, while less than 60 would make one.
        world.store.put(Trainings, hunter.id(), 1,
                        {hunter.id(), 1, *piece.id, world.now + 60 * 60 + 60, world.now, world.now});
    });
    const unsigned before = crystals();
    open();
    play("wait-node frame_repair/time_left\ntap frame_repair\nwait-node RepairShortcutDialogView");
    ASSERT_EQ(text("RepairShortcutDialogView/consumption"), "2");
    // The shortcut is carried out and only its answer is lost.
    server().addFault({.path = "/shortcut", .served = true});
    play("tap RepairShortcutDialogView/button_ok\nwait-text 通信エラー");
    // Moves the clock between loss and retry: 61 minutes become 59, and a price worked out anew
    // would now be one crystal.
    engine::setClock(engine::now() + std::chrono::minutes(2));
    play("tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 10\n"
         "expect-no-node SimpleDialogLayer");
    // The shortcut was made once, and the retry was given the answer of the first request again.
    EXPECT_EQ(server().carriedOut(EndpointId::HuntersAutoupgradesShortcut), 1u);
    EXPECT_EQ(server().answeredAgain(EndpointId::HuntersAutoupgradesShortcut), 1u);
    // Two crystals are gone, the price agreed at first, not one for the later hour and not three
    // for both.
    EXPECT_TRUE(runUntil([&] { return crystals() == before - 2; }));
}

TEST_F(Training, ASlotIsBoughtForTheNextExtensionsPrice)
{
    // Both are copied before the purchase changes them.
    const unsigned slots = hunter().max_autoupgrades, before = crystals();
    open();
    play("tap frame_repair_extension\n"
         "wait-node ExtendDialogView\n"
         "shot training-extend.png");
    const unsigned price = std::stoul(text("ExtendDialogView/consumption"));
    play("tap ExtendDialogView/button_ok");
    // The slot count tells that the purchase went through; the crystals are compared after it.
    ASSERT_TRUE(runUntil([&] { return hunter().max_autoupgrades == slots + 1; }));
    EXPECT_EQ(crystals(), before - price);
    // Rows count from zero, so with three slots before, the new vacant one is row 3.
    play("wait-node RepairListItemView[" + std::to_string(slots) + "]/frame_repair_vacancy");
}

TEST_F(Training, TheWornWeaponIsRefusedAndWornArmourAsksFirst)
{
    // An empty place in the equipment gives 0, which the assertions below turn into a failure.
    const unsigned weapon = hunter().hunter_equips.weapon.id.value_or(0);
    const unsigned armour = hunter().hunter_equips.body.id.value_or(0);
    ASSERT_NE(weapon, 0u);
    ASSERT_NE(armour, 0u);
    open();
    play("tap RepairListItemView[0]/frame_repair_vacancy\n"
         "wait-node BaseEquipItemView");
    choose(weapon);
    // The weapon gets a message with nothing to agree to: OK closes it and the selection stays
    // open.
    play("tap +decide_repair_select\n"
         "wait-text 武器を鍛錬するためには装備を変更する必要があります。\n"
         "frames 30\n"
         "shot training-weapon.png\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer");
    EXPECT_FALSE(EquipLogic::isRepairing(piece(weapon)));

    // The selection is still shown, so another piece can be chosen without going back.
    choose(armour);
    // Cancel leaves the armour where it was and starts nothing.
    play("tap +decide_repair_select\n"
         "wait-text 装備を外して鍛錬を開始します。\n"
         "shot training-armour.png\n"
         "tap SimpleDialogLayer/BtnCancel\n"
         "wait-no-text 装備を外して鍛錬を開始します。");
    EXPECT_EQ(hunter().hunter_equips.body.id.value_or(0), armour);
    // Decides again without a new tap in the grid, so the choice has to outlast the cancelled
    // question.
    play("tap +decide_repair_select\n"
         "wait-text 装備を外して鍛錬を開始します。\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-scene EquipRepairScene");
    // Agreeing does two things: the armour goes into training and leaves the worn set.
    ASSERT_TRUE(runUntil([&] { return EquipLogic::isRepairing(piece(armour)); }));
    EXPECT_NE(hunter().hunter_equips.body.id.value_or(0), armour);
}

TEST_F(Training, ArmourTakenOffWhoseAnswerWasLostIsShownTakenOffOnceGivenUpAndTrainedOnceRetried)
{
    const unsigned armour = hunter().hunter_equips.body.id.value_or(0);
    ASSERT_NE(armour, 0u);
    open();
    play("tap RepairListItemView[0]/frame_repair_vacancy\nwait-node BaseEquipItemView");
    choose(armour);
    // Both halves of the test use this script. It arms the loss anew each time, just before the
    // tap that leads to the take-off.
    const std::string takeOff =
        "server lose /equips/update\ntap +decide_repair_select\n"
        "wait-text 装備を外して鍛錬を開始します。\ntap SimpleDialogLayer/BtnOk\nwait-text 通信エラー\n";
    // Given up, the training has not begun: the selection stays, with the armour taken off.
    play(takeOff + "tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\n"
                   "frames 10\nexpect-scene RepairEquipSelectionScene");
    // The client shows the armour as off although the answer was lost, so it has caught up with
    // what the server did.
    EXPECT_NE(hunter().hunter_equips.body.id.value_or(0), armour) << "the server took it off";
    EXPECT_FALSE(EquipLogic::isRepairing(piece(armour)));

    // Retried, the very same take-off is answered, and the training follows.
    const unsigned worn = hunter().hunter_equips.head.id.value_or(0);
    ASSERT_NE(worn, 0u);
    choose(worn);
    play(takeOff + "tap SimpleDialogLayer/BtnOk\nwait-scene EquipRepairScene\nwait-node frame_repair/time_left");
    EXPECT_TRUE(runUntil([&] { return EquipLogic::isRepairing(piece(worn)); }));
    // One take-off for the body and one for the head. The retry reached a request already carried
    // out and did not make a third.
    EXPECT_EQ(server().carriedOut(EndpointId::HuntersEquipsUpdate), 2u);
}

TEST_F(Training, ADeletedPieceIsNotOfferedForTraining)
{
    const unsigned id = idlePiece();
    ASSERT_NE(id, 0u);
    bool isNewest = false;
    // This is a copy, so marking the piece as deleted below does not touch the client's model.
    auto owned = HunterEquipsModel::getInstance()->GetHunterEquips(isNewest);
    const auto offered = [&] {
        const auto items = ViewModel::RepairEquipSelectionViewModel::makeItems(owned, 1, {}, {});
        return std::ranges::any_of(items, [id](const auto& item) { return item.hunterEquipId == id; });
    };
    // Shows first that the piece is offered as it is, so the refusal below can only come from its
    // state.
    EXPECT_TRUE(offered());
    owned.at(id).state = 0;
    EXPECT_FALSE(offered());
}

TEST_F(Training, ARowWhoseEndHasPassedCollectsInsteadOfOfferingTheShortcut)
{
    // The row is shown by itself, without its scene, and the counters stand in for what the scene
    // would do.
    auto* row = showNode(View::RepairListItemView::create());
    const unsigned id = idlePiece();
    int shortcuts = 0, completes = 0;
    row->repairPressCallback = [&](auto*) { ++shortcuts; };
    row->completePressCallback = [&](auto*) { ++completes; };
    const uint32_t now = context().currentServerTime();
    // The end lies two seconds ahead of the server's time, which leaves room for one tap before it
    // passes.
    row->updateView({.hunterEquipId = id, .endAt = now + 2, .state = View::RepairListItemView::Training});
    EXPECT_FALSE(row->isComplete());
    // The same tap on the same node is made before and after the end; only the callback it reaches
    // differs.
    play("tap frame_repair");
    EXPECT_EQ(shortcuts, 1);
    // The countdown turns the row by itself once the end is reached.
    ASSERT_TRUE(runUntil([&] { return row->isComplete(); }));
    play("expect-node frame_repair/repair_complete\n"
         "expect-no-node frame_repair/time_left\n"
         "tap frame_repair");
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(shortcuts, 1);
}

/// The training's start or the take-off that comes before it, failed once: given up, neither is made and the choice
/// stays; retried, the very same request is sent once more, and the training begins in the slot that was chosen.
TEST_F(Training, AFailedStartOrTakeOffIsSentAgainAsItWasByItsRetryAndItsGiveUpLeavesNothingHalfDone)
{
    const unsigned idle = idlePiece(), armour = hunter().hunter_equips.body.id.value_or(0);
    ASSERT_NE(idle, 0u);
    ASSERT_NE(armour, 0u);
    const std::string hunterPath = "/hunters/" + std::to_string(context().hunterId);
    // Each case names the request that fails and the script that leads to it. An idle piece goes
    // straight to the start, while worn armour has to confirm its take-off first, so only that one
    // has a confirm step.
    const struct {
        const char* name;
        unsigned piece;
        std::string path, confirm;
    } cases[] = {
        {"the start", idle, hunterPath + "/autoupgrades/1/start", ""},
        {"the take-off", armour, hunterPath + "/equips/update",
         "wait-text 装備を外して鍛錬を開始します。\ntap SimpleDialogLayer/BtnOk\n"},
    };
    // Asks the server's world, not the client, so it tells what was really done when an answer
    // failed.
    const auto worn = [&](unsigned id) {
        bool found = false;
        server().look([&](server::api::World& world) {
            found = EquipLogic::createMainHunterEquipIdSet(world.player(context().hunterId).hunter.hunter_equips)
                        .contains(id);
        });
        return found;
    };
    const auto training = [&](unsigned id) {
        bool found = false;
        server().look([&](server::api::World& world) {
            found = EquipLogic::isRepairing(world.player(context().hunterId).equip(id));
        });
        return found;
    };
    for (const auto& request : cases) {
        // Adds the name of the case to failure messages, as both cases run through the same lines.
        SCOPED_TRACE(request.name);
        // False for the idle piece and true for the armour; giving up has to leave either as it
        // was.
        const bool wasWorn = worn(request.piece);
        // Opens the scenes afresh and goes as far as the error dialog, leaving the reply to it to
        // the caller.
        const auto fail = [&] {
            open();
            play("tap RepairListItemView[0]/frame_repair_vacancy\nwait-node BaseEquipItemView");
            choose(request.piece);
            // Set up after the choice and before the tap that sends. The record goes on growing
            // after this lambda returns, so a retry shows up in it.
            const auto sent = support::failOnceAndRecord(server(), request.path);
            play("tap +decide_repair_select\n" + request.confirm + "wait-text 通信エラー\nframes 10");
            return sent;
        };

        const auto abandoned = fail();
        play("tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\n"
             "frames 10\nexpect-scene RepairEquipSelectionScene\nexpect-no-node SimpleDialogLayer");
        EXPECT_EQ(abandoned->size(), 1u) << "given up, nothing is sent again";
        EXPECT_FALSE(training(request.piece));
        EXPECT_EQ(worn(request.piece), wasWorn);
        // Nothing of the first failure may remain, as the next one arms the same path with its own
        // record.
        server().clearFaults();

        const auto sent = fail();
        play("tap SimpleDialogLayer/BtnOk\nwait-scene EquipRepairScene\nwait-node "
             "RepairListItemView[0]/frame_repair/time_left\n"
             "wait-no-node ShortLoadingLayer");
        EXPECT_TRUE(training(request.piece));
        // True of both pieces now: the idle one was not worn to begin with, and the armour was
        // taken off before its training.
        EXPECT_FALSE(worn(request.piece));
        EXPECT_TRUE(runUntil([&] { return EquipLogic::isRepairing(piece(request.piece)); }));
        // Fatal, because the next line reads the second entry.
        ASSERT_EQ(sent->size(), 2u) << "the retry sends it once more";
        EXPECT_EQ(sent->at(1), sent->at(0)) << "the very same request";
        server().clearFaults();
        // The next case trains in the first slot too.
        server().edit([&](server::api::World& world) {
            // Undoes the training on the server: the row of slot 1 goes, and so does the mark on
            // the piece. Without this the next case would find no vacant first row to tap, and its
            // path would name a slot in use.
            server::api::Player& hunter = world.player(context().hunterId);
            world.store.erase(Trainings, hunter.id(), 1);
            Dto::HunterEquipDto trained = hunter.equip(request.piece);
            // Neither flag is set, so the piece is back to an ordinary one; the copy is then saved
            // into the world.
            trained.state = server::api::stateOf(false, false);
            hunter.saveEquip(trained);
        });
    }
}

} // namespace
} // namespace QVN
