/*
 * Drives the equipment set, sub equipment and skill detail dialogs through a running game against
 * a test server, and calls their static rules directly where no screen is needed. A test opens a
 * scene with callbacks that store the hunter handed back, plays a script of taps and waits, then
 * compares the dialog's state with what the server holds. Edits made on the server reach the
 * device only with an answered request, so tests send a ping after an edit when the device has to
 * know of it. The parameterised part at the end runs one failure scenario for several requests,
 * first given up and then retried, with the expectations held in a table.
 */
#include "game/features/equipment/EquipChangeScene.h"
#include "game/features/equipment/EquipChangeViewModel.h"
#include "game/features/equipment/sets/EquipMysetDialogScene.h"
#include "game/features/equipment/sets/EquipSetViews.h"
#include "game/features/equipment/sets/EquipSubDialogScene.h"
#include "game/features/equipment/sets/SkillDetailScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"
#include "server/api/Player.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/game/features/equipment/EquipmentTables.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using namespace Model;
using namespace EquipmentTables;
using Dto::EquipType;
using Dto::HunterDto;
using Dto::HunterEquipDto;

// Serves as both the gtest fixture and the game under test, so the script, server and frame
// helpers can be called unqualified in the test bodies. gtest constructs a new fixture for each
// test, so no test builds on another's changes.
struct EquipSets : testing::Test, support::Game {
    EquipSets()
    {
        // The tests read the hunter and the owned pieces as soon as their bodies start, so the
        // player has to be set up here, in the constructor.
        playAs();
        frames(10);
    }

    /// Changes the veteran on the server and lets the device learn of it, as an answer would.
    void change(const std::function<void(server::api::Player&)>& edit)
    {
        // The edit touches only the server's world. Until the ping below is answered, the device's
        // models still hold the old hunter.
        server().edit([&](server::api::World& world) { edit(world.player(context().hunterId)); });
        bool answered = false;
        API::PingRequest().send([&](bool, const Dto::ErrorCodeDto&) { answered = true; });
        // An ASSERT returns from this helper only, not from the calling test. After a timeout the
        // test is marked as failed but its body still runs on.
        ASSERT_TRUE(runUntil([&] { return answered; }));
    }

    /// The owned weapon that is not worn.
    static HunterEquipDto spareWeapon()
    {
        // The first match in the map's order is returned, so repeated calls give the same piece
        // until the owned or worn pieces change. A worn weapon is told by its id, and pieces that
        // the game does not show are passed over.
        const HunterDto hunter = HunterModel::getInstance()->GetHunter();
        for (const auto& [id, piece] : owned()) {
            if (piece.equip_type == EquipType::Weapon && piece.id != hunter.hunter_equips.weapon.id &&
                EquipLogic::isVisible(piece))
                return piece;
        }
        // The function returns a value, so gtest's ASSERT macros cannot be used in it. The
        // exception ends the test instead of letting it go on with an empty piece.
        throw std::runtime_error("no spare weapon");
    }
    // Returns the first node at the path as its concrete type. No match or a node of another type
    // throws, so a reference that comes back is usable, but only while that node lives: fetch it
    // again after reopening a dialog.
    template <class T>
    static T& find(const std::string& path)
    {
        return dynamic_cast<T&>(*drive::findByPath(path).at(0));
    }
};

