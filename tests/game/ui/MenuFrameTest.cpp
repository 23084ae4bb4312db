/*
 * Drives the frame that menu screens share (header, second header, footer, info bar, loading
 * indicator and web pages) through a running game, from a scripted player's side. A test puts up a
 * screen, then mixes direct calls on it with play scripts that tap and wait, and reads the result
 * back from the node tree by path. Changes take effect over frames, so a check that depends on an
 * animation or an event first lets frames pass. The game state and the replaceable Routes
 * functions stand in for the rest of the game, and routes that return nullptr let a test record a
 * destination without building its scene.
 */
#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/ExplanatoryTextsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/download/DownloadLayer.h"
#include "game/ui/menu/BaseMenuScene.h"
#include "game/ui/menu/InfoBarHelper.h"
#include "game/ui/web/CustomWebview.h"
#include "game/ui/web/WebDialogs.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

// The smallest menu screen with a whole frame. The tests add layers, dialogs and listeners to it
// from outside, so whatever they see in the frame comes from BaseMenuScene itself.
struct TitledScreen : BaseMenuScene, SubSceneHelper<TitledScreen> {
    using BaseMenuScene::init;
    using SubSceneHelper::create;

    bool init(const std::string& title, SceneCallback onBack = {})
    {
        if (!BaseMenuScene::init())
            return false;
        // The Update side block puts button_update into the header, which the first test needs as
        // the limit for a long title.
        setTitle(title, std::move(onBack), true, SideBlockType::Update);
        showHeader(true);
        showFooter(true);
        return true;
    }
    // Marks this screen as the one behind the footer's menu entry, so tapping MenuButton while it
    // is up must not ask Routes::otherMenu for another.
    FooterEntry footerEntry() const override { return Footer::Menu; }
};

// The constructor enters the game as a player before each test body, so hunter, items and context
// can be read from the first line on.
struct MenuFrame : testing::Test, support::Game {
    MenuFrame() { playAs(); }

    // Gives the left edge in window coordinates, so nodes with different parents can be compared.
    // The call to at(0) throws when the path matches nothing, which fails the test instead of
    // comparing a made-up position.
    static float xOf(const std::string& path) { return drive::windowRectOf(*drive::findByPath(path).at(0)).minX(); }
};

TEST_F(MenuFrame, ShowsThePlayerFollowsTheTablesAndGoesBack)
{
    int backs = 0;
    show(TitledScreen::createScene("とても長くて枠に入りきらない画面の題名です", [&](auto*) { ++backs; }));
    // The hunter's name is waited for before Back is tapped, so the header is known to be filled
    // by then. The 20 frames after the tap would also reveal a second call of the callback.
    play("wait-text " + Model::HunterModel::getInstance()->GetHunter().name + "\ntap Back\nframes 20");
    EXPECT_EQ(backs, 1);
    // The title is deliberately too long: its right edge may touch the update button's left edge
    // but not pass it.
    EXPECT_LE(drive::windowRectOf(*drive::findByPath("Title_Normal").at(0)).maxX(), xOf("button_update"));

    // Read before the request, since the reply changes the table. With 1000 held, the header must
    // come to show 1777, although nothing here tells it to refresh.
    const unsigned zeny = Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Zeny)->quantity;
    Model::API::ZenyAddRequest(Model::context().hunterId, 777).send({});
    play("wait-text " + std::to_string(zeny + 777));

    const float before = xOf("InfoBarLayer/Text");
    frames(15);
    // The text runs leftwards, so the earlier x minus the later one is positive: 80 points in 15
    // frames, a little over 5 a frame.
    EXPECT_NEAR(before - xOf("InfoBarLayer/Text"), 80, 1);
}

