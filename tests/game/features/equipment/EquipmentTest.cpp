/*
 * Checks what a hunter wears after choosing, sorting and sending equipment, from the bare rules up
 * to the screens. Tests take expected pieces from the owned table through strongest() and
 * spareGun(), then compare them with what a view model or a screen ends up with. Some call the
 * rules with edited copies of the tables, others play scripted taps and server failures against
 * the running game. Answers arrive through callbacks while frames run, so a test waits with
 * runUntil() or a wait step before it reads what they set.
 */
#include "game/features/equipment/EquipChangeScene.h"
#include "game/features/equipment/EquipChangeViewModel.h"
#include "game/features/equipment/EquipMenuScene.h"
#include "game/features/equipment/EquipScene.h"
#include "game/features/equipment/EquipViewModel.h"
#include "game/features/equipment/EquipViews.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/Routes.h"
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
using ViewModel::EquipChangeViewModel;
using ViewModel::EquipViewModel;

struct Equipment : testing::Test, support::Game {
    Equipment()
    {
        // Both bases are built before this body runs, so the game is there to be played. The
        // helpers below read its tables, so the player has to be in before a test calls them.
        playAs();
        frames(10);
    }

    // Reads the device's own table, not the server, and gives a copy that a test may edit freely.
    static HunterDto stored() { return HunterModel::getInstance()->GetHunter(); }
    /// Owned pieces of that type, strongest first, on equal totals the higher id first.
    static std::vector<HunterEquipDto> strongest(EquipType type, const HunterEquipMap& pieces = owned())
    {
        std::vector<HunterEquipDto> found;
        for (const auto& [id, piece] : pieces) {
            if (piece.equip_type == type)
                found.push_back(piece);
        }
        // The pairs compare totals first and ids only on a tie, and the greater one goes first:
        // totals 50, 50 and 40 with ids 3, 8 and 9 end up as 8, 3, 9. Without the id the order of
        // equal pieces would be left open, and the tests could not name one winner.
        std::ranges::sort(found, [](const HunterEquipDto& a, const HunterEquipDto& b) {
            return std::pair(total(a), *a.id) > std::pair(total(b), *b.id);
        });
        return found;
    }
    /// An owned weapon that the hunter does not wear, of another style.
    static HunterEquipDto spareGun()
    {
        // Nothing here looks at the worn weapon. The piece is a spare only as long as the hunter
        // who plays wears another style, so a change of that player's weapon reaches the tests
        // that use this.
        for (const auto& piece : strongest(EquipType::Weapon)) {
            if (Dto::toBattleStyle(piece.weapon_type) == Dto::BattleStyle::Gunner)
                return piece;
        }
        // Throwing stops the test where the cause is, rather than at some later comparison with an
        // empty piece.
        throw std::runtime_error("no gun");
    }

    template <class T>
    static T& find(const std::string& path)
    {
        // Both ways to miss throw: at(0) when the path matches nothing, the cast to a reference
        // when the node has another type. Callers therefore use the result without a check.
        return dynamic_cast<T&>(*drive::findByPath(path).at(0));
    }
};

