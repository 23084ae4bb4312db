/*
 * Exercises dialogs, buttons, bars, banners and drawing helpers, mostly one widget per test. The
 * Views tests run inside a game and use drive scripts, while the Drawing tests need only a stage
 * and read back the colour of single points. Many tests collect callbacks in a string, list or
 * counter and compare the whole record at the end. That way a callback that comes twice, too early
 * or not at all shows up.
 */
#include "game/ui/banners/BannerView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/NavigatorViews.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "game/ui/containers/ClippingView.h"
#include "game/ui/dialogs/InputNumberView.h"
#include "game/ui/dialogs/ReviewRequestLayer.h"
#include "game/ui/dialogs/SortFilterDialogs.h"
#include "game/ui/scenes/DialogScenes.h"
#include "game/ui/widgets/ChangeSceneView.h"
#include "game/ui/widgets/HorizontalLoopView.h"
#include "game/ui/widgets/RadarChartView.h"
#include "game/ui/widgets/UIProgressBar.h"
#include "platform/engine/io/Settings.h"
#include "platform/engine/widgets/ImageView.h"
#include "tests/support/game/Game.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::View;
using engine::Color;
using testing::ElementsAre;

// Doesn't enter play by itself, unlike a fixture with its own SetUp; a test that needs a player
// calls playAs first.
class Views : public testing::Test, public support::Game {};

// Sort and filter are two pages of one dialog. Choices made on one must survive a visit to the
// other, and nothing reaches the caller before OK.
TEST_F(Views, SortAndFilterChoicesSurviveSwappingThePages)
{
    Model::SortFilterParam param{.sortType = 11, .filter = {.rarities = {2, 9}}};
    int closes = 0;
    // The callbacks only store and count, and neither removes the scene. That is why the dialog
    // can still be used after OK and after cancel.
    show(SortFilterDialogScene::createScene(
        param, [&](auto*, const auto& decided) { param = decided; }, [&](auto*) { ++closes; }));

    play("tap button_ascending");
    // The button was chosen by the tap before. The short patience makes the script give up soon on
    // a button that no longer accepts touches.
    EXPECT_THROW(play("patience 2\n tap button_ascending"), drive::Failure) << "the chosen one takes no touch";
    // Bow is switched on once, while dark is switched on and off again, so the element filter must
    // end up empty.
    play("tap button_filter\n tap button_bow\n tap button_dark\n"
         "tap button_dark\n tap button_sort\n tap button_ok");
    EXPECT_EQ(param.sortType, 10u);
    EXPECT_THAT(param.filter.weaponTypes, ElementsAre(Model::Dto::WeaponType::Bow));
    // The 9 given at the start is dropped and the 2 is kept.
    EXPECT_THAT(param.filter.rarities, ElementsAre(2));
    EXPECT_TRUE(param.filter.elementTypes.empty());

    // Resets both pages and then cancels. The caller's param must remain as it was, although the
    // dialog itself now stands at its defaults.
    play("tap button_reset\n tap button_filter\n tap button_reset\n tap button_cancel");
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(param.sortType, 10u);
    play("tap button_ok");
    // The defaults set by the two resets are handed over only now: sort type 13 and no weapon
    // filter.
    EXPECT_EQ(param.sortType, 13u);
    EXPECT_TRUE(param.filter.weaponTypes.empty());
}

// Opens the same dialog three times: the first decides, the second cancels, and the third accepts
// whatever it finds.
TEST_F(Views, TheEquipmentSortButtonKeepsOneSettingForEveryListWhileTheProcessLasts)
{
    auto* context = Model::SortFilterContext::getInstance();
    auto* director = showNode(SubDirector::create());
    std::vector<uint32_t> applied;
    const auto open = [&] {
        openEquipSortFilterDialog(director,
                                  [&](const Model::SortFilterParam& param) { applied.push_back(param.sortType); });
        frames(2);
    };
    open();
    play("tap button_level\n tap button_ascending\n tap button_filter\n tap button_gun\n tap button_ok");
    frames(2);
    EXPECT_EQ(applied, (std::vector<uint32_t>{18}));
    EXPECT_EQ(director->getRunningSubScene(), nullptr) << "decide closes the dialog";
    EXPECT_EQ(context->getEquipSortFilterParam().sortType, 18u);
    EXPECT_THAT(context->getEquipSortFilterParam().filter.weaponTypes, ElementsAre(Model::Dto::WeaponType::Gun));
    const std::string none = "none";
    // Reads the settings file through a fresh object, so values held only in memory can't show up.
    // Getting the default back proves that nothing was stored.
    EXPECT_EQ(engine::Settings(engine::settings().path()).get("__equip_sort_filter__", none), none)
        << "the choice is kept in memory only";

    // The next list opens on that setting; cancel closes and changes nothing.
    open();
    play("tap button_descending\n tap button_cancel");
    frames(2);
    EXPECT_EQ(director->getRunningSubScene(), nullptr);
    EXPECT_EQ(applied.size(), 1u);
    // OK without any other choice reports 18 again. Had the cancelled dialog kept its descending
    // choice, another number would come out.
    open();
    play("tap button_ok");
    EXPECT_EQ(applied, (std::vector<uint32_t>{18, 18}));
}