TEST_F(MenuFrame, TheHeaderShowsTheRoomsAmountsAndCanStopFollowingTheTables)
{
    auto* header = showNode(TitledScreen::create(nullptr, "題"))->getHeader();
    // These amounts arrive as events and not through the tables, so 12345 and 678 on screen can
    // only come from the header listening to both categories.
    Model::globalEvents().EnqueueEvent(
        System::EventData<int>::New(View::Common::HeaderView::GoldEventCategoryId, 12345));
    Model::globalEvents().EnqueueEvent(
        System::EventData<int>::New(View::Common::HeaderView::CrystalEventCategoryId, 678));
    play("wait-text 12345\nexpect-text 678");

    // From here on a change in the tables must leave the header alone. The request still adds 777,
    // and 30 frames later the 12345 from the event has to be there.
    header->setEnabledAutoUpdate(false);
    Model::API::ZenyAddRequest(Model::context().hunterId, 777).send({});
    play("frames 30\nexpect-text 12345");
}

TEST_F(MenuFrame, AHeaderMadeWhileAFailedFetchLeavesTheHunterBehindShowsTheHunterHeld)
{
    // Kept as a copy taken before the fault is set up, so the expected name and level do not
    // depend on what happens to the table afterwards.
    const Model::Dto::HunterDto hunter = Model::HunterModel::getInstance()->GetHunter();
    server().addFault({.path = "/client/differences/all/get", .times = -1});
    // Both the fault and the reset revision have to be in place before the screen is created,
    // because the case is about a header built while the hunter table counts as out of date.
    Model::VersionDataManager::getInstance()->setLocalRevision(Model::TableId::Hunters, 0);
    show(TitledScreen::createScene("題"));
    play("frames 30\nexpect-text " + hunter.name + "\nexpect-text-in LVText " + std::to_string(hunter.level));
}

TEST_F(MenuFrame, TheFooterSwitchesScreensWithoutLeavingNodesBehind)
{
    int opened = 0;
    // Numbers each screen as it is built, so the script can tell by the title 画面1, 画面2 and so on
    // how many switches have really happened.
    Routes::equipMenu = [&] { return TitledScreen::createScene("画面" + std::to_string(++opened)); };
    // The comma operator reports the failure first and then yields nullptr, which gives the lambda
    // a return value the route can take.
    Routes::otherMenu = [&] { return ADD_FAILURE() << "this screen is up already", nullptr; };
    const auto settledCount = [&] {
        // Lets a transition finish and the old screen be released, otherwise the count would
        // include two screens at once.
        frames(60);
        return engine::Object::liveCount();
    };
    show(TitledScreen::createScene("最初"));
    // The baseline is taken only after the first switch, when 最初 is gone and an equip screen is
    // up, so both counts describe the same kind of screen.
    play("tap MenuButton\ntap EquipButton\nwait-text 画面1\nwait-no-text 最初");
    const size_t objects = settledCount();
    play("patience 120\nuntil text 画面200 do tap EquipButton");
    // Between the two counts lie 199 switches. A single object left behind by each would add 199,
    // far beyond the 10 allowed for ordinary variation.
    EXPECT_LE(settledCount(), objects + 10);
}

TEST_F(MenuFrame, TheBarsAnswerOnlyWhileShownAndAnEndedInfoBarStandsStill)
{
    auto* screen = showNode(TitledScreen::create(nullptr, "題"));
    // The clip of a hiding that was cut short must not hide the header later.
    screen->hideHeader(true);
    // Two frames get the hiding clip under way without letting it finish. The 30 frames further
    // down are there for its end to do harm, if it were still running.
    frames(2);
    screen->getHeader()->hide(false);
    screen->showHeader(false);
    frames(30);
    EXPECT_TRUE(screen->getHeader()->isVisible());

    auto* footer = screen->getFooter();
    std::vector<int> pressed;
    footer->setGlobalMenuListener([&](auto type) { pressed.push_back(type); });
    int asked = 0;
    // The function counts how often the bar asks for a text. The bar is ended after 10 frames, so
    // the count has to stay 0 through the 200 frames that follow.
    footer->setInfoUpdateFunc([&](auto*) { return std::to_string(++asked); });
    footer->startInfoAnimation("");
    frames(10);
    footer->endInfoAnimation();
    engine::Node* text = footer->getChildByName("InfoBarLayer")->getChildByName("Text");
    // Taken after the end and not before it, since the text may still have moved during the 10
    // frames of the animation.
    const float stopped = text->getPositionX();
    frames(200);
    EXPECT_EQ(text->getPositionX(), stopped);
    EXPECT_EQ(asked, 0);

    // A press during the clip that hides the footer is lost; showing it again meanwhile keeps it.
    footer->hide(true);
    play("tap-at " + std::to_string(drive::windowRectOf(*drive::findByPath("GachaButton").at(0)).center().x) + " 50");
    footer->show(true);
    play("frames 30\ntap GachaButton");
    // Both presses aim at the same button, so a single entry means the one made during the clip
    // was dropped and not merely delayed.
    EXPECT_EQ(pressed, std::vector{int(View::Common::FooterView::Gacha)});
}