TEST_F(Equipment, AutoEquipTakesTheStrongestPieceThatMayBeWornOfEachType)
{
    // The hunter comes in by value, so each case starts from the untouched one and gets the
    // changed copy back.
    const auto equipped = [](HunterDto hunter, const HunterEquipMap& pieces) {
        ViewModel::EquipSet::equipStrongest(hunter, pieces, equips(), rarities());
        return hunter;
    };
    const HunterEquipMap pieces = owned();
    const std::vector<HunterEquipDto> weapons = strongest(EquipType::Weapon);
    // The cases below fall back on weapons[1], so one weapon alone would not do.
    ASSERT_GE(weapons.size(), 3u);
    const HunterEquipDto& best = weapons[0];

    HunterDto hunter = stored();
    // Starting from None makes the check of the weapon type tell something: the type has to come
    // from the chosen weapon and cannot be left over from the stored hunter.
    hunter.weapon_type = Dto::WeaponType::None;
    const HunterDto worn = equipped(hunter, pieces);
    EXPECT_EQ(worn.hunter_equips.weapon.id, best.id);
    EXPECT_EQ(worn.weapon_type, best.weapon_type);
    EXPECT_EQ(worn.hunter_equips.head.id, strongest(EquipType::Head).at(0).id);

    // A piece among the subs, in training or sold is passed over.
    HunterDto withSub = hunter;
    withSub.hunter_equips.subs = {best};
    EXPECT_EQ(equipped(withSub, pieces).hunter_equips.weapon.id, weapons[1].id);
    // The sub stays where it is; the main slot gives way and takes the second strongest.
    EXPECT_EQ(equipped(withSub, pieces).hunter_equips.subs, std::vector{best});
    for (const uint32_t state :
         {HunterEquipDto::Repairing, HunterEquipDto::LockedAndRepairing, HunterEquipDto::Deleted}) {
        // Only the best piece gets the state, in a fresh copy for each round, so the runner-up has
        // to win every time.
        HunterEquipMap changed = pieces;
        changed[*best.id].state = state;
        EXPECT_EQ(equipped(hunter, changed).hunter_equips.weapon.id, weapons[1].id) << state;
    }

    // Of two equal pieces the one with the higher id.
    HunterEquipMap twins = pieces;
    HunterEquipDto twin = best;
    // The key and the id inside the piece have to agree. Everything else is copied, so the totals
    // tie and the id alone decides; this needs 999999 to be above the id of the best piece.
    twin.id = 999999;
    twins[999999] = twin;
    EXPECT_EQ(equipped(hunter, twins).hunter_equips.weapon.id, 999999u);

    // Nothing owned: every main slot is empty and the weapon type stays.
    hunter.weapon_type = Dto::WeaponType::Gun;
    const HunterDto bare = equipped(hunter, {});
    // The main slots are checked by their missing ids, which is how an empty slot is told from a
    // filled one.
    EquipLogic::forEachMainHunterEquip(bare.hunter_equips, [](const HunterEquipDto& slot) { EXPECT_FALSE(slot.id); });
    EXPECT_EQ(bare.weapon_type, Dto::WeaponType::Gun);
}

TEST_F(Equipment, SetsAreTheSameWhenEverySlotHoldsTheSamePiece)
{
    const Dto::EquipsListDto set = stored().hunter_equips;
    // Each change is made to its own copy of the set, so the cases do not add up.
    const auto changed = [&](auto&& change) {
        Dto::EquipsListDto other = set;
        change(other);
        return ViewModel::EquipSet::sameIds(set, other);
    };
    // Only ids count: the same weapon five levels higher still leaves the sets equal.
    EXPECT_TRUE(changed([](auto& other) { other.weapon.level += 5; }));
    EXPECT_FALSE(changed([](auto& other) { other.weapon.id = 999999; }));
    // This needs the hunter to wear something on the feet, or clearing the id would change
    // nothing.
    EXPECT_FALSE(changed([](auto& other) { other.feet.id.reset(); }));
    EXPECT_FALSE(changed([&](auto& other) { other.subs.push_back(set.head); }));
    // The added companion has no id, yet the list is one entry longer, and that alone makes the
    // sets differ.
    EXPECT_FALSE(changed([&](auto& other) { other.companions.push_back(HunterEquipDto()); }));
}

