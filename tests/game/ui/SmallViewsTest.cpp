/*
 * Checks the small reusable views one by one: type icons, badges, fixed texts, dialogs, tabs,
 * loading indicators and news pages. A view is usually shown in the middle of the screen, given
 * values through its setters or touched by the scripted player, and then read back through its
 * child nodes. Many cases repeat a call or pass an unknown value, because the views must neither
 * pile up children nor break on them. Tests that need a player or the server call playAs first, as
 * the fixture does not do it for them.
 */
#include "game/model/GlobalContext.h"
#include "game/model/caches/NewsManager.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/NavigatorViews.h"
#include "game/ui/debug/TestListItemLayer.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/dialogs/SimpleDialogLayerV2.h"
#include "game/ui/dialogs/SimpleInputDialog.h"
#include "game/ui/hunters/AvatarHolderViews.h"
#include "game/ui/icons/BadgeView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/items/ItemImageView.h"
#include "game/ui/loading/LoadingLayers.h"
#include "game/ui/ranking/RankingLayer.h"
#include "game/ui/scenes/DialogScenes.h"
#include "game/ui/touch/TouchbleSprite.h"
#include "game/ui/web/WebDialogs.h"
#include "game/ui/widgets/NaviCharaView.h"
#include "game/ui/widgets/QuestColorMappingView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace QVN;
using namespace QVN::View;
using testing::ElementsAre;

// Unlike a fixture that logs in for each test, this one starts without a player, which keeps the
// cases about plain views free of game data.
class SmallViews : public testing::Test, public support::Game {
protected:
    // Where showCentred puts a view, so a touch at Middle, or at an offset from it, hits a known
    // spot of that view.
    static constexpr engine::Vec2 Middle{320, 568};

    // Sets the position before the view goes on stage and returns it with its own type, so
    // creating and showing fit into one line.
    template <class T>
    T* showCentred(T* node)
    {
        node->setPosition(Middle);
        return showNode(node);
    }

    /// Each value must bring up a child of its own, and no other beside it.
    template <class T, class Value, class Setter>
    void expectOnePictureEach(Setter set, std::initializer_list<Value> values)
    {
        // The helper runs for many classes from the same lines, so the layout's name in the
        // failure message tells which one broke.
        SCOPED_TRACE(T::Layout);
        T* view = showCentred(T::create());
        std::set<engine::Node*> seen;
        for (const Value value : values) {
            // With invoke the setter can be a pointer to a member function or a lambda that takes
            // the view first, for setters that need a further argument or a conversion.
            std::invoke(set, view, value);
            std::vector<engine::Node*> shown;
            std::ranges::copy_if(view->getChildren(), std::back_inserter(shown), &engine::Node::isVisible);
            // Guards the call to front below. A fatal failure leaves only this helper, so the
            // calling test goes on with its next view.
            ASSERT_EQ(shown.size(), 1);
            // The insertion reports false when an earlier value already brought up the same child,
            // for instance two elements sharing one icon.
            EXPECT_TRUE(seen.insert(shown.front()).second) << shown.front()->getName();
        }
    }
};

TEST_F(SmallViews, EverySharedLayoutLoadsAndBindsWithoutAMiss)
{
    // Layouts are found by walking the folders, so a newly added one is covered without touching
    // this test. The script gets each path relative to root.
    const std::filesystem::path root = engine::FileSystem::contentFolder() + "unpacked/res";
    for (const char* folder : {"Common", "View", "Debug"})
        for (const auto& file : std::filesystem::recursive_directory_iterator(root / folder))
            if (file.path().extension() == ".csb")
                play("show-layout " + file.path().lexically_relative(root).string());
}

