/*
 * Checks the hunter status panels, equipment details and cards by building real views inside a
 * running game and looking at what they display. The fixture enters play before each test; a test
 * then usually puts a view up with showNode, hands it a param and either reads its nodes or runs a
 * drive script through play. Script commands run in order, one per line, and later lines count on
 * the state that earlier ones left. Expected values come from the logged-in hunter where they can,
 * so few stats are written out here.
 */
#include "game/model/caches/HunterLiteDtoCache.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/HunterLiteDto.h"
#include "game/ui/hunters/AvatarHolderViews.h"
#include "game/ui/hunters/BaseHunterView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/status/EquipDetailView.h"
#include "game/ui/status/EquipStatusView.h"
#include "game/ui/status/HunterParamGraphView.h"
#include "game/ui/status/HunterStatusParams.h"
#include "game/ui/status/MaterialDetailView.h"
#include "game/ui/status/SkillDetailViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN::View {
namespace {

namespace Dto = Model::Dto;
using engine::Node;
using Texts = std::vector<std::string>;

// Support::Game supplies the running game and its helpers (showNode, play, frames, runUntil,
// childOf); this class adds only what several status tests share.
class StatusViews : public testing::Test, public support::Game {
protected:
    void SetUp() override { playAs(); }
    // Asks the model again on each call, so a test sees the record that the model holds at that
    // moment. Tests that change equipment must work on a copy.
    static const Dto::HunterDto& hunter() { return Model::HunterModel::getInstance()->GetHunter(); }