// Tries each number from -2 to 30, so the gaps and both ends of the offered range are covered as
// well.
TEST_F(Views, EverySortTypeOnOfferShowsAsItselfAndAnyOtherAsNewestFirst)
{
    auto* sort = showNode(SortDialogLayer::create());
    // The ascending number of each key, in the order of its toggles; the next number sorts descending.
    const std::pair<const char*, int> keys[] = {{"button_get", 12},    {"button_level", 18}, {"button_skilllevel", 20},
                                                {"button_rarity", 10}, {"button_name", 22},  {"button_power", 24}};
    const auto checked = [&](const char* name) { return childOf<ToggleButtonView>(sort, name)->isChecked(); };
    for (int type = -2; type <= 30; ++type) {
        SCOPED_TRACE(type);
        sort->updateView({type});
        // Clearing the lowest bit leads from a descending number to its ascending partner: 13 and
        // 12 both give 12, the key of button_get.
        const auto* key = std::ranges::find_if(keys, [&](const auto& key) { return (type & ~1) == key.second; });
        const bool offered = key != std::end(keys);
        // Any number not on offer falls back to 13, which is button_get descending.
        EXPECT_EQ(sort->getSortType(), offered ? type : 13);
        for (const auto& [name, ascending] : keys)
            EXPECT_EQ(checked(name), name == (offered ? key->first : "button_get")) << name;
        EXPECT_EQ(checked("button_ascending"), offered && type % 2 == 0);
        // Exactly one direction is on for every input, including those that aren't offered.
        EXPECT_NE(checked("button_ascending"), checked("button_descending"));
    }
}

// Back on an empty field reports nothing. After "0" the 7 replaces the zero instead of making
// "07", and the 5 is refused because "70" already has two digits. OK then hands over "70".
TEST_F(Views, NumberPadDropsLeadingZerosAndStopsAtItsLimit)
{
    auto* pad = showNode(InputNumberView::create());
    pad->setPosition(320, 568);
    pad->maxDigits = 2;
    std::string heard;
    pad->onChangedNumber = [&](const std::string& text) { heard += text + ","; };
    pad->onDecide = [&](const std::string& text) { heard += "=" + text; };
    for (const std::string key : {"Back", "0", "Back", "0", "7", "0", "5", "OK"})
        play("tap Button_" + key);
    EXPECT_EQ(heard, "0,,0,7,70,=70");
}

// The bar fills from 30 to 100, then to 100 a second time, and finally to 97. It must stand still
// at each 100 until restart is called.
TEST_F(Views, ProgressBarWaitsAtEachLevelUpAndAtNoOtherTime)
{
    auto* bar = showNode(UIProgressBar::create());
    int levels = 0, completions = 0;
    bar->setOnProgressPercentMax([&](auto*, float) { ++levels; });
    bar->setOnProgressComplete([&](auto*, float) { ++completions; });
    bar->startPercent(30)->endPercent(97)->repeat(2)->pauseIfPercentMax(true)->start();
    for (const int level : {1, 2}) {
        // Thirty frames are enough to reach the top. That the bar is still at 100 with one more
        // level counted shows that it waits.
        frames(30);
        EXPECT_EQ(levels, level);
        EXPECT_EQ(bar->getCurrentBarPercent(), 100);
        bar->restart();
    }
    // The last pass ends at 97, below the top, so it reports completion and no further level.
    frames(30);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar->getCurrentBarPercent(), 97);
}

// Each type is stopped after 1, 16 and 60 frames. The callbacks heard in total must be the same
// each time, whether they came during play or from forceEndAnimation.
TEST_F(Views, CurtainReportsTheSameMomentsWhetherPlayedOrCutShort)
{
    auto* curtain = showNode(ChangeSceneView::create());
    std::string heard;
    curtain->setOnChangeCallback([&](auto*) { heard += "c"; });
    curtain->setOnEndCallback([&](auto*) { heard += "e"; });
    using enum ChangeSceneType;
    for (const auto& [type, moments] : {std::pair{Out, "e"}, {In, "e"}, {Change, "ce"}}) {
        for (const int framesPlayed : {1, 16, 60}) {
            curtain->playAnimation(type);
            frames(framesPlayed);
            // Only the full 60 frames guarantee that everything was reported during play. For the
            // shorter runs it is left open at this point.
            EXPECT_TRUE(framesPlayed < 60 || heard == moments);
            curtain->forceEndAnimation();
            EXPECT_EQ(curtain->getChildByName("Left")->getPositionX() > 0, type == Out);
            // Further frames after the forced end would bring out a callback that is reported a
            // second time.
            frames(60);
            // Exchange also empties the record for the next round.
            EXPECT_EQ(std::exchange(heard, ""), moments);
        }
    }
}