TEST_F(SmallViews, TheLayoutsOfTheTypeIconsHaveAPictureForEveryValue)
{
    using namespace Model::Dto;
    {
        using enum ElementType::ElementType;
        expectOnePictureEach<ElementUiIconView>(&ElementUiIconView::setElementType,
                                                {Fire, Wind, Earth, Water, Light, Dark, Steel, Dragon});
    }
    {
        using enum WeaponType;
        expectOnePictureEach<WeaponTypeIconView>(&WeaponTypeIconView::setWeaponType,
                                                 {Sword, LongSword, Gun, Bow, Magic, Orb});
        // The placeholder weapon of a hunter without one looks like a sword.
        WeaponTypeIconView* icon = showCentred(WeaponTypeIconView::create());
        // None is left out of the list above because it shares the sword's child, and the helper
        // would reject a picture that appears for two values.
        icon->setWeaponType(None);
        EXPECT_TRUE(icon->getChildByName("equip_type_sword")->isVisible());
    }
    {
        using enum EquipType;
        // Both views cover the same six equipment types, so one list serves the two checks and
        // cannot differ between them.
        const auto types = {Weapon, Accessory, Head, Body, Back, Feet};
        expectOnePictureEach<EquipTypeStringView>(&EquipTypeStringView::setEquipType, types);
        expectOnePictureEach<RegionIconView>(&RegionIconView::setEquipType, types);
    }
    // Each suffix gets its own new view. Here None belongs in the list, since this layout has a
    // separate picture for it.
    for (const char* suffix : {"", "right"}) {
        using enum BattleStyle;
        expectOnePictureEach<BattleStyleStringView>(
            [&](auto* view, auto style) { view->setBattleStyle(style, suffix); }, {Fighter, Gunner, Magician, None});
    }
    using enum BringInItemViewType;
    expectOnePictureEach<BringInItemView>(&BringInItemView::setBringInItemType, {Potion, Exp, Drop, Zeny});
    EXPECT_EQ(BringInItemView::bringInItemTypeByItemId(Model::ItemId::ZenyBoost), Zeny);
    EXPECT_EQ(BringInItemView::bringInItemTypeByItemId(Model::ItemId::DropBoost), Drop);
    // An item that is no bring-in boost gives no type at all instead of falling back to one of the
    // four pictures.
    EXPECT_EQ(BringInItemView::bringInItemTypeByItemId(Model::ItemId::ItemId(5)), std::nullopt);
    expectOnePictureEach<QuestColorMappingView>([](auto* view, int color) { view->setColor(color); }, {0, 1, 2, 3});
}

TEST_F(SmallViews, ABadgeShowsItsCountOrAMarkAndNothingBelowOne)
{
    auto* badge = showCentred(BadgeView::create(5));
    engine::Node* container = badge->getChildByName("container");
    auto* text = childOf<engine::Text>(badge, "container/@countText");
    const engine::Node* disc = childOf(badge, "container/@bg");
    // Stops here if the layout lacks a part, before the loop reads through these pointers.
    ASSERT_TRUE(container && text && disc);
    struct Case {
        int count;
        BadgeViewType type;
        const char* shown; ///< Null when the badge is hidden.
    };
    using enum BadgeViewType;
    // The order moves between hidden and shown, so a badge has to come back after being hidden. A
    // count of -3 hides it but is still returned by getCount, and the undeclared type 7 shows the
    // number as Number does.
    for (const Case& test :
         {Case{0, Number, nullptr}, Case{120, Number, "120"}, Case{-3, Number, nullptr}, Case{1, Number, "1"},
          Case{4, Exclamation, "!"}, Case{0, Exclamation, nullptr}, Case{12345, BadgeViewType(7), "12345"}}) {
        SCOPED_TRACE(test.count);
        badge->setType(test.type);
        badge->setCount(test.count);
        EXPECT_EQ(badge->getCount(), test.count);
        EXPECT_EQ(container->isVisible(), test.shown != nullptr);
        if (test.shown) {
            EXPECT_EQ(text->getString(), test.shown);
            // Inside the disc's ring, however long the count.
            EXPECT_LE(text->getContentSize().width * text->getScaleX(), disc->getContentSize().width - 8);
        }
    }
}