TEST_F(MenuFrame, AViewsLoadingShowsTheIndicatorOfTheScreenOnStageOnly)
{
    auto* screen = showNode(TitledScreen::create(nullptr, "題"));
    auto* view = engine::make<BaseLayer>();
    screen->addContentLayer(view);
    view->startShortLoading();
    // Started twice but stopped once below: starts are not counted, so one indicator appears and
    // one stop takes it away.
    view->startShortLoading();
    play("frames 2\nexpect-node ShortLoadingLayer");
    EXPECT_EQ(drive::findByPath("ShortLoadingLayer").size(), 1u);
    view->stopShortLoading();
    play("frames 2\nexpect-no-node ShortLoadingLayer");

    // A screen that has left hears nothing more, and a later one answers alone.
    const engine::Ref<BaseMenuScene> gone = screen;
    // The Ref keeps the replaced screen alive, so its state and its front layer can still be read
    // after it has left the stage.
    showNode(TitledScreen::create(nullptr, "次"));
    play("frames 2");
    ASSERT_FALSE(gone->isRunning());
    // The view belongs to the screen that left, yet its request is answered by the running one.
    // One indicator in the tree and an unchanged front layer on the old screen show that only the
    // new screen reacted.
    view->startShortLoading();
    play("frames 2");
    EXPECT_EQ(drive::findByPath("ShortLoadingLayer").size(), 1u);
    EXPECT_EQ(gone->getFrontLayer()->getChildren().size(), 1u) << "only its sub-director";
}

TEST_F(MenuFrame, TheInfoBarGoesThroughThePagesTextsInOrderFromTheFirst)
{
    std::vector<Model::Dto::ExplanatoryTextDto> rows;
    bool isNewest = false;
    Model::ExplanatoryTextsModel::getInstance()->GetExplanatoryTextDtos(1, rows, isNewest);
    // The comparison at the end indexes rows 0 to 2, so a different number of texts has to stop
    // the test here.
    ASSERT_EQ(rows.size(), 3u);
    showNode(TitledScreen::create(nullptr, "題"));
    const auto* text = dynamic_cast<engine::Text*>(drive::findByPath("InfoBarLayer/Text").at(0));
    // A pass starts where the text jumps back to the right edge.
    std::vector<std::string> shown{text->getString()};
    // Collects the starting text and three more, enough to see the order wrap round to the first
    // row. The limit of 3600 frames makes a bar that stands still fail the comparison instead of
    // looping forever.
    for (int frame = 0; shown.size() < 4 && frame < 30 * 120; ++frame) {
        const float x = text->getPositionX();
        frames(1);
        // The text moves left in every ordinary frame, so x can grow only at the jump that starts
        // a new pass.
        if (text->getPositionX() > x)
            shown.push_back(text->getString());
    }
    EXPECT_EQ(shown, (std::vector{rows[0].description, rows[1].description, rows[2].description, rows[0].description}));
}