// Works out the expected order independently from the totals and compares it with the automatic
// choice, then alters one condition at a time.
TEST_F(EquipSets, AutoFillTakesTheStrongestFreePiecesUpToTheLimit)
{
    // The hunter and the pieces are copies, so the new limit, the changed states and the added
    // twin stay inside this test and never reach the models.
    HunterDto hunter = HunterModel::getInstance()->GetHunter();
    hunter.max_subs = 3;
    HunterEquipMap pieces = owned();
    const auto ids = [](const std::vector<HunterEquipDto>& chosen) {
        std::vector<unsigned> out;
        for (const auto& piece : chosen)
            out.push_back(*piece.id);
        return out;
    };
    // Captures by reference, so each call chooses from the hunter and pieces as they are at that
    // moment, including the changes made further down.
    const auto chosen = [&] { return ids(EquipSubDialogScene::strongestSubs(hunter, pieces, equips(), rarities())); };

    // The total comes first in each pair and the id second, so sorting with greater puts the
    // strongest first and settles ties by the higher id. For example (500, 7), (300, 8), (500, 9)
    // becomes 9, 7, 8.
    std::vector<std::pair<int, unsigned>> free;
    for (const auto& [id, piece] : pieces) {
        // The slot pointer may be null, so it is tested before its id is compared. Only the very
        // piece being worn is left out; another piece of the same type remains a candidate.
        const HunterEquipDto* slot = hunter.hunter_equips.hunterEquipDtoByEquipType(piece.equip_type);
        if (EquipLogic::isVisible(piece) && !EquipLogic::isRepairing(piece) && !(slot && slot->id == piece.id))
            free.emplace_back(total(piece), id);
    }
    // Four candidates are the least that show the limit at work: three are taken and at least one
    // has to stay out.
    ASSERT_GE(free.size(), 4u);
    std::ranges::sort(free, std::greater());
    EXPECT_THAT(chosen(), testing::ElementsAre(free[0].second, free[1].second, free[2].second));
    // Checks the worn weapon without relying on the filter above, which would repeat its own
    // mistake in the expected list.
    EXPECT_THAT(chosen(), testing::Not(testing::Contains(*hunter.hunter_equips.weapon.id)));

    // In training or sold, the strongest gives way; of two equal pieces the higher id comes first.
    for (const uint32_t state :
         {HunterEquipDto::Repairing, HunterEquipDto::LockedAndRepairing, HunterEquipDto::Deleted}) {
        // The map is put back after each state, so each round weakens only the strongest piece and
        // the second strongest has to lead.
        HunterEquipMap kept = pieces;
        pieces[free[0].second].state = state;
        EXPECT_EQ(chosen()[0], free[1].second) << state;
        pieces = kept;
    }
    // The twin has the same total as the strongest piece and differs only in its id. With three
    // places it takes the first, and the piece that was third drops out.
    HunterEquipDto twin = pieces.at(free[0].second);
    twin.id = 999999;
    pieces[999999] = twin;
    EXPECT_THAT(chosen(), testing::ElementsAre(999999u, free[0].second, free[1].second));

    // Fewer candidates than places fill only as many.
    hunter.max_subs = 10;
    // With one piece on offer and ten places the result has one entry, so the list is not padded
    // with empty ones.
    EXPECT_EQ(EquipSubDialogScene::strongestSubs(hunter, {{*twin.id, twin}}, equips(), rarities()).size(), 1u);
}

// Follows one dialog from opening to closing. The hunter is edited only in the dialog's own copy,
// which the closing callback then receives.
TEST_F(EquipSets, TheSubDialogLocksSlotsBeyondTheLimitAndHandsBackItsCopy)
{
    HunterDto hunter = HunterModel::getInstance()->GetHunter();
    hunter.max_subs = 3;
    const HunterEquipDto spare = spareWeapon();
    // The spare sits between two entries without a piece. The dialog has to close the gap, moving
    // it from index 1 to cell 0.
    hunter.hunter_equips.subs = {HunterEquipDto(), spare, HunterEquipDto()};
    std::optional<HunterDto> handed;
    show(EquipSubDialogScene::createScene(hunter,
                                          [&](EquipSubDialogScene*, const HunterDto& edited) { handed = edited; }));
    play("wait-node EquipSubLayer");
    auto& dialog = find<EquipSubDialogScene>("EquipSubDialogScene");

    // The entries without a piece are gone; slot 0 holds the spare, 1 and 2 are free, the rest locked.
    const auto& items = dialog.getViewParam().items;
    ASSERT_EQ(items.size(), EquipSubDialogScene::SlotCount);
    EXPECT_EQ(items[0].hunterEquipId, *spare.id);
    EXPECT_TRUE(items[0].onPress && items[0].onHold);
    // A free cell can be pressed to choose a piece, but holding it does nothing because it has no
    // piece to show.
    EXPECT_TRUE(items[1].showAddMark && items[1].onPress && !items[1].onHold);
    // Indices count from zero, so with a limit of 3 the cells 0 to 2 are open and 3 is the first
    // locked one.
    EXPECT_TRUE(items[3].slotLocked && !items[3].onPress && !items[3].onHold);
    // The count is of real pieces: three entries were passed in, but only one of them held a
    // piece.
    EXPECT_EQ(dialog.getViewParam().currentText, "1");
    EXPECT_EQ(dialog.getViewParam().maxText, "3");

    // Auto fill asks first; removing all then empties the list, and closing hands over the copy.
    play("tap +button_auto\nwait-text 総合力の高い装備を自動で装備します。\ntap SimpleDialogLayer/BtnOk\nwait-no-node "
         "SimpleDialogLayer");
    EXPECT_EQ(dialog.getHunterDto().hunter_equips.subs.size(), 3u);
    // Cancelling is tried before confirming, while the list is full, so an unwanted removal would
    // show as a count other than 3.
    play("tap +button_remove_all\nwait-text サブ装備を全て外します。\ntap SimpleDialogLayer/BtnCancel\nwait-no-node "
         "SimpleDialogLayer");
    EXPECT_EQ(dialog.getHunterDto().hunter_equips.subs.size(), 3u);
    play("tap +button_remove_all\ntap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\ntap +button_close");
    // Checked with ASSERT because the next line dereferences the optional, which is empty if
    // closing never called back.
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->hunter_equips.subs.empty());
}