TEST_F(Views, NavigatorCentresItsPointsAndKeepsOneOn)
{
    auto* navigator = showNode(NavigatorView::create());
    // Draws the row as text, with O for the point that is on. Texture and rectangle are both
    // compared, since different pictures may lie on one texture.
    const auto looks = [&] {
        std::string row;
        const auto [texture, rect] = navigator->getTextureWithRect(true);
        for (const engine::Node* point : navigator->getChildren()) {
            const auto* sprite = static_cast<const engine::Sprite*>(point);
            row += sprite->getTexture() == texture && sprite->getTextureRect() == rect ? 'O' : '.';
        }
        return row;
    };
    navigator->updateView({.navigatorPos = 4, .size = 5});
    EXPECT_EQ(looks(), "....O");
    // Position 4 no longer exists with two points, so the last one takes over.
    navigator->setSize(2);
    EXPECT_EQ(looks(), ".O");
    EXPECT_EQ(navigator->getChildren()[0]->getPositionX(), -navigator->getChildren()[1]->getPositionX());
    // The position is set while there are only two points, yet point 3 lights up once there are
    // four. It must therefore be kept as given and limited only for display.
    navigator->setNavigatorPos(3);
    navigator->setSize(4);
    EXPECT_EQ(looks(), "...O");
}

// While the layer moves in, neither a request to move out nor a tap on its OK button may have any
// effect.
TEST_F(Views, ReviewRequestIgnoresItsButtonsWhileItMoves)
{
    auto* layer = showNode(ReviewRequestLayer::create());
    std::vector<Model::ReviewRequestUserActionType> answers;
    layer->onUserAction.connect([&](auto*, auto answer) { answers.push_back(answer); });
    bool shown = false;
    layer->playInAnimation([&] { shown = true; });
    // This callback must never run, since the request comes during the other animation.
    layer->playOutAnimation([] { ADD_FAILURE(); });
    // Taps the spot where the button is at this moment, before the layer has come to rest.
    player().tapAt(childOf(layer, "container/ok")->convertToWorldSpace({100, 40}));
    ASSERT_TRUE(runUntil([&] { return shown; }));
    play("tap later");
    // A single answer proves that the early tap on OK was dropped and not saved up for later.
    EXPECT_THAT(answers, ElementsAre(Model::ReviewRequestUserActionType::Later));
}

TEST_F(Views, ADisabledButtonShowsTheGreyFaceAndItsOwnAgainOnceEnabled)
{
    auto* layer = showNode(ReviewRequestLayer::create());
    auto* button = childOf<ButtonView>(layer, "container/ok");
    ASSERT_TRUE(button);
    // Identifies a picture by texture and rectangle together. A node that is no image gives an
    // empty pair, which the assertion on both textures catches.
    const auto pictureOf = [](engine::Node* node) {
        const auto* look = dynamic_cast<engine::ImageView*>(node);
        return look ? std::pair(look->getSprite()->getTexture(), look->getSprite()->getTextureRect())
                    : std::pair<engine::Texture*, engine::Rect>();
    };
    const auto face = [&] { return pictureOf(button->getNormalView()); };
    const auto own = face(), grey = pictureOf(childOf(button, "_disabled_face"));
    ASSERT_TRUE(own.first && grey.first);
    // If both faces were the same picture, the comparisons below could not tell them apart.
    ASSERT_NE(own, grey);
    button->setEnable(false);
    EXPECT_EQ(face(), grey) << "a grey tint alone leaves an orange face orange";
    EXPECT_EQ(button->getNormalView()->getContentSize(), engine::Size(488, 80)) << "as wide as its own";
    button->setEnable(true);
    EXPECT_EQ(face(), own);

    // A look that the game gives it keeps its own picture, under the tint's grey.
    auto* other = engine::ImageView::create("images/kit/tab_on.png");
    // This look has no grey counterpart, so disabling the button must tint it and leave the
    // picture alone.
    button->setNormalView(other);
    const auto given = face();
    button->setEnable(false);
    EXPECT_EQ(face(), given);
    EXPECT_EQ(other->getColor(), Color::Gray);
}