TEST_F(MenuFrame, TheInfoBarHelperReachesOnlyAMenuScreenOnTop)
{
    auto* screen = showNode(TitledScreen::create(nullptr, "題"));
    const auto* text = dynamic_cast<engine::Text*>(drive::findByPath("InfoBarLayer/Text").at(0));
    Helper::InfoBarHelper::SetInfoBar(Model::InfoBarPageId::EquipDetail);
    EXPECT_EQ(text->getString(), "大切な装備はロックしておくと安心です。");

    // A bare node added beside the screen now lies on top of it. The helper then finds no menu
    // screen there, and the text set for EquipDetail has to stay.
    screen->getParent()->addChild(engine::Node::create());
    Helper::InfoBarHelper::SetInfoBar(Model::InfoBarPageId::PresentBox);
    EXPECT_EQ(text->getString(), "大切な装備はロックしておくと安心です。");
}

TEST_F(MenuFrame, TheFrameIsCoveredWhileAnythingLiesOverItsFooter)
{
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered()) << "a screen that is neither a menu nor the download screen";
    showNode(DownloadLayer::createDownloadLayer());
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered()) << "the download screen leaves the band a strip";
    auto* screen = showNode(TitledScreen::create(nullptr, "題"));
    frames(2);
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered());

    engine::Node* popup = engine::Layer::create();
    screen->addTopLayer(popup);
    // Asked straight after the change with no frame in between, so the answer has to come from the
    // tree as it stands and not from a state refreshed once a frame.
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered());
    screen->removeTopLayer(popup);
    // A dialog is found wherever a screen adds it, deep in a layer too, but only where it is drawn over the footer.
    engine::Node* holder = engine::Node::create();
    screen->addChild(holder);
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered()) << "a holder that draws nothing";
    engine::Node* dialog = engine::Layer::create();
    holder->addChild(dialog);
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered());
    // The same dialog, 200 high, is clear of the footer at y 900 and lies over it at y 100, as y
    // grows upwards.
    dialog->setContentSize({640, 200});
    dialog->setPosition(0, 900);
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered()) << "above the footer";
    dialog->setPositionY(100);
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered());
    // Only the holder is hidden; the dialog keeps its own visible flag, so the check has to take
    // the ancestors into account.
    holder->setVisible(false);
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered());
    screen->removeChild(holder);
    screen->addContentLayer(engine::Layer::create());
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered()) << "the content lies under the frame";
    screen->showMessageDialogOkOnly("題", "本文");
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered());
    play("tap BtnOk\nwait-no-node SimpleDialogLayer");
    EXPECT_FALSE(BaseMenuScene::runningFrameIsCovered());
    // A frame without its footer counts as covered too, although nothing lies over it.
    screen->hideFooter(false);
    EXPECT_TRUE(BaseMenuScene::runningFrameIsCovered());
}