// Visits the change list twice from the same free slot, first going back without a choice and then
// taking a piece.
TEST_F(EquipSets, AFreeSlotTakesAPieceFromTheChangeListAndGivingUpLeavesNoEmptyEntry)
{
    HunterDto hunter = HunterModel::getInstance()->GetHunter();
    // With no sub equipment at all, the first cell is free, so tapping it opens the change list
    // for a new entry.
    hunter.hunter_equips.subs.clear();
    show(EquipSubDialogScene::createScene(hunter, EquipSubDialogScene::Closed()));
    play("wait-node EquipSubLayer\ntap ItemView[0]\nwait-scene EquipChangeScene\ntap SecondHeaderView/Back\n"
         "wait-no-node EquipChangeScene");
    // The reference is used again after the second visit, so it relies on the dialog staying alive
    // while the change screen is open.
    auto& dialog = find<EquipSubDialogScene>("EquipSubDialogScene");
    EXPECT_TRUE(dialog.getHunterDto().hunter_equips.subs.empty());

    play("tap ItemView[0]\nwait-scene EquipChangeScene\nwait-node EquipChangeLayerItemView");
    // The list also holds an entry for taking a piece off and may hold disabled ones, neither of
    // which would fill the slot. If entry 0 takes off and entry 1 is disabled, the search stops at
    // 2 and the script taps EquipChangeLayerItemView[2].
    const auto& offered = find<EquipChangeScene>("EquipChangeScene").getViewModel()->getViewParam().items;
    const auto free =
        std::ranges::find_if(offered, [](const auto& item) { return item.enabled && !item.thumbnail.takeoff; });
    // Without this check a list with nothing to choose would give an index one past the end, and
    // the script would tap a cell that does not exist.
    ASSERT_NE(free, offered.end());
    play("tap EquipChangeLayerItemView[" + std::to_string(free - offered.begin()) + "]\nwait-no-node EquipChangeScene");
    ASSERT_EQ(dialog.getHunterDto().hunter_equips.subs.size(), 1u);
    EXPECT_TRUE(dialog.getHunterDto().hunter_equips.subs[0].exists());
}

// Covers each answer of the check without opening a dialog, using sets built by hand.
TEST_F(EquipSets, ASetMayBeWornOnlyWithAWeaponThatIsThereAndNotInTraining)
{
    // The prefix records which of the two callbacks ran, so a right text through the wrong one
    // still fails. The result is read as soon as the call returns, so the check has to answer
    // before returning; an empty string means that it called neither.
    const auto answer = [](const Dto::DeckDto& deck) {
        std::string said;
        EquipMysetDialogScene::checkAbleToEquip(
            deck, "セットA", [&](const std::string& yes) { said = "yes:" + yes; },
            [&](const std::string& no) { said = "no:" + no; });
        return said;
    };
    const HunterEquipDto piece{.id = 5, .state = HunterEquipDto::Normal};
    // The weapon gets id 5 and the head id 6, so they count as two different pieces. Without a
    // weapon its entry stays at the default and the weapon state passed in is ignored.
    const auto with = [&](uint32_t weapon, uint32_t head, bool hasWeapon = true) {
        Dto::DeckDto deck{.name = "セットA"};
        if (hasWeapon) {
            deck.equips.weapon = piece;
            deck.equips.weapon.state = weapon;
        }
        deck.equips.head = piece;
        deck.equips.head.id = 6;
        deck.equips.head.state = head;
        return deck;
    };
    using State = HunterEquipDto;
    EXPECT_EQ(answer(with(State::Deleted, State::Normal)),
              "no:登録されている武器が存在しないため、セットAは装備することができません。");
    // The 0 is only a placeholder, since no weapon is put into this set. An entry that was never
    // filled gets another message than a weapon that was sold.
    EXPECT_EQ(answer(with(0, State::Normal, false)),
              "no:武器が登録されていないため、セットAは装備することができません。");
    EXPECT_EQ(answer(with(State::Normal, State::Deleted)),
              "no:登録されている装備が存在しないため、セットAは装備することができません。");
    // Both locked and in training, the weapon still counts as in training and blocks the set.
    EXPECT_EQ(answer(with(State::LockedAndRepairing, State::Normal)),
              "no:登録されている武器が現在鍛錬中のため、セットAは装備することができません。");
    // A lock alone does not block the weapon. A head piece in training does not refuse the set
    // either; it only adds a note to the question.
    EXPECT_EQ(answer(with(State::Locked, State::Repairing)),
              "yes:セットAに登録されている装備をハンターに装備します。よろしいですか？\n※鍛錬中の装備が含まれます。"
              "鍛錬中の装備は装備されません。");
    EXPECT_EQ(answer(with(State::Normal, State::Normal)),
              "yes:セットAに登録されている装備をハンターに装備します。\nよろしいですか？");
}