TEST_F(SmallViews, ABadgeWithNewsKeysCountsTheirUnreadNewsAndFollowsThem)
{
    playAs();
    NewsManager& news = *NewsManager::getInstance();
    bool fetched = false;
    news.update(true, [&](bool) { fetched = true; });
    // The update answers through its callback some frames later. Reading the counts before that
    // would find no news yet.
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    const std::string key = "SceneName::GuildSearchTopScene";
    // With no unread news the comparisons below would hold for a badge that counts nothing.
    ASSERT_GT(news.count(key), 0);

    // Made by hand, so that its keys are there before it binds.
    auto* badge = BadgeView::createFromWidgetReader();
    engine::Node* triggers = engine::Node::create();
    triggers->setName("@target_trigger_name");
    // The key stands in the list twice and is counted twice, while the unknown one adds nothing:
    // with 3 unread news the badge shows 6.
    for (const std::string& name : {key, std::string("no such key"), key}) {
        engine::Node* trigger = engine::Node::create();
        trigger->setName(name);
        triggers->addChild(trigger);
    }
    badge->addChild(triggers);
    showCentred(badge);
    EXPECT_EQ(badge->getCount(), 2 * news.count(key));
    // Puts in a count that matches no news, so the 0 after reading shows that the badge counted
    // again and did not just subtract.
    badge->setCount(9);
    news.read(key);
    EXPECT_EQ(badge->getCount(), 0) << "the news event recounts";
}

TEST_F(SmallViews, AFixedTextSqueezesOnlyWhatIsWiderThanItsLayout)
{
    auto* fixed = FixedText::createFromWidgetReader();
    auto* text = engine::Text::create("");
    text->setName("_text");
    // Must be off before the size is set, or the text would take the size of its content and never
    // be wider than its box.
    text->setAdaptsToContent(false);
    text->setString("あ");
    const float glyph = text->getNaturalSize().width;
    // The box is measured in glyphs of the font in use, so the expected scales do not depend on
    // the font's size.
    text->setContentSize({glyph * 4, 40});
    fixed->addChild(text);
    showCentred(fixed);
    // Two glyphs fit into a box of four and stay at 1, eight are squeezed to 4 / 8 = 0.5, and one
    // glyph afterwards has to return to 1. Only the width changes; the height scale stays 1.
    for (const auto& [shown, scale] :
         {std::pair("ああ", 1.f), std::pair("ああああああああ", 0.5f), std::pair("あ", 1.f)}) {
        fixed->setString(shown);
        EXPECT_EQ(text->getString(), shown);
        EXPECT_NEAR(text->getScaleX(), scale, 0.02f) << shown;
        EXPECT_EQ(text->getScaleY(), 1);
    }
    // Without a _text child there is nothing to write into, and setting a string must pass
    // quietly, without a recorded miss.
    auto* bare = showCentred(FixedText::createFromWidgetReader());
    bare->setString("何もない");
    EXPECT_EQ(engine::takeMisses().size(), 0u);
}

TEST_F(SmallViews, TheMenuBackgroundSwapsOnlyItsBackPlate)
{
    auto* background = showNode(Common::BgCommonBasicLayer::createFromWidgetReader());
    const auto plates = drive::findByPath("common_bg_back_1");
    ASSERT_EQ(plates.size(), 1);
    auto* plate = dynamic_cast<engine::Sprite*>(plates.front());
    ASSERT_TRUE(plate);
    // Texture, node and number of siblings are noted before the swap. Afterwards only the texture
    // may differ, which rules out a new sprite laid over or put in place of the old one.
    const engine::Texture* before = plate->getTexture();
    const size_t children = plate->getParent()->getChildren().size();
    background->changBgImage("images/kit/dialog.png");
    EXPECT_NE(plate->getTexture(), before);
    EXPECT_EQ(drive::findByPath("common_bg_back_1"), plates);
    EXPECT_EQ(plate->getParent()->getChildren().size(), children);
}