    /// The number of the page that lies in the window, once the pages are at rest.
    int shownPage(Node* panel)
    {
        // Forty frames outlast the turning animation. Read earlier, the pages could lie between
        // two places and none would match.
        frames(40);
        for (const Node* page : childOf(panel, "pages")->getChildren()) {
            // The page at rest has its origin within one unit of the window's left edge. Its
            // number is the last character of its name, so this works for pages 1 to 9 only.
            if (std::abs(page->convertToWorldSpace({0, 0}).x) < 1)
                return page->getName().back() - '0';
        }
        // No page has this number in the expectations, so a panel that stopped between two pages
        // fails the caller's comparison.
        return 0;
    }
};

// The weapon, body, back and feet are made bow pieces while the head and the accessory become
// sword pieces. Only the three bow pieces besides the weapon may then earn a bonus.
TEST_F(StatusViews, BonusesGoToThePiecesOfTheWeaponsStyleWithTheFeetBeforeTheBack)
{
    // A copy, because the test rewrites weapon types and later empties the set.
    Dto::EquipsListDto set = hunter().hunter_equips;
    for (Dto::HunterEquipDto* piece : {&set.weapon, &set.body, &set.back, &set.feet}) {
        piece->id = 1;
        piece->weapon_type = Dto::WeaponType::Bow;
    }
    set.head.weapon_type = set.accessory.weapon_type = Dto::WeaponType::Sword;
    // Captures the set by reference, so each call computes from its present state. The call after
    // setNoneAll depends on that.
    const auto param = [&] { return Helper::HunterStatusViewHelper::createParam(hunter().max_hp, set); };

    Texts parts;
    for (const auto& bonus : param().bonuses) {
        parts.push_back(bonus.title);
        EXPECT_TRUE(bonus.value.ends_with("+5%")) << bonus.value;
    }
    // The order is body, feet, back, which differs from the order in which the loop above visits
    // the pieces.
    EXPECT_EQ(parts, (Texts{"体", "足", "背中"}));
    EXPECT_GT(param().basic.total, 0);

    // The map knows the weapon's id but holds only a default row for it, and the three maps passed
    // after it are empty. No grade can be found, so hp must come out as 0.
    const Model::EquipMap equips{{set.weapon.equip_id, {}}};
    const auto ungraded = Helper::HunterStatusViewHelper::createParam(hunter().max_hp, set, equips, {}, {}, {});
    EXPECT_EQ(ungraded.basic.hp, 0) << "a missing grade must leave no partial sum";

    Model::EquipLogic::setNoneAll(set);
    EXPECT_TRUE(param().bonuses.empty());
    // An empty set still yields one line of text, so the passive skill list is never blank on
    // screen.
    EXPECT_EQ(param().passiveSkills, Texts{"スキルなし"});
}

// Four pages are walked through in both directions, past both ends of the ring. Each step starts
// from the page where the one before it stopped, so the steps can't be reordered or dropped
// singly.
TEST_F(StatusViews, PagesFormARingThatArrowsAndLongSwipesTurn)
{
    auto* panel = showNode(HunterStatusViewEquip::create());
    const auto param =
        Helper::HunterStatusViewEquipHelper::createParam(hunter(), hunter().max_hp, hunter().hunter_equips);
    panel->updateView(param, hunter().hunter_equips.weapon.weapon_type);
    int skillTaps = 0;
    // Counts presses on the passive skill area, which must come from the single tap-at step and
    // not from the drags that cross the same area.
    panel->passiveSkillPressCallback = [&](auto*) { ++skillTaps; };

    // Each pair is a command and the page expected after it. A drag of 40 units springs back to
    // page 1, while one of 200 turns the page. Left from 1 wraps to 4, and a leftward drag from 4
    // wraps to 1.
    const std::pair<const char*, int> steps[] = {
        {"drag 400 100 360 100", 1}, {"drag 400 100 200 100", 2}, {"drag 200 100 400 100", 1}, {"tap selector/left", 4},
        {"tap-at 450 100", 4},       {"drag 450 100 200 100", 1}, {"tap selector/right", 2},
    };
    for (const auto& [step, page] : steps) {
        play(step);
        EXPECT_EQ(shownPage(panel), page) << step;
    }
    // The drag that starts at 450 100 begins on the very point that was tapped. A count of 2 would
    // mean that a swipe also counts as a press.
    EXPECT_EQ(skillTaps, 1);
    play("expect-text " + std::to_string(param.basic.total));
}

// Only the weapon slot is filled. A tap on an empty slot must still report its type, with no
// value, so that the listener can tell which place was chosen.
TEST_F(StatusViews, ASlotReportsThePieceThatItShows)
{
    auto* deck = showNode(DeckContentView::create());
    std::vector<std::pair<EquipType, bool>> pressed;
    deck->onEquipPressed = [&](auto*, const auto& slot, EquipType type) {
        pressed.emplace_back(type, slot.has_value());
    };
    deck->updateView({.gender = 1, .slots = {hunter().hunter_equips.weapon}, .showAddMark = true});
    play("tap weapon\ntap back");
    EXPECT_EQ(pressed, (decltype(pressed){{EquipType::Weapon, true}, {EquipType::Back, false}}));
}

// Covers the pure scaling function first and then the animated numbers, which must settle on the
// last update even if an earlier one is still being counted.
TEST_F(StatusViews, TheGraphScalesInStepsAndCountsToTheNewestValues)
{
    // Between two limits the result is interpolated: 30 lies half way from 20 to 40, and 0.625
    // half way from 0.5 to 0.75. Values outside the limits are held at the ends, so -1 gives 0.125
    // and 999 gives 1.125.
    const std::pair<int, float> cases[] = {{-1, 0.125f}, {5, 0.1875f}, {10, 0.25f},
                                           {30, 0.625f}, {80, 1},      {999, 1.125f}};
    for (const auto& [value, expected] : cases)
        EXPECT_FLOAT_EQ(HunterParamGraphView::chartValue(value, {10, 20, 40, 80, 100}), expected) << value;

    auto* graph = showNode(HunterParamGraphView::create());
    graph->updateView({99999, 1, 1, 1});
    frames(5);
    // Comes five frames after the first update. A count towards 99999 that went on running would
    // overwrite 4321.
    graph->updateView({4321, 876, 55, 12});
    play("frames 60\nexpect-text 4321\nexpect-text 876");
}

// The view changes its own lock button without waiting for an answer, and the next updateView puts
// back whatever the param says.
TEST_F(StatusViews, TheDetailFlipsItsLockAtOnceAndOpensItsSkill)
{
    auto* view = showNode(EquipDetailView::create());
    EquipDetailView::Param param;
    param.level = 12;
    param.maxLevel = 40;
    param.locked = true;
    param.skill = {"紅蓮斬", "炎をまとって斬りつける。"};
    int unlockRequests = 0;
    // The callback only counts and never changes the param, so the switch to button_unlock seen
    // below is the view's own doing.
    view->onLockPressed = [&](auto*) { ++unlockRequests; };
    view->updateView(param);

    play("expect-text 12/40\nexpect-node broken_tag\ntap button_lock\nwait-node button_unlock\nexpect-no-node "
         "button_lock");
    EXPECT_EQ(unlockRequests, 1);
    play("tap Button_Hide_Info\nwait-no-text 12/40");
    // The param still has locked set to true, so this update must undo the flip made by the tap.
    view->updateView(param);
    // The tap at 450 340 lands on the skill, whose name then appears in a window of its own and
    // goes away with CloseButton.
    play("expect-node button_lock\ntap-at 450 340\nwait-text 紅蓮斬\ntap CloseButton\nwait-no-text 紅蓮斬");
}

// Four small views are checked one after another under a common root. Each is removed before the
// next is added, so their nodes can't be mistaken for one another.
TEST_F(StatusViews, SmallViewsShowOnlyWhatTheirRecordsName)
{
    auto* root = showNode(Node::create());
    // Returns the number of matches and not just whether there is one, so a picture shown twice
    // fails as well as a missing one.
    const auto shown = [](const std::string& path) { return drive::findByPath(path).size(); };

    auto* stars = RarityStarView::create();
    stars->setPosition(320, 568);
    root->addChild(stars);
    // Ratings 4 and 9 each have a star picture, while 0 and 10 fall just outside the range of 1 to
    // 9 and must leave none. They come after valid ratings, so a star left over from the previous
    // update would be noticed.
    for (const auto& [rarity, star] :
         std::vector<std::pair<unsigned, std::string>>{{4, "rarity4"}, {9, "rarity9"}, {0, ""}, {10, ""}}) {
        stars->updateView({rarity});
        for (unsigned each = 1; each <= 9; ++each) {
            const std::string name = "rarity" + std::to_string(each);
            EXPECT_EQ(shown("RarityStarView/" + name), name == star ? 1u : 0u) << rarity << " " << name;
        }
    }
    stars->removeFromParent();

    auto* label = VisualLabel::create();
    label->setPosition(320, 568);
    root->addChild(label);
    const char* looks[] = {"+label_normal", "+label_negative", "+label_positive"};
    // Types 0 to 2 select one look each, in the order of the array. Type 3 has no look, and its
    // text "123" must stay hidden too.
    for (unsigned type = 0; type <= 3; ++type) {
        label->updateView({type, "12" + std::to_string(type)});
        for (unsigned look = 0; look < 3; ++look)
            EXPECT_EQ(shown(std::string("VisualLabel/") + looks[look]), look == type ? 1u : 0u) << type;
    }
    play("expect-no-text 123");
    label->removeFromParent();

    auto* panel = HunterStatusView::create();
    root->addChild(panel);
    HunterStatusView::Param param;
    // The two bonuses differ in type: the one of type 3 is to show its title but not its value,
    // the one of type 2 its value.
    param.bonuses = {{.type = 3, .title = "頭", .value = "攻撃+9%"}, {.type = 2, .title = "体", .value = "防御-3%"}};
    panel->updateView(param, Dto::WeaponType::Sword);
    play("frames 2\nexpect-text 頭\nexpect-no-text 攻撃+9%\nexpect-text 防御-3%");
    panel->removeFromParent();

    auto* list = SkillDetailView::create();
    root->addChild(list);
    // The skill list is empty, yet both headings must appear and no item row may be created.
    list->setViewParam({{}, "この装備のスキル", "スキル一覧"});
    play("frames 2\nexpect-text この装備のスキル\nexpect-text スキル一覧\nexpect-no-node SkillDetailItemView");
}

// The height is worked out afresh for each text and not added to the last one, which is why the
// final comparison with the starting height can be exact.
TEST_F(StatusViews, ASkillGrowsWithItsDescriptionAndShrinksBack)
{
    auto* item = showNode(SkillDetailItemView::create());
    const float height = item->getContentSize().height;
    std::string story;
    // Eight repetitions make the text long enough to wrap over several lines and push the height
    // up by more than 60.
    for (int n = 0; n < 8; ++n)
        story += "炎をまとって斬りつける。";
    item->setViewParam({"長", story});
    EXPECT_GT(item->getContentSize().height, height + 60);
    item->setViewParam({"短", "斬る。"});
    EXPECT_EQ(item->getContentSize().height, height);
    const auto* description = childOf<engine::Text>(item, "container/description");
    EXPECT_LT(description->getContentSize().width, 200) << "a short text keeps its own width";
}

TEST_F(StatusViews, AMaterialShowsItsRowAndFetchesItsPicture)
{
    // The test keeps no pointer to the view model. The row's name and stars are expected at once,
    // whereas the picture is waited for because it has to be fetched.
    std::make_shared<ViewModel::MaterialDetailViewModel>(1)->setTargetView(showNode(MaterialDetailView::create()));
    play("expect-text 鉄鉱石\nexpect-node rarity1\nwait-node image_material");
}

// The card is put together by hand from the child names that it looks up. The test then races two
// hunter ids, hides and reveals the identity, and ends with an id that yields no name.
TEST_F(StatusViews, ACardShowsOnlyTheNewestHunterAndCanHideWhoItIs)
{
    auto* card = BaseHunterView::createFromWidgetReader();
    // Names the node before attaching it and returns it, so that calls can be nested to build a
    // path such as container/name/_text.
    const auto add = [](Node* parent, Node* node, const char* name) {
        node->setName(name);
        parent->addChild(node);
        return node;
    };
    Node* container = add(card, Node::create(), "container");
    Node* you = add(container, Node::create(), "icon_you");
    add(container, AvatarHolderView::create(), "avatar_container");
    auto* name = engine::Text::create("placeholder");
    add(add(container, FixedText::createFromWidgetReader(), "name"), name, "_text");
    showNode(card);
    // The text was created as "placeholder". The card has to clear it before any hunter is known.
    EXPECT_EQ(name->getString(), "");

    const unsigned other = 100001;
    // The second id replaces the first before an answer can be handled. From here on, an answer
    // for the first must not touch the card.
    card->setHunterId(other);
    card->setHunterId(hunter().id);
    bool answered = false;
    // The test asks for the same hunter itself to learn when the answer is in. Only after that
    // does it prove anything that the card still shows the second hunter's name.
    HunterLiteDtoCache::getInstance()->get(
        other, [&](const auto&) { answered = true; }, {}, 600);
    ASSERT_TRUE(runUntil([&] { return answered; }));
    EXPECT_EQ(name->getString(), hunter().name);
    EXPECT_TRUE(you->isVisible());

    card->setEnabledHideHunterInfomation(true);
    card->setHunterId(other);
    EXPECT_EQ(name->getString(), "？？？？？");
    EXPECT_FALSE(you->isVisible());
    // The id isn't set again: switching the hiding off must bring the name back by itself.
    card->setEnabledHideHunterInfomation(false);
    EXPECT_NE(name->getString(), "");

    card->setPosition(320, 500);
    card->showChatMessage(1, 1);
    // The comment bubble has to appear and then leave without any further call.
    play("wait-node VoiceCommentView\nwait-no-node VoiceCommentView");

    card->setHunterId(987654);
    EXPECT_TRUE(runUntil([&] { return name->getString().empty(); }));
}

// The icon swaps the layout's _dummy node for a real thumbnail, which must take over that node's
// place and displayed size while keeping its own content size.
TEST_F(StatusViews, AnEquipmentIconFillsItsPlaceholderAndShowsThePiece)
{
    auto* icon = showNode(EquipIconView::create());
    icon->setPosition(100, 200);
    Common::EquipThumbnailView* thumbnail = icon->getThumbnail();
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->getParent(), icon) << "the picture is on screen";
    EXPECT_EQ(childOf(icon, "_dummy"), nullptr);
    const engine::Size own = thumbnail->getContentSize();
    EXPECT_EQ(icon->getContentSize(), own);
    // The layout's placeholder is 120 square and centred in 136.
    const engine::Vec2 corner = thumbnail->convertToWorldSpace({0, 0});
    const engine::Vec2 far = thumbnail->convertToWorldSpace(own.vec());
    // A placeholder of 120 centred in 136 leaves a margin of (136 - 120) / 2 = 8. With the icon at
    // 100, 200 the corner is expected at 108, 208.
    EXPECT_NEAR(corner.x, 108, 0.5);
    EXPECT_NEAR(corner.y, 208, 0.5);
    // Measured between two converted corners, so that scaling counts. The content size alone
    // wouldn't show how large the picture is drawn.
    EXPECT_NEAR(far.x - corner.x, 120, 0.5);
    EXPECT_NEAR(far.y - corner.y, 120, 0.5);