// Registers two sets, sells their shared weapon and opens the dialog again. The resets are then
// checked on the device and on the server.
TEST_F(EquipSets, ASetWhoseWeaponWasSoldIsResetOnOpeningAndAnEmptySetCannotBeWorn)
{
    // This copy keeps the id of the first weapon, which is needed after the hunter has changed
    // weapons. It is also the hunter passed in on both openings.
    const HunterDto before = HunterModel::getInstance()->GetHunter();
    std::optional<HunterDto> loaded;
    const auto open = [&] {
        show(EquipMysetDialogScene::createScene(
            before, [&](EquipMysetDialogScene*, const HunterDto& worn) { loaded = worn; },
            EquipMysetDialogScene::Report(), EquipMysetDialogScene::Report()));
    };
    open();
    play("wait-node EquipMysetItemView\nwait-text マイセット1");
    // A pointer rather than a reference, because it has to be aimed at the new dialog once the set
    // dialog is opened a second time.
    auto* dialog = &find<EquipMysetDialogScene>("EquipMysetDialogScene");
    ASSERT_EQ(dialog->getViewParam().size(), 10u);
    EXPECT_FALSE(dialog->getViewParam()[0].equipEnabled);

    // Register the worn set into the first two, then wear another weapon and sell the registered one.
    play("tap EquipMysetItemView[0]/+register_button\nwait-text "
         "ハンターの現在の装備・サブ装備でマイセット1を上書きします。\n"
         "tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\n"
         "tap EquipMysetItemView[1]/+register_button\ntap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer");
    EXPECT_TRUE(dialog->getViewParam()[0].equipEnabled);
    EXPECT_EQ(dialog->getHunterDecks().decks[0].equips.weapon.id, before.hunter_equips.weapon.id);
    const HunterEquipDto spare = spareWeapon();
    change([&](server::api::Player& player) {
        // The spare is put on before the old weapon is consumed, so the hunter is never left
        // wearing a piece that is gone.
        player.hunter.hunter_equips.weapon = player.equip(*spare.id);
        player.consumeEquip(*before.hunter_equips.weapon.id);
    });

    // Reopened, a notice comes for each in set order, and both are reset on the server.
    open();
    play("wait-text マイセット1に登録されている武器が存在しません。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-text マイセット2に登録されている武器が存在しません。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer\nwait-node EquipMysetItemView");
    dialog = &find<EquipMysetDialogScene>("EquipMysetDialogScene");
    // The wait is on the second set, whose notice was confirmed last. Both are then checked
    // together.
    ASSERT_TRUE(runUntil([&] { return !dialog->getHunterDecks().decks[1].equips.weapon.exists(); }));
    EXPECT_FALSE(dialog->getViewParam()[0].equipEnabled || dialog->getViewParam()[1].equipEnabled);
    server().edit([&](server::api::World& world) {
        const auto& decks =
            world.store.get(server::api::table::HunterDecks, context().hunterId, context().hunterId).decks;
        EXPECT_FALSE(decks[0].equips.weapon.exists() || decks[1].equips.weapon.exists());
    });

    // The grey button asks nothing.
    play("tap EquipMysetItemView[0]/+equip_button\nframes 10\nexpect-no-node SimpleDialogLayer");
    // The load callback never ran, so the tap on the disabled button did not wear the empty set
    // silently.
    EXPECT_FALSE(loaded);
}

// Takes the ordinary way of wearing a set, with one failed attempt in the middle that is retried.
TEST_F(EquipSets, ASavedSetIsWornThroughItsConfirmationAndItsRetry)
{
    const HunterDto before = HunterModel::getInstance()->GetHunter();
    std::optional<HunterDto> loaded;
    show(EquipMysetDialogScene::createScene(
        before, [&](EquipMysetDialogScene*, const HunterDto& worn) { loaded = worn; }, EquipMysetDialogScene::Report(),
        EquipMysetDialogScene::Report()));
    play("wait-node EquipMysetItemView\ntap EquipMysetItemView[0]/+register_button\ntap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer");
    const HunterEquipDto spare = spareWeapon();
    // The hunter has to wear something else than the set does, or the load would change nothing
    // and the last check would pass without it.
    change([&](server::api::Player& player) { player.hunter.hunter_equips.weapon = player.equip(*spare.id); });

    // The server goes down before the confirmation, so the load fails and a second dialog appears.
    // It is back up before that dialog's OK sends the request again.
    play("server down\ntap EquipMysetItemView[0]/+equip_button\n"
         "wait-text マイセット1に登録されている装備をハンターに装備します。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-node SimpleDialogLayer\nserver up\ntap SimpleDialogLayer/BtnOk");
    ASSERT_TRUE(runUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded->hunter_equips.weapon.id, before.hunter_equips.weapon.id);
}