TEST_F(SmallViews, ASpriteIsTappedUnlessTheFingerWandersOrItIsOff)
{
    auto* sprite = showCentred(View::Common::TouchbleSprite::create("images/Common/icon_crystal.png"));
    int taps = 0;
    sprite->setTouchCallBack([&] { ++taps; });
    sprite->setTouchBeganScaleUp(true, 2);
    // The callback runs while the finger is still down, the only time when the enlarged scale can
    // be seen.
    player().holdAt(Middle, [&] {
        frames(5);
        EXPECT_FLOAT_EQ(sprite->getScale(), 2);
    });
    frames(5);
    EXPECT_EQ(taps, 1);

    // Moving 15 points is already too far for a tap, but the sprite must still shrink back to its
    // normal size.
    player().drag(Middle, Middle + engine::Vec2(15, 0));
    frames(5);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1);
    player().tapAt(Middle + engine::Vec2(40, 0));
    sprite->setEnabled(false);
    player().tapAt(Middle);
    // Covers three touches at once: the drag, the tap 40 points off the sprite and the tap on the
    // disabled sprite. Any of them counting would make this 2.
    EXPECT_EQ(taps, 1);
}

TEST_F(SmallViews, TabsAndPagePointsReportWhichWasPressed)
{
    auto* navigator = showCentred(NavigatorButtonView::create());
    std::vector<unsigned> points;
    navigator->onPressPoint = [&](auto*, unsigned index) { points.push_back(index); };
    navigator->updateView({.navigatorPos = 0, .size = 3});
    play("tap ButtonView[2]\n tap ButtonView[1]");
    // A finger that lands beside a dot, within the gap round it, still counts.
    player().tapAt(Middle + engine::Vec2(-40 + 15, 30));
    // The dots count from 0, and the near miss by 15 and 30 points goes to the leftmost one.
    EXPECT_THAT(points, ElementsAre(2, 1, 0));

    auto* ranking = showNode(RankingLayer::create());
    // Set before the listener is connected, so this first choice does not end up in the recorded
    // list.
    ranking->setListType(RankingListType::Global);
    std::vector<RankingListType> lists;
    ranking->onListTypeChanged.connect([&](auto type) { lists.push_back(type); });
    // The same tab is tapped twice and goes back and forth: the first tap reports Friends while
    // list_global is the node to be seen, the second reports Global again.
    play("tap tab/ButtonView\n expect-node list_global\n expect-no-node list_friend\n tap tab/ButtonView");
    EXPECT_THAT(lists, ElementsAre(RankingListType::Friends, RankingListType::Global));
}

TEST_F(SmallViews, DialogsShowWhatTheyAreGivenAndReportTheirButtons)
{
    std::string heard;
    auto* extend = showNode(ExtendDialogView::create());
    extend->okCallback = [&](auto*) { heard += "extend "; };
    extend->updateView({"装備BOX拡張", "枠を5つ増やします", 25});
    // Cancel has no callback here, so tapping it must do nothing and leave the dialog up for OK.
    // Only OK adds to heard.
    play("expect-text 装備BOX拡張\n expect-text 枠を5つ\n expect-text 25\n tap button_cancel\n tap button_ok");

    show(SimpleDialogScene::createScene(SimpleDialogLayer::DialogType{}, "題", "本文",
                                        [&](auto*, auto) { heard += "simple "; }));
    play("expect-text 本文\n tap SimpleDialogLayer/ButtonView\n frames 15");

    // The badge serves as any content would: finding its 7 on screen shows that the scene puts the
    // given view inside the frame.
    auto* framed = engine::makeWithInit<DialogScene>(DialogLayer::Small, BadgeView::create(7),
                                                     [&](DialogScene*) { heard += "framed"; });
    showNode(framed);
    play("expect-text 7\n tap DialogLayer/close");
    EXPECT_EQ(heard, "extend simple framed");
    EXPECT_EQ(DialogLayer::create(DialogLayer::DialogType(3)), nullptr);

    // A clip played again drops the first one's completion.
    auto* container = showNode(AnimationContainerDialogInOut::create(false));
    heard.clear();
    container->playIn([&] { heard += "first "; });
    // Two frames leave the first clip unfinished, so the second playIn really interrupts it.
    frames(2);
    container->playIn([&] { heard += "second "; });
    frames(30);
    container->playOut([&] { heard += "out"; });
    frames(30);
    EXPECT_EQ(heard, "second out");

    auto* retry = showNode(RetryDialogView::create());
    retry->setRetryCallback([&] { heard += " retry"; });
    retry->setTitleCallback([&] { heard += " title"; });
    // Each button is tapped twice but heard once, and using up the retry button must not silence
    // the other.
    play("tap button_ok\n tap button_ok\n tap button_cancel\n tap button_cancel");
    EXPECT_EQ(heard, "second out retry title");

    // An empty message still takes 60 points; another type moves OK from the middle to the right.
    auto* second = showCentred(SimpleDialogLayerV2::create(SimpleDialogLayer::TypeOk, "題", ""));
    EXPECT_EQ(drive::findByPath("message").at(0)->getContentSize().height, 60);
    second->okAction = [&](auto*) { heard += " ok"; };
    second->cancelAction = [&](auto*) { heard += " cancel"; };
    // Changed only after the callbacks were set, so they have to survive the move of the buttons.
    // Once OK has been answered, the tap on the cancel side is no longer heard.
    second->setType(SimpleDialogLayer::TypeOkCancel);
    play("expect-node button_right/Sprite\n expect-no-node button_center/Sprite\n tap button_right\n tap button_left");
    EXPECT_EQ(heard, "second out retry title ok");
}