    const unsigned weapon = hunter().hunter_equips.weapon.equip_id;
    icon->updateView({.equipId = weapon, .gender = 1});
    EXPECT_TRUE(runUntil([&] { return !thumbnail->getShownPicture().empty(); }));
    EXPECT_TRUE(thumbnail->getShownPicture().starts_with("thumbnails/equips/t_" + std::to_string(weapon) + "_"))
        << thumbnail->getShownPicture();
    icon->updateView({.equipId = 987654, .gender = 1});
    // Waits for this particular picture, because the weapon's may still be reported just after the
    // update.
    EXPECT_TRUE(runUntil([&] { return thumbnail->getShownPicture() == ThumbnailPaths::Undefined; }));
}

// This panel has two pages, so a second step to the right already leads back to page 1. shownPage
// lets each turn finish before it reads the number.
TEST_F(StatusViews, TheEquipmentStatusPanelTurnsItsPagesBySelector)
{
    auto* panel = showNode(EquipStatusView::create());
    frames(2);
    EXPECT_EQ(shownPage(panel), 1);
    play("tap selector/right");
    EXPECT_EQ(shownPage(panel), 2);
    play("tap selector/right");
    EXPECT_EQ(shownPage(panel), 1) << "the pages wrap round";
}

} // namespace
} // namespace QVN::View