// Here the load is carried out but its answer does not arrive. Giving up must therefore not fall
// back on the hunter that the dialog was opened with.
TEST_F(EquipSets, ALoadWhoseAnswerWasLostAndThatIsGivenUpHandsBackTheHunterThatTheServerHas)
{
    const HunterDto before = HunterModel::getInstance()->GetHunter();
    using Report = EquipMysetDialogScene::Report;
    std::optional<HunterDto> closed;
    // Passed as the last callback, it runs when the dialog is closed with its button. The first
    // one, used later in this test, reports a load.
    const Report report = [&](EquipMysetDialogScene*, const HunterDto& hunter) { closed = hunter; };
    show(EquipMysetDialogScene::createScene(before, Report(), Report(), report));
    play("wait-node EquipMysetItemView\ntap EquipMysetItemView[0]/+register_button\ntap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer");
    const HunterEquipDto spare = spareWeapon();
    change([&](server::api::Player& player) { player.hunter.hunter_equips.weapon = player.equip(*spare.id); });
    // The answered ping alone is not taken as proof that the model has changed. The dialog has to
    // be opened with the spare on, so the test waits until the model says so.
    ASSERT_TRUE(runUntil([&] { return HunterModel::getInstance()->GetHunter().hunter_equips.weapon.id == spare.id; }));
    const HunterDto changed = HunterModel::getInstance()->GetHunter();

    show(EquipMysetDialogScene::createScene(changed, Report(), Report(), report));
    // Losing the answer differs from a server that is down, since the load still takes effect. The
    // dialog is opened with the spare and closed after the give-up, yet it has to report the
    // registered weapon.
    play("wait-node EquipMysetItemView\nserver lose /decks/1/load\ntap EquipMysetItemView[0]/+equip_button\n"
         "wait-text マイセット1に登録されている装備をハンターに装備します。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-text 通信エラー\nframes 10\nshot equip-set-load-failed.png\ntap SimpleDialogLayer/BtnCancel\n"
         "wait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 10\nshot equip-set-load-given-up.png\n"
         "tap +button_close");
    ASSERT_TRUE(runUntil([&] { return closed.has_value(); }));
    EXPECT_EQ(closed->hunter_equips.weapon.id, before.hunter_equips.weapon.id) << "the set was loaded";
    // One execution shows that the load reached the server and that giving up did not send it a
    // second time.
    EXPECT_EQ(server().carriedOut(EndpointId::HuntersDecksLoad), 1u);

    // Loaded as the server has it, the give-up hands the hunter back as a load does, where the screen that opened
    // the dialog closes it.
    change([&](server::api::Player& player) { player.hunter.hunter_equips.weapon = player.equip(*spare.id); });
    // The first load left the registered weapon on, so the spare has to be back before a second
    // load can be seen to change anything.
    ASSERT_TRUE(runUntil([&] { return HunterModel::getInstance()->GetHunter().hunter_equips.weapon.id == spare.id; }));
    std::optional<HunterDto> loaded;
    const Report load = [&](EquipMysetDialogScene*, const HunterDto& hunter) { loaded = hunter; };
    show(EquipMysetDialogScene::createScene(HunterModel::getInstance()->GetHunter(), load, Report(), report));
    // No close button is tapped this time: the load callback has to run from the give-up itself.
    play("wait-node EquipMysetItemView\nserver lose /decks/1/load\ntap EquipMysetItemView[0]/+equip_button\n"
         "wait-text マイセット1に登録されている装備をハンターに装備します。\ntap SimpleDialogLayer/BtnOk\n"
         "wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel\n"
         "wait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer");
    ASSERT_TRUE(runUntil([&] { return loaded.has_value(); }));
    EXPECT_EQ(loaded->hunter_equips.weapon.id, before.hunter_equips.weapon.id);
    // The count runs over the whole test, so the second lost load brings it from 1 to 2.
    EXPECT_EQ(server().carriedOut(EndpointId::HuntersDecksLoad), 2u);
}