TEST_F(SmallViews, ALayoutIsMadeOnlyAsTheClassItsRootHas)
{
    // A file chosen at run time makes the view only when it names that class.
    EXPECT_NE(LayoutView<DialogLayer>::create("Common/DialogLayerLarge.csb"), nullptr);
    // The layout file itself is good, but its root is of another class. The result must be null
    // and not a view cast to the wrong type.
    EXPECT_EQ(LayoutView<DialogLayer>::create(RetryDialogView::Layout), nullptr);
    EXPECT_EQ(LayoutView<RetryDialogView>::createLayout<DialogLayer>(RetryDialogView::Layout), nullptr);

    // A holder gets a new copy each time, as a plain node or as the class its root has.
    engine::Node* first = TestListItemLayer::createLayout();
    // If the first copy were null, the comparison below would pass for any second copy and prove
    // nothing.
    ASSERT_NE(first, nullptr);
    EXPECT_NE(TestListItemLayer::createLayout(), first);
    EXPECT_NE(Common::SimpleInputDialog::createLayout<Common::SimpleInputDialog>(), nullptr);
    EXPECT_EQ(Common::SimpleInputDialog::createLayout<engine::Sprite>(), nullptr);
}

TEST_F(SmallViews, TheGuideEndsASingleMotionAndKeepsOneTrail)
{
    EXPECT_EQ(NaviCharaView::create("monsters/nobody", NaviCharaView::AnimationType::Skeletal), nullptr);
    // The unknown model above is meant to fail, so whatever misses it recorded are taken off here,
    // before the real guide is made.
    engine::takeMisses();
    auto* guide = showCentred(NaviCharaView::create("monsters/zozazu/zozazu", NaviCharaView::AnimationType::Skeletal));
    bool ended = false;
    guide->setPlayEndCallback([&] { ended = true; });
    guide->playMotion("wait", 0, 1);
    // Waits for the motion's end instead of a fixed number of frames, so the length of the clip
    // can change without breaking the test.
    EXPECT_TRUE(runUntil([&] { return ended; }));

    // The second trail has to replace the first or be ignored, as only one particle system may
    // hang on the guide.
    for (int i = 0; i < 2; ++i)
        guide->addParticle("common/particle/particle_touch.plist");
    EXPECT_EQ(drive::findByPath("NaviCharaView/ParticleSystem").size(), 1);
    guide->stopParticle();
    // Stopping with no trail left has to pass without effect.
    guide->stopParticle();
    play("expect-no-node NaviCharaView/ParticleSystem");
}