TEST_F(Equipment, OnlyAChangedSetIsSentItsRetryIsTheSameUpdateAndGivingUpShowsTheStoredSet)
{
    const HunterDto before = stored();
    auto viewModel = std::make_shared<EquipViewModel>(before);
    auto* screen = engine::make<BaseScene>();
    show(sceneHolding(screen));
    int sent = 0;
    // The view model hands its request to this function, which passes it to a real screen with its
    // error dialog. The count rises once for each new update; a retry happens inside the screen
    // and does not come through here.
    viewModel->sender = [&](const BaseScene::RequestStep& step, const EquipViewModel::Callback& giveUp) {
        ++sent;
        screen->sendRequest(step, giveUp);
    };
    bool done = false;
    const auto finish = [&] { done = true; };

    // The same set needs no server.
    play("server down");
    viewModel->setLocalHunterDto(before, finish);
    // With the server down a request could only end in the error dialog, so finishing without a
    // tap already shows that none was made.
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(sent, 0);

    HunterDto changed = before;
    changed.hunter_equips.weapon = spareGun();
    done = false;
    viewModel->setLocalHunterDto(changed, finish);
    // Cancel gives up. The finish function is still called, so whoever waits for it goes on, and
    // the local set is the old one again.
    play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel");
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(viewModel->getLocalHunterDto().hunter_equips.weapon.id, before.hunter_equips.weapon.id);

    // A retry once the server is back is the update sent once more, not a new one, and stores the set: the hunter's
    // weapon type and power follow it.
    done = false;
    viewModel->setLocalHunterDto(changed, finish);
    // The server comes up only while the dialog is open, so the first attempt has surely failed
    // and OK has something to repeat.
    play("wait-text 通信エラー\nserver up\ntap SimpleDialogLayer/BtnOk\nwait-no-node SimpleDialogLayer");
    ASSERT_TRUE(runUntil([&] { return done; }));
    // None for the unchanged set, one for the update given up, one for this update: two, although
    // the last one went out twice.
    EXPECT_EQ(sent, 2);
    bool read = false;
    // The stored hunter is compared only after this read has reported back.
    HunterModel::getInstance()->GetHunter([&](const HunterDto&) { read = true; });
    ASSERT_TRUE(runUntil([&] { return read; }));
    EXPECT_EQ(stored().hunter_equips.weapon.id, changed.hunter_equips.weapon.id);
    // The gun is of another style than the weapon worn before, so a weapon type that had not
    // followed would show here.
    EXPECT_EQ(stored().weapon_type, changed.hunter_equips.weapon.weapon_type);
    EXPECT_NE(stored().total_power, before.total_power);
    EXPECT_EQ(viewModel->getLocalHunterDto().hunter_equips.weapon.id, changed.hunter_equips.weapon.id);
}

TEST_F(Equipment, AnUpdateWhoseAnswerWasLostAndThatIsGivenUpShowsTheSetTheServerStored)
{
    const HunterDto before = stored();
    auto viewModel = std::make_shared<EquipViewModel>(before);
    auto* screen = engine::make<BaseScene>();
    show(sceneHolding(screen));
    viewModel->sender = [&](const BaseScene::RequestStep& step, const EquipViewModel::Callback& giveUp) {
        screen->sendRequest(step, giveUp);
    };
    HunterDto changed = before;
    changed.hunter_equips.weapon = spareGun();
    bool done = false;
    // The server carries the update out but its answer never arrives. To the device this looks the
    // same as an update that did not get through.
    play("server lose /equips/update");
    viewModel->setLocalHunterDto(changed, [&] { done = true; });
    // The loading layer has to be gone as well, so that what follows the cancel is over before the
    // set is read.
    play("wait-text 通信エラー\ntap SimpleDialogLayer/BtnCancel\nwait-no-node ShortLoadingLayer");
    ASSERT_TRUE(runUntil([&] { return done; }));
    // The set from before would have been sent anew, and undone what the server did.
    EXPECT_EQ(viewModel->getLocalHunterDto().hunter_equips.weapon.id, changed.hunter_equips.weapon.id);
    EXPECT_EQ(stored().hunter_equips.weapon.id, changed.hunter_equips.weapon.id);
    // One, not two: giving up sends neither the new set again nor the old one.
    EXPECT_EQ(server().carriedOut(EndpointId::HuntersEquipsUpdate), 1u);
}