TEST_F(MenuFrame, ASecondHeaderAnswersOnlyWhileShownAndSqueezesItsTitle)
{
    using enum View::Common::SecondHeaderSideBlockType;
    auto* strip = showNode(View::Common::SecondHeaderView::create());
    strip->setPosition(0, 800);
    int presses = 0, backs = 0, hidden = 0;
    strip->setCallbackSecondHeaderPress([&](auto*) { ++presses; });
    strip->setCallbackBackButtonPressed([&](auto*) { ++backs; });
    // Hiding at once, before the strip was ever shown, does not call the completion. The animated
    // hide at the end of the test does.
    strip->hide(false, [&](auto*) { ++hidden; });
    EXPECT_EQ(hidden, 0);
    strip->setBackButtonVisible(true);
    strip->show(false);

    const auto sideBlocks = [] {
        // Joins the names of all the blocks found, so two blocks present together give a string
        // that matches none of the expected ones.
        std::string shown;
        for (const char* name : {"icon_dummy", "button_update", "button_sort", "button_sort2", "button_self",
                                 "button_top50", "block_userdefined"})
            shown += drive::findByPath(name).empty() ? "" : name;
        return shown;
    };
    // Sort and Sort2 lead to the same button, and the undeclared value 9 has to behave like None
    // and leave the strip without a block.
    for (const auto& [type, shown] :
         {std::pair(Sort, "button_sort2"), std::pair(Sort2, "button_sort2"), std::pair(Top50, "button_top50"),
          std::pair(None, ""), std::pair(View::Common::SecondHeaderSideBlockType(9), "")}) {
        strip->setSideBlockType(type);
        EXPECT_EQ(sideBlocks(), shown) << int(type);
    }

    engine::Node* title = drive::findByPath("Title_Normal").at(0);
    strip->setTitle("とても長くて枠に入りきらない画面の題名ですとても長くて枠に入りきらない");
    EXPECT_LT(title->getScaleX(), 0.6f);
    // A short title after a long one must return to full width, so the squeeze is worked out
    // afresh and does not build on the last scale.
    strip->setTitle("短い");
    EXPECT_EQ(title->getScaleX(), 1);

    // A touch that leaves the strip presses nothing; back during the clip that hides it calls nothing.
    play("drag 320 828 320 600\ntap-at 320 828\ntap-at 52 828");
    // Three touches, two results: the drag counts for nothing, the tap at 320 is a press of the
    // strip, and the tap at 52 is back alone and not a press as well.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(backs, 1);
    strip->hide(true, [&](auto*) { ++hidden; });
    // The tap falls into the running clip, and the 20 frames give the clip time to end so that its
    // completion has been called.
    play("tap-at 52 828\nframes 20");
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(MenuFrame, AServedPageShowsItsTextAndItsActionsAct)
{
    auto* screen = showNode(TitledScreen::create(nullptr, "ウェブ"));
    bool closed = false;
    auto* backup = BackupRestoreView::create(BackupRestoreView::Backup);
    backup->setCloseCallback([&] { closed = true; });
    screen->addTopLayer(backup);
    play("wait-text バックアップ\ntap BtnOk");
    EXPECT_TRUE(closed && Model::context().isWebViewShown);

    std::string went;
    // Each route notes its name and argument and returns nullptr, so the destination can be
    // checked while no scene is opened. The assignment binds tighter than the comma, so the note
    // is written first.
    Routes::shop = [&](Routes::ShopDialog dialog) { return went += "shop" + std::to_string(int(dialog)), nullptr; };
    Routes::gachaTop = [&](unsigned id) { return went += "gacha" + std::to_string(id), nullptr; };
    Routes::myStatus = [&] { return went += "me", nullptr; };
    Routes::otherStatusById = [&](unsigned id) { return went += "other" + std::to_string(id), nullptr; };
    Routes::avatarMaking = [&](int phase) { return went += "avatar" + std::to_string(phase), nullptr; };
    Routes::myGuildTop = [&](unsigned id) { return went += "myGuild" + std::to_string(id), nullptr; };
    Routes::otherGuildTop = [&](unsigned id) { return went += "guild" + std::to_string(id), nullptr; };
    auto* page = dynamic_cast<View::Common::CustomWebview*>(drive::findByPath("CustomWebview").at(0));
    // Each row holds the action, the note its route must leave, and the value the page must
    // return. The player's own id leads to me and another id to other7; guild/0 and guild/x open
    // nothing and still return true; an empty id after gacha/ is passed on as 0.
    const std::tuple<std::string, const char*, bool> cases[] = {
        {"shop/zeny", "shop2", true},
        {"shop/gold", "shop0", true},
        {"purchase", "shop1", true},
        {"gacha/", "gacha0", true},
        {"hunter/" + std::to_string(Model::context().hunterId), "me", true},
        {"profile/7", "other7", true},
        {"guild/12", "guild12", true},
        {"guild/0", "", true},
        {"guild/x", "", true},
        {"avatar/2", "avatar2", false},
        {"copy/abc", "", true},
        {"copy/%zz/", "", false},
        {"", "", true}};
    for (const auto& [action, destination, goesOn] : cases) {
        EXPECT_EQ(page->processWebviewAction(action), goesOn) << action;
        // Takes the note and empties it in one step, so a destination left by one action cannot
        // pass for the next one's.
        EXPECT_EQ(std::exchange(went, {}), destination) << action;
    }
    // An address with the action scheme has to reach the same handling as a direct call, within
    // loadUrl itself, as no frame runs before the check.
    page->loadUrl("action://gacha/22");
    EXPECT_EQ(went, "gacha22");
}

} // namespace
} // namespace QVN