// Compares the passive list with skills looked up piece by piece, then checks a set without
// pieces, and last the dialog itself after a change of weapon.
TEST_F(EquipSets, TheSkillDetailListsTheSkillsInItsOrderAndReadsTheHunterAfterAChange)
{
    bool isNewest = false;
    const SkillMap& skills = SkillsModel::getInstance()->GetSkills(isNewest);
    const HunterDto hunter = HunterModel::getInstance()->GetHunter();
    using Type = SkillDetailScene::SkillDetailType;
    const auto names = [&](Type type, const Dto::EquipsListDto& set) {
        std::vector<std::string> out;
        for (const auto& item : SkillDetailScene::createParam(type, set, equips(), skills).items)
            out.push_back(item.title);
        return out;
    };
    // Gives nothing for a piece without a skill, so callers test the result before reading the
    // name in its first half.
    const auto skillOf = [&](EquipType type) {
        return HunterFormulaHelper::calcSkillNameAndStoryByHunterEquip(
            *hunter.hunter_equips.hunterEquipDtoByEquipType(type), equips(), skills);
    };
    std::vector<std::string> passive;
    // This order is part of the expectation. A piece without a skill leaves no gap: if only head
    // and feet have one, the list is head, feet.
    for (const EquipType type :
         {EquipType::Head, EquipType::Back, EquipType::Body, EquipType::Feet, EquipType::Accessory})
        if (const auto skill = skillOf(type))
            passive.push_back(skill->first);
    // Two empty lists would also be equal, so at least one passive skill is needed for the
    // comparison to mean anything.
    ASSERT_FALSE(passive.empty());
    EXPECT_EQ(names(Type::Passive, hunter.hunter_equips), passive);
    EXPECT_EQ(SkillDetailScene::createParam(Type::Passive, hunter.hunter_equips, equips(), skills).title,
              "パッシブスキル");

    // The empty braces stand for a set with no pieces, which gives a message in place of items
    // while the title stays.
    const auto bare = SkillDetailScene::createParam(Type::Active, {}, equips(), skills);
    EXPECT_TRUE(bare.items.empty());
    EXPECT_EQ(bare.message, "スキルが発動していません");
    EXPECT_EQ(bare.title, "アクティブスキル");

    // After a change on the server the dialog shows the weapon now worn.
    HunterEquipDto skilled;
    // The loop does not stop at a match, so the last fitting weapon is used. It needs a skill of
    // its own, as the dialog would otherwise have no name to show.
    for (const auto& [id, piece] : owned()) {
        if (piece.equip_type == EquipType::Weapon && piece.id != hunter.hunter_equips.weapon.id &&
            HunterFormulaHelper::calcSkillNameAndStoryByHunterEquip(piece, equips(), skills))
            skilled = piece;
    }
    ASSERT_TRUE(skilled.exists());
    change([&](server::api::Player& player) { player.hunter.hunter_equips.weapon = player.equip(*skilled.id); });
    // The scene is given no hunter, only the type and a closing callback, so it has to read the
    // current one for itself.
    show(SkillDetailScene::createScene(Type::Active, SkillDetailScene::Closed()));
    // The value is there because the loop above kept only weapons with a skill.
    const auto expected = HunterFormulaHelper::calcSkillNameAndStoryByHunterEquip(skilled, equips(), skills).value();
    play("wait-text " + expected.first);
}