TEST_F(SmallViews, WhatIsShownTwiceIsThereOnceAndGoesAgain)
{
    playAs();
    auto* holder = showCentred(AvatarThumbnailHolderView::create());
    // Setting the same avatar twice in a row must not leave two thumbnails, even when the frames
    // that follow let both finish.
    holder->setPlayerAvatarParam();
    holder->setPlayerAvatarParam();
    play("frames 30");
    EXPECT_EQ(drive::findByPath("AvatarThumbnailView").size(), 1);

    auto* waiting = showNode(View::Common::ProcessLoadingView::create());
    waiting->startProcessLoading();
    // A second start adds nothing to be undone, so the single stop below is enough to clear the
    // layer.
    waiting->startProcessLoading();
    play("expect-node ProcessLoadingLayer");
    waiting->stopProcessLoading();
    play("expect-no-node ProcessLoadingLayer");

    auto* short_ = showNode(View::Common::ShortLoadingView::create());
    // Stopped before any start, and twice after the last one: neither may fail, or leave a debt
    // that swallows the next start.
    short_->stopShortLoading();
    short_->startShortLoading();
    short_->startShortLoading();
    EXPECT_EQ(drive::findByPath("ShortLoadingLayer").size(), 1u);
    short_->stopShortLoading();
    short_->stopShortLoading();
    play("expect-no-node ShortLoadingLayer");

    auto* picture = showCentred(View::Common::ItemImageView::create(0, Model::ItemGroupType::Item));
    // Looks for any sprite under the view, which works because the picture has none of its own at
    // this path once the animation is stopped.
    picture->startLoadingAnime();
    picture->startLoadingAnime();
    play("expect-node ItemImageView/Sprite");
    picture->stopLoadingAnime();
    play("expect-no-node ItemImageView/Sprite");

    auto* row = showCentred(TestListItemLayer::createLayer());
    // The second text has to take the place of the first and not be drawn beside it.
    row->setText("最初");
    row->setText("次");
    play("expect-text 次\n expect-no-text 最初");
}

TEST_F(SmallViews, ALoadingBarRoundsItsPercentageToTheNearest)
{
    auto* bar = showCentred(View::Common::LoadingBarView::create());
    // The values sit on both sides of the rounding point: 99.4 goes down to 99%, while 99.5 goes
    // up to 100%, before the bar is full.
    const std::tuple<float, const char*> cases[] = {
        {0, "0%"}, {0.5f, "50%"}, {0.994f, "99%"}, {0.995f, "100%"}, {1, "100%"}};
    for (const auto& [fraction, shown] : cases) {
        bar->setProgress(fraction);
        EXPECT_EQ(dynamic_cast<engine::Text&>(*drive::findByPath("LoadingBarView/text").at(0)).getString(), shown);
        // The bar itself is not rounded: at 0.994 the label says 99% but the scale stays exactly
        // 0.994.
        EXPECT_EQ(drive::findByPath("frame_base/bar").at(0)->getScaleX(), fraction);
    }
}

TEST_F(SmallViews, ANewsPageFillsInItsAddressUnlessItIsClosedFirst)
{
    playAs();
    const std::string address = FullScreenWebLayer::siteUrl("/webview/news/detail/{hunter_id}{token}");
    const std::string filledIn = "/detail/" + std::to_string(Model::context().hunterId);
    // Created but never put on stage, so five frames later the server must not have seen any
    // request for the page.
    NewsWebview::create(address, "閉じた");
    frames(5);
    EXPECT_EQ(server().requestCount("/webview/"), 0);

    bool closed = false;
    auto* news = showCentred(NewsWebview::create(address, "お知らせ"));
    news->setCloseCallback([&] { closed = true; });
    news->createWebview();
    play("tap BtnOk");
    // Called once before OK and once after it. Neither call may add a second web view or fetch the
    // page again, hence the single view and the single request below.
    news->createWebview();
    frames(5);
    EXPECT_TRUE(closed);
    EXPECT_EQ(drive::findByPath("CustomWebview").size(), 1u);
    EXPECT_EQ(server().requestCount(filledIn), 1);
    // The token's placeholder follows the hunter id directly, so a brace there, plain or escaped
    // as %7B, would mean that it was sent without being filled in.
    EXPECT_EQ(server().requestCount(filledIn + "{") + server().requestCount(filledIn + "%7B"), 0);
}

} // namespace