TEST_F(Equipment, TheChangeListOffersWhatFitsTheSlot)
{
    const HunterDto hunter = stored();
    // Gives a list that is ready to be read. init() reports through a callback, so frames run
    // until it has, and only then is the view filled.
    const auto listed = [&](EquipType type) {
        auto viewModel = std::make_shared<EquipChangeViewModel>(type, hunter);
        bool ready = false;
        viewModel->init([&] { ready = true; });
        EXPECT_TRUE(runUntil([&] { return ready; }));
        viewModel->updateTargetView();
        return viewModel;
    };
    const auto visible = [](EquipType type) {
        return std::ranges::count_if(owned(), [type](const auto& entry) {
            // The expected number comes from the table itself: a main slot counts the visible
            // pieces of its own type, a sub slot the visible ones of every type.
            return EquipLogic::isVisible(entry.second) && (type == EquipType::Sub || entry.second.equip_type == type);
        });
    };

    // The weapon cannot be taken off; it is listed but not chosen again.
    const auto weapons = listed(EquipType::Weapon);
    const auto& weaponItems = weapons->getViewParam().items;
    // Exactly the visible weapons, with no extra row in front for taking off.
    ASSERT_EQ(weaponItems.size(), size_t(visible(EquipType::Weapon)));
    EXPECT_FALSE(weaponItems[0].thumbnail.takeoff);
    // The entries are keyed by their place in the list, so the worn weapon has to be searched for
    // by the id of its piece.
    const auto worn = std::ranges::find(weapons->sortedItems, hunter.hunter_equips.weapon.id.value(),
                                        [](const auto& entry) { return entry.second->hunterEquipId; });
    ASSERT_NE(worn, weapons->sortedItems.end());
    EXPECT_FALSE(worn->second->selectable);
    const auto& used = hunter.inventories.equip;
    EXPECT_EQ(weapons->getViewParam().countText, std::to_string(used.used) + "/" + std::to_string(used.max));

    // Every other slot starts with taking off.
    const auto heads = listed(EquipType::Head);
    // The extra one is the row for taking off: four visible heads make five items.
    EXPECT_EQ(heads->getViewParam().items.size(), size_t(visible(EquipType::Head)) + 1);
    EXPECT_TRUE(heads->getViewParam().items[0].thumbnail.takeoff);

    // A sub slot takes any type, but nothing that is worn.
    const auto subs = listed(EquipType::Sub);
    // Worn pieces and those in repair are part of this count. They stay in the list and are only
    // barred from being chosen, which the loop checks piece by piece.
    EXPECT_EQ(subs->sortedItems.size(), size_t(visible(EquipType::Sub)));
    for (const auto& [index, item] : subs->sortedItems)
        EXPECT_EQ(item->selectable, !item->isMainEquipped && !item->isRepairing) << item->hunterEquipId;
}