// Shows the bare view without the dialog around it, so that the functions of each cell can be set
// freely.
TEST_F(EquipSets, ASlotWithoutFunctionsTakesNoTouchAndTheLockedLookWins)
{
    auto* layer = showNode(View::EquipSubLayer::create());
    int presses = 0, holds = 0;
    View::EquipSubLayer::Param param;
    // The first cell is marked both free and locked and has no function, the second can only be
    // held and the third only pressed. One tap on each must therefore give one press and no hold.
    param.items = {{.showAddMark = true, .slotLocked = true},
                   {.showAddMark = true, .onHold = [&] { ++holds; }},
                   {.showAddMark = true, .onPress = [&] { ++presses; }}};
    layer->updateView(param);
    play("frames 2");
    const auto cells = drive::findByPath("ItemView");
    ASSERT_EQ(cells.size(), 3u);
    // Touches wherever the cells are: a cell that takes none lets them fall through.
    for (engine::Node* cell : cells) {
        const engine::Vec2 centre = drive::windowRectOf(*cell).center();
        play("tap-at " + std::to_string(int(centre.x)) + " " + std::to_string(int(centre.y)) + "\nframes 2");
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(holds, 0);
}

/// A request of the set dialog that fails, and what its retry and its give-up lead to. The dialog holds the worn set
/// in its first set, and the hunter wears another weapon now.
struct SetRequest {
    // Used as the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    std::string name;
    /// The request's path, where {h} stands for the hunter's id.
    std::string path;
    /// How often it has come once given up: a read comes again to show the server's.
    size_t sentWhenGivenUp = 1;
    /// Sends it from the dialog, or opens the dialog where that sends it.
    std::string send;
    /// The set's weapon is sold before the dialog opens.
    bool weaponSold = false;
    /// Changes the server while the failure's dialog is up, so that the dialog must show the retry's answer.
    std::function<void(struct SetRetries&)> meanwhile;
    /// Once retried: the dialog shows the second answer, or hands back the hunter that it made.
    std::function<void(struct SetRetries&)> answered;
    /// Once given up: nothing half done, the dialog shows the sets as the server has them and hands back nothing.
    std::function<void(struct SetRetries&)> givenUp;
};

// gtest finds this by argument lookup and prints the name in its messages. Without it a parameter
// would be shown as raw bytes.
void PrintTo(const SetRequest& request, std::ostream* out)
{
    *out << request.name;
}

// Brings the game to the state that each request starts from and keeps what the dialog's three
// callbacks report.
struct SetRetries : EquipSets, testing::WithParamInterface<SetRequest> {
    // Members are initialised after the base class and in this order, so the player is already set
    // up and the spare is picked while the first weapon is still worn. The constructor body
    // changes that weapon only later.
    HunterDto before = HunterModel::getInstance()->GetHunter();
    HunterEquipDto spare = spareWeapon();
    std::optional<HunterDto> loaded, registered, closed;

    SetRetries()
    {
        using Report = EquipMysetDialogScene::Report;
        // Nothing is reported from this first opening; it only serves to save the worn pieces as
        // set 1.
        show(EquipMysetDialogScene::createScene(before, Report(), Report(), Report()));
        play("wait-node EquipMysetItemView\ntap EquipMysetItemView[0]/+register_button\ntap SimpleDialogLayer/BtnOk\n"
             "wait-no-node SimpleDialogLayer");
        change([&](server::api::Player& player) {
            player.hunter.hunter_equips.weapon = player.equip(*spare.id);
            // gtest sets the parameter before it constructs the fixture, so it can be read here.
            // The sale comes after the spare is put on.
            if (GetParam().weaponSold)
                player.consumeEquip(*before.hunter_equips.weapon.id);
        });
        // EXPECT is used because ASSERT contains a return that a constructor does not allow.
        EXPECT_TRUE(
            runUntil([&] { return HunterModel::getInstance()->GetHunter().hunter_equips.weapon.id == spare.id; }));
    }
    // Clears the earlier reports first, so a result from the round that was given up cannot pass
    // for one of the retried round. The hunter is read anew because the server may have changed it
    // in between.
    void open()
    {
        loaded.reset();
        registered.reset();
        closed.reset();
        show(EquipMysetDialogScene::createScene(
            HunterModel::getInstance()->GetHunter(),
            [&](EquipMysetDialogScene*, const HunterDto& worn) { loaded = worn; },
            [&](EquipMysetDialogScene*, const HunterDto& worn) { registered = worn; },
            [&](EquipMysetDialogScene*, const HunterDto& worn) { closed = worn; }));
    }
    EquipMysetDialogScene& dialog() { return find<EquipMysetDialogScene>("EquipMysetDialogScene"); }
    // Reads the set as the server stores it, in contrast to the dialog's own copy, and copies it
    // out of the callback.
    Dto::DeckDto firstSet()
    {
        Dto::DeckDto set;
        server().look([&](server::api::World& world) {
            set = world.store.get(server::api::table::HunterDecks, context().hunterId, context().hunterId).decks[0];
        });
        return set;
    }
    // Asks the server and not the device, so it shows a load that took effect even when the device
    // was not told.
    std::optional<uint32_t> wornWeapon()
    {
        std::optional<uint32_t> worn;
        server().look(
            [&](server::api::World& world) { worn = world.player(context().hunterId).hunter.hunter_equips.weapon.id; });
        return worn;
    }
};

// Runs the same failure twice in one game: the first is given up, the second retried. The give-up
// has to leave a state from which the same request can be sent again.
TEST_P(SetRetries, AFailedRequestIsSentAgainAsItWasByItsRetryAndItsGiveUpLeavesNothingHalfDone)
{
    const SetRequest& request = GetParam();
    std::string path = request.path;
    // The placeholder is three characters long. For hunter 42, /hunters/{h}/decks/1/load becomes
    // /hunters/42/decks/1/load; a path without it is used as it is.
    if (const size_t hunter = path.find("{h}"); hunter != path.npos)
        path.replace(hunter, 3, std::to_string(context().hunterId));
    const auto fail = [&] {
        // Giving up can leave the set's weapon on when the load itself went through. The spare is
        // then put back, so both rounds start alike.
        if (wornWeapon() != spare.id)
            change([&](server::api::Player& player) { player.hunter.hunter_equips.weapon = player.equip(*spare.id); });
        open();
        // With the weapon sold, a notice comes up first. The script of that request waits for the
        // notice instead.
        if (!request.weaponSold)
            play("wait-node EquipMysetItemView");
        // Set up after the opening, so that earlier requests to the same path are neither failed
        // nor counted. The returned record goes on filling, which is why its size is read only
        // after the answer to the failure.
        const auto sent = support::failOnceAndRecord(server(), path);
        play(request.send + "\nwait-text 通信エラー\nexpect-node SimpleDialogLayer/BtnCancel\nframes 10");
        return sent;
    };

    const auto abandoned = fail();
    play("tap SimpleDialogLayer/BtnCancel\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\n"
         "wait-node EquipMysetItemView\nframes 10\nexpect-no-node SimpleDialogLayer");
    // The size includes the failed request itself, so 1 means no further one and 2 means one more
    // read.
    EXPECT_EQ(abandoned->size(), request.sentWhenGivenUp) << "given up, nothing is sent again";
    request.givenUp(*this);
    // The closing report is left out here, because one of the requests closes the dialog in its
    // own give-up check.
    EXPECT_FALSE(loaded || registered);
    server().clearFaults();

    const auto sent = fail();
    // Most requests leave this empty, and calling an empty std::function would throw.
    if (request.meanwhile)
        request.meanwhile(*this);
    play("tap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer\nwait-no-node ShortLoadingLayer\nframes 10");
    request.answered(*this);
    // ASSERT guards the access to the second entry in the next line.
    ASSERT_EQ(sent->size(), 2u) << "the retry sends it once more";
    EXPECT_EQ(sent->at(1), sent->at(0)) << "the very same request";
}

// Each entry makes one test of its own. Its functions receive the running fixture and use its
// waits, since an answer may take some frames to arrive; an ASSERT inside them leaves only that
// function.
const SetRequest SetRequests[] = {
    {.name = "TheLoad",
     .path = "/hunters/{h}/decks/1/load",
     .send =
         "tap EquipMysetItemView[0]/+equip_button\nwait-text マイセット1に登録されている装備をハンターに装備します。\n"
         "tap SimpleDialogLayer/BtnOk",
     .answered =
         [](SetRetries& test) {
             ASSERT_TRUE(test.runUntil([&] { return test.loaded.has_value(); }));
             EXPECT_EQ(test.loaded->hunter_equips.weapon.id, test.before.hunter_equips.weapon.id);
             // The hunter handed back and the one on the server have to agree that the set is
             // worn.
             EXPECT_EQ(test.wornWeapon(), test.before.hunter_equips.weapon.id);
         },
     .givenUp = [](SetRetries& test) { EXPECT_EQ(test.wornWeapon(), test.spare.id); }},
    // The hunter that the load made, which the dialog hands back.
    {.name = "TheHunterReadAfterALoad",
     .path = "/client/differences/all/get",
     .sentWhenGivenUp = 2,
     .send =
         "tap EquipMysetItemView[0]/+equip_button\nwait-text マイセット1に登録されている装備をハンターに装備します。\n"
         "tap SimpleDialogLayer/BtnOk",
     .meanwhile =
         [](SetRetries& test) {
             // Edited directly, without the ping that change sends. The new name is set after the
             // read failed, so finding it in the result proves that the retry's answer was used.
             test.server().edit(
                 [](server::api::World& world) { world.player(context().hunterId).hunter.name = "のちの名"; });
         },
     .answered =
         [](SetRetries& test) {
             ASSERT_TRUE(test.runUntil([&] { return test.loaded.has_value(); }));
             EXPECT_EQ(test.loaded->hunter_equips.weapon.id, test.before.hunter_equips.weapon.id);
             EXPECT_EQ(test.loaded->name, "のちの名");
         },
     .givenUp =
         [](SetRetries& test) {
             // The load was made: closed, the dialog hands back the hunter that wears the set.
             EXPECT_EQ(test.wornWeapon(), test.before.hunter_equips.weapon.id);
             // The load callback has to stay silent after a give-up, so the hunter comes through
             // the closing callback.
             test.play("tap +button_close");
             ASSERT_TRUE(test.runUntil([&] { return test.closed.has_value(); }));
             EXPECT_EQ(test.closed->hunter_equips.weapon.id, test.before.hunter_equips.weapon.id);
         }},
    {.name = "TheOverwrite",
     .path = "/hunters/{h}/decks/1/register",
     .send = "tap EquipMysetItemView[0]/+register_button\nwait-text "
             "ハンターの現在の装備・サブ装備でマイセット1を上書きします。\ntap SimpleDialogLayer/BtnOk",
     .answered =
         [](SetRetries& test) {
             ASSERT_TRUE(test.runUntil([&] { return test.registered.has_value(); }));
             // The hunter wears the spare by now, so overwriting replaces the first weapon with
             // it, on the server and in the dialog's copy alike.
             EXPECT_EQ(test.firstSet().equips.weapon.id, test.spare.id);
             EXPECT_EQ(test.dialog().getHunterDecks().decks[0].equips.weapon.id, test.spare.id);
         },
     .givenUp =
         [](SetRetries& test) {
             // Both sides have to keep the old weapon. A dialog that had already shown the new one
             // would differ from the server.
             EXPECT_EQ(test.firstSet().equips.weapon.id, test.before.hunter_equips.weapon.id);
             EXPECT_EQ(test.dialog().getHunterDecks().decks[0].equips.weapon.id, test.before.hunter_equips.weapon.id);
         }},
    {.name = "TheResetOfASetWhoseWeaponIsGone",
     .path = "/hunters/{h}/decks/1/reset",
     .send = "wait-text マイセット1に登録されている武器が存在しません。\ntap SimpleDialogLayer/BtnOk",
     .weaponSold = true,
     .answered =
         [](SetRetries& test) {
             // After the retry the weapon is gone from both copies of the set, and the set can no
             // longer be worn.
             EXPECT_FALSE(test.firstSet().equips.weapon.exists());
             EXPECT_FALSE(test.dialog().getHunterDecks().decks[0].equips.weapon.exists());
             EXPECT_FALSE(test.dialog().getViewParam()[0].equipEnabled);
         },
     .givenUp =
         [](SetRetries& test) {
             // The set still names the sold weapon after the give-up. That is also why the notice
             // comes again when the dialog is opened for the second round.
             EXPECT_TRUE(test.firstSet().equips.weapon.exists());
             EXPECT_TRUE(test.dialog().getHunterDecks().decks[0].equips.weapon.exists());
         }},
};
// The prefix is left empty, so the tests are told apart by the request's name alone.
INSTANTIATE_TEST_SUITE_P(, SetRetries, testing::ValuesIn(SetRequests),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace QVN