// Follows the banners from the model through its signal to the view, then checks the taps, and
// last how the model filters and orders its items.
TEST_F(Views, BannersArriveTurnAndReportTheOneTapped)
{
    playAs();
    auto* view = showNode(BannerView::create());
    const auto model = std::make_shared<Model::BannersModel>(Model::BannerCategory::Home);
    int updates = 0;
    model->onUpdate.connect([&](const auto& banners) {
        ++updates;
        view->updateView(banners);
    });
    model->requestUpdate();
    // The second request comes while the first is still open, and together they must cause a
    // single update.
    model->requestUpdate();
    // Long enough for the view to turn once by itself, so the first tap hits the second banner.
    frames(30 * 5);
    ASSERT_EQ(updates, 1);

    std::vector<Model::BannerData> tapped;
    view->onTap = [&](const auto& banner) { tapped.push_back(banner); };
    // From the second banner, two steps back lead past the first to the last one. The closing drag
    // is no tap and must add nothing to the list.
    play("tap-at 300 50\n tap prev\n tap prev\n frames 20\n tap-at 300 50\n drag 450 50 100 50");
    EXPECT_THAT(tapped, ElementsAre(model->getItems()[1], model->getItems().back()));

    // Banner 2, whose term_to is 1, drops out. Banner 3 comes before banner 1 although it was
    // given after it.
    model->updateBanner({{.id = 1, .seq = 2}, {.id = 2, .term_to = 1}, {.id = 3, .seq = uint32_t(-1)}});
    EXPECT_THAT(model->getItems(), ElementsAre(Model::BannerData{3}, Model::BannerData{1}));
}

// The picture is red on the left half and blue on the right. Moved right by 100 of its 400 units,
// it shows blue up to 100, red up to 300 and then blue again.
TEST(Drawing, ALoopingPictureComesBackOnTheOtherSide)
{
    support::Stage stage;
    const engine::Rgba pixels[] = {Color::Red, Color::Blue};
    auto* sprite =
        engine::Sprite::createWithTexture(engine::Texture::create(2, 1, engine::Texture::Format::Rgba8, pixels));
    // The loop view reads the movement from this JSON in the child's name, one value being a
    // number and the other a string. The picture is the same from top to bottom, so a vertical
    // shift leaves the colours unchanged.
    sprite->setName(R"({"vu": 15, "vv": "9"})");
    sprite->setContentSize({400, 100});
    sprite->setPosition(200, 50);
    stage.add(Common::HorizontalLoopView::createFromWidgetReader())->addChild(sprite);

    // A quarter of its width.
    stage.frames();
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Blue);
    EXPECT_EQ(stage.colorAt({250, 50}), Color::Red);
    EXPECT_EQ(stage.colorAt({350, 50}), Color::Blue);
}

// The mask covers 400 x 100 at the origin, but only its left half is opaque. The red layer may be
// seen there and neither in the transparent half nor above the mask.
TEST(Drawing, AClippingViewShowsOnlyWhatItsMaskCovers)
{
    support::Stage stage;
    const engine::Rgba pixels[] = {{255, 255, 255, 255}, {0, 0, 0, 0}};
    auto* mask =
        engine::Sprite::createWithTexture(engine::Texture::create(2, 1, engine::Texture::Format::Rgba8, pixels));
    // The clipping view tells the mask from its ordinary content by this name.
    mask->setName("_mask");
    mask->setContentSize({400, 100});
    mask->setPosition(200, 50);
    auto* view = stage.add(ClippingView::createFromWidgetReader());
    view->addChild(mask);
    view->addChild(engine::ColorLayer::create(Color::Red));

    stage.frames();
    EXPECT_EQ(stage.colorAt({50, 50}), Color::Red);
    EXPECT_NE(stage.colorAt({350, 50}), Color::Red);
    EXPECT_NE(stage.colorAt({50, 150}), Color::Red);
}

// Four axes stand a quarter turn apart, and only item 1 has a small value. The shape must reach
// far out on the other axes and stop short on that one.
TEST(Drawing, ARadarChartReachesAsFarAsItsValues)
{
    support::Stage stage;
    auto* chart = stage.add(RadarChartView::create(4), {300, 300});
    chart->setRadarSize(400);
    // The centre has a colour of its own. It is made red like the tips, so that any covered point
    // is plain red.
    chart->setCenterColor(Color::Red);
    for (unsigned item = 0; item < 4; ++item) {
        chart->setItemPosition(item, item / 4.f);
        chart->setItemValue(item, item == 1 ? 0.25f : 1);
        chart->setItemColor(item, Color::Red);
    }
    EXPECT_EQ(stage.colorAt({420, 280}), Color::Red);
    EXPECT_EQ(stage.colorAt({300, 150}), Color::Red);
    // This point is 100 from the centre along the axis of item 1, beyond its value of 0.25. The
    // point checked just before lies 150 out on the opposite axis and is still covered.
    EXPECT_NE(stage.colorAt({300, 400}), Color::Red);
}

} // namespace