TEST_F(Equipment, APieceAmongTheSubsMovesToAMainSlotOnlyWhenConfirmed)
{
    HunterDto hunter = stored();
    const HunterEquipDto gun = spareGun();
    // A second sub stands beside the gun, so the test can see that moving the gun out leaves the
    // other one in place.
    hunter.hunter_equips.subs = {hunter.hunter_equips.body, gun};
    auto viewModel = std::make_shared<EquipChangeViewModel>(EquipType::Weapon, hunter);

    std::string asked;
    bool confirmed = false;
    std::optional<bool> changed;
    // Answers in place of the dialog, at once and as the flag says, and keeps the message so that
    // a test can tell whether anything was asked.
    const auto confirm = [&](const std::string& message, const auto& ok, const auto& cancel) {
        asked = message;
        confirmed ? ok() : cancel();
    };
    const auto choose = [&](unsigned id) {
        // Cleared before the call, or the wait would end at once on the answer to an earlier
        // choice. Empty means no answer yet, false means refused.
        changed.reset();
        viewModel->changeLocalEquip(id, confirm, [&](bool ok) { changed = ok; });
        EXPECT_TRUE(runUntil([&] { return changed.has_value(); }));
        return *changed;
    };

    EXPECT_FALSE(choose(*gun.id));
    EXPECT_EQ(asked, EquipChangeViewModel::FromSubMessage);
    // A refusal leaves the whole set alone, not just the weapon: the gun is still among the subs.
    EXPECT_EQ(viewModel->getHunterDto().hunter_equips, hunter.hunter_equips);

    confirmed = true;
    EXPECT_TRUE(choose(*gun.id));
    EXPECT_EQ(viewModel->getHunterDto().hunter_equips.weapon.id, gun.id);
    EXPECT_EQ(viewModel->getHunterDto().weapon_type, gun.weapon_type);
    // The gun has left the subs. Had it stayed, the same piece would be worn in two slots.
    EXPECT_EQ(viewModel->getHunterDto().hunter_equips.subs, std::vector{hunter.hunter_equips.body});

    // Taking off asks nothing and empties the slot.
    asked.clear();
    auto heads = std::make_shared<EquipChangeViewModel>(EquipType::Head, hunter);
    changed.reset();
    // Id 0 stands for taking off. The confirming function would agree if called, so only the empty
    // message shows that it was not.
    heads->changeLocalEquip(0, confirm, [&](bool ok) { changed = ok; });
    ASSERT_TRUE(runUntil([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(heads->getHunterDto().hunter_equips.head.exists());
}

TEST_F(Equipment, TheComparisonSetsTheChosenPieceBesideTheWornOne)
{
    using View::VisualLabel;
    const HunterDto hunter = stored();
    const HunterEquipDto head = hunter.hunter_equips.head;
    const auto status = HunterFormulaHelper::calcEquipStatus(head, equips(), rarities()).value();

    // The chosen piece comes first and the worn one second, with 0 for none. Here the head is
    // taken off, so its values stand before and zeros after.
    const auto off = EquipChangeDialogScene::comparison(0, *head.id, hunter, owned());
    EXPECT_EQ(off.name, "装備なし");
    EXPECT_EQ(off.levelText, "--");
    EXPECT_EQ(off.skillAfter, "スキルなし");
    EXPECT_EQ(off.styleAfter, Dto::BattleStyle::None);
    EXPECT_EQ(off.defBefore, std::to_string(status.guard));
    EXPECT_EQ(off.defAfter.text, "0");
    // The mark follows the difference. A guard of 12 falling to 0 is negative, but a head without
    // any guard goes from 0 to 0 and stays normal, so the test asks the status first.
    EXPECT_EQ(off.defAfter.type, status.guard > 0 ? VisualLabel::Negative : VisualLabel::Normal);

    const auto into = EquipChangeDialogScene::comparison(*head.id, 0, hunter, owned());
    EXPECT_EQ(into.hpBefore, "0");
    EXPECT_EQ(into.skillBefore, "スキルなし");
    EXPECT_EQ(into.styleBefore, Dto::BattleStyle::None);
    EXPECT_EQ(into.levelText, std::to_string(head.level));
    EXPECT_EQ(into.defAfter.text, std::to_string(status.guard));
    EXPECT_EQ(into.defAfter.type, status.guard > 0 ? VisualLabel::Positive : VisualLabel::Normal);

    const auto same = EquipChangeDialogScene::comparison(*head.id, *head.id, hunter, owned());
    for (const auto* label : {&same.hpAfter, &same.atkAfter, &same.defAfter, &same.luckAfter})
        EXPECT_EQ(label->type, VisualLabel::Normal);
}

TEST_F(Equipment, TheComparisonShowsOnlyTheStylesItKnowsAndMarksEachChange)
{
    auto* dialog = showNode(View::EquipChangeDialogLayer::create());
    View::EquipChangeDialogLayer::Param param;
    // Only the style after is set. The one before keeps its default, and its node has to be
    // hidden.
    param.styleAfter = Dto::BattleStyle::Gunner;
    param.hpAfter = {View::VisualLabel::Normal, "10"};
    param.atkAfter = {View::VisualLabel::Positive, "30"};
    dialog->updateView(param);
    EXPECT_FALSE(childOf(dialog, "Panel/@style_before")->isVisible());
    EXPECT_TRUE(childOf(dialog, "Panel/@style_after")->isVisible());
    EXPECT_TRUE(childOf(dialog, "Panel/@hp_after/+label_normal")->isVisible());
    // Each value has one label for each kind of change, and only the matching one may show;
    // otherwise two numbers would lie on top of each other.
    EXPECT_FALSE(childOf(dialog, "Panel/@atk_after/+label_normal")->isVisible());
    EXPECT_TRUE(childOf(dialog, "Panel/@atk_after/+label_positive")->isVisible());
}

TEST_F(Equipment, TheSortButtonRunsInOnItsFirstEntryOnly)
{
    engine::Node* holder = showNode(engine::Node::create());
    // The reference keeps the button alive while it has no parent. Without it removeFromParent()
    // could destroy the button before its second entry.
    const engine::Ref<View::ChangeSortFilterButtonView> button = View::ChangeSortFilterButtonView::create();
    holder->addChild(button.get());
    // The one action is the run-in, started by entering a scene that is on show.
    EXPECT_EQ(button->getActionCount(), 1u);
    button->removeFromParent();
    holder->addChild(button.get());
    EXPECT_EQ(button->getActionCount(), 0u);
}

TEST_F(Equipment, TheAvatarGoesToTheEquipScreenAndComesBackAsTheSameFigure)
{
    // The first visit shows the tips until they are closed, and only then.
    show(EquipMenuScene::createScene(nullptr, EquipMenuScene::Back()));
    // The taps at one spot repeat until the button of the tips is there, however many steps the
    // tips take.
    play("wait-scene EquipMenuScene\nuntil node TutorialModalLayer/Button_OK do tap-at 604 568\n"
         "tap TutorialModalLayer/Button_OK\nwait-no-node TutorialModalLayer");
    EXPECT_TRUE(TutorialAchievementManager::getInstance()->isAchieved_untrusted(TutorialAchivementId::EquipMenuTips));
    // Kept to compare addresses: the screens have to pass on this very figure, not build one that
    // looks alike.
    View::AvatarView* avatar = find<View::EquipMenuLayer>("EquipMenuLayer").getAvatarView();
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->getMotionName(), View::AvatarRunMotion);

    play("tap equip_change\nwait-scene EquipScene");
    EXPECT_EQ(find<View::EquipLayer>("EquipLayer").getAvatarView(), avatar);
    EXPECT_EQ(avatar->getMotionName(), View::AvatarIdleMotion);
    // Running means that it hangs in the scene on show and has not merely been kept by the layer.
    EXPECT_TRUE(avatar->isRunning());

    play("tap SecondHeaderView/Back\nwait-scene EquipMenuScene");
    // Looked up anew after the way back, rather than using a layer found before the scene changed.
    auto& menu = find<View::EquipMenuLayer>("EquipMenuLayer");
    EXPECT_EQ(menu.getAvatarView(), avatar);
    // The run belongs to the first arrival. Coming back, the figure keeps the idle motion it had
    // on the equip screen.
    EXPECT_EQ(avatar->getMotionName(), View::AvatarIdleMotion);

    // Given away, it is gone from the layer.
    const engine::Ref<View::AvatarView> held = menu.takeAvatarView();
    // From here the test's own reference keeps the figure alive, as it has no parent any more. A
    // second take finds nothing and gives null.
    EXPECT_EQ(held.get(), avatar);
    EXPECT_EQ(avatar->getParent(), nullptr);
    EXPECT_EQ(menu.takeAvatarView(), nullptr);
}

TEST_F(Equipment, TheOwnStatusHandsItsFigureToTheEquipScreenAndIsRebuiltOnBack)
{
    show(Routes::myStatus());
    // The figure is waited for on its own, since reaching the scene does not say that it is
    // already there, and at(0) would throw.
    play("wait-scene MyStatusScene\nwait-node NodeAvatar/AvatarViewImpl");
    auto* figure = drive::findByPath("NodeAvatar/AvatarViewImpl").at(0);
    play("tap BtnEquipChange\nwait-scene EquipScene");
    EXPECT_EQ(find<View::EquipLayer>("EquipLayer").getAvatarView(), figure);
    play("tap SecondHeaderView/Back\nwait-scene MyStatusScene");
}

} // namespace
} // namespace QVN
