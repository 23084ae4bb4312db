#include "game/ui/buttons/ButtonView.h"
#include "game/ui/scenes/SubDirector.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Keyboard.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/Text.h"
#include "platform/engine/widgets/TextInput.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Monkey.h"

#include <gmock/gmock.h>

namespace drive {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Journeys : testing::Test, support::Game {
    int clicks = 0;
    engine::Button* button = showNode(engine::Button::create("images/Common/button_ok.png"));

    Journeys()
    {
        button->setName("Ok");
        button->setPosition(320, 500);
        button->setClickListener([this](auto*) { ++clicks; });
        play("patience 2");
    }

    void expectFailure(const std::string& lines, const std::string& reason)
    {
        EXPECT_THAT([&] { play(lines); }, ThrowsMessage<Failure>(HasSubstr(reason))) << lines;
    }
};

TEST_F(Journeys, CannotPressWhatIsCoveredOrHidden)
{
    play("tap Ok");
    auto* cover = engine::Panel::create();
    cover->setName("Cover");
    cover->setContentSize({640, 1136});
    cover->setTouchEnabled(true);
    button->getParent()->addChild(cover);
    expectFailure("frames 1\ntap Ok", "line 2: tap Ok: it is covered by Cover");
    expectFailure("monkey 1 3000", "nothing has taken a touch");
    button->setVisible(false);
    expectFailure("tap Ok", "not on the screen");
    EXPECT_EQ(clicks, 1);
}

// A screen keeps its loading layer hidden between loadings, claiming every touch and letting it through: a button that
// takes no touch then is disabled, whatever that layer does.
TEST_F(Journeys, SayWhyAButtonTakesNoTouchNamingOnlyWhatCoversIt)
{
    auto* view = QVN::View::ButtonView::create();
    view->setName("Strengthen");
    view->setPosition(320, 200);
    view->setContentSize({200, 80});
    view->setEnable(false);
    button->getParent()->addChild(view);
    auto* loading = engine::Node::create();
    loading->setName("Loading");
    loading->setVisible(false);
    auto* claim = engine::TouchListener::create();
    claim->onBegan = [](engine::Touch&) { return true; };
    claim->setSwallowsTouches(false);
    engine::events().add(claim, loading);
    button->getParent()->addChild(loading);

    button->setEnabled(false);
    expectFailure("tap Ok", "tap Ok: it is disabled");
    expectFailure("tap Strengthen", "tap Strengthen: it is disabled");
    view->setEnable(true);
    view->setActive(false);
    expectFailure("tap Strengthen", "tap Strengthen: it is disabled");

    claim->setSwallowsTouches(true);
    button->setEnabled(true);
    expectFailure("tap Ok", "tap Ok: a hidden Loading <Node> takes the touch");
    EXPECT_EQ(clicks, 0);
}

TEST_F(Journeys, SeeWhatACoveredScreenDrawsOnlyAsDrawn)
{
    auto* screens = showNode(QVN::SubDirector::create());
    for (const char* text : {"下の画面", "上の画面"}) {
        auto* screen = QVN::SubScene::create();
        screen->addChild(engine::Text::create(text));
        screens->pushSubScene(screen);
    }
    play("expect-text 上の画面\n"
         "expect-no-text 下の画面\n"
         "expect-drawn 下の画面\n"
         "expect-no-drawn 横の画面");
    screens->popSubScene();
    play("frames 1\nexpect-text 下の画面\nexpect-no-drawn 上の画面");
}

TEST_F(Journeys, MonkeyPressesEveryButtonAndNamesTheScreensItReached)
{
    auto* screen = engine::Node::create();
    screen->setName("PlaygroundScene");
    button->getParent()->addChild(screen);
    button->setVisible(false);
    std::vector<int> presses(30);
    for (size_t index = 0; index < presses.size(); ++index) {
        auto* each = engine::Button::create("images/Common/button_ok.png");
        each->setPosition(float(110 + index % 3 * 210), float(100 + index / 3 * 100));
        each->setName("Button" + std::to_string(index));
        each->setScale(0.5f);
        each->setClickListener([&presses, index](auto*) { ++presses[index]; });
        screen->addChild(each);
    }
    testing::internal::CaptureStdout();
    play("monkey 3 1200");
    EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("reached 1 screens: PlaygroundScene"));
    EXPECT_THAT(presses, testing::Each(testing::Gt(0)));
}

// A run that failed is played again by its seed: the same seed plays the same touches, whatever the memory's order.
TEST_F(Journeys, MonkeyPlaysTheSameTouchesForTheSameSeed)
{
    auto* screen = engine::Node::create();
    screen->setName("PlaygroundScene");
    button->getParent()->addChild(screen);
    button->setVisible(false);
    std::vector<size_t> pressed;
    for (size_t index = 0; index < 12; ++index) {
        auto* each = engine::Button::create("images/Common/button_ok.png");
        each->setPosition(float(110 + index % 3 * 210), float(150 + index / 3 * 160));
        each->setName("Button" + std::to_string(index));
        each->setScale(0.5f);
        each->setClickListener([&pressed, index](auto*) { pressed.push_back(index); });
        screen->addChild(each);
    }
    std::vector<std::vector<size_t>> runs;
    testing::internal::CaptureStdout();
    for (int run = 0; run < 2; ++run) {
        MonkeyMemory memory;
        playMonkey(player(), memory, 11, 900);
        runs.push_back(std::exchange(pressed, {}));
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(runs[0].size(), 12u);
    EXPECT_EQ(runs[0], runs[1]);
}

// A list may hold its rows in another order than it shows them, as one that reuses its rows or built them as its lines
// arrived: the same seed on the same screen touches the same rows.
TEST_F(Journeys, MonkeyTouchesTheSameOfAlikeRowsWhateverOrderTheListHoldsThem)
{
    button->setVisible(false);
    std::vector<std::vector<int>> runs;
    testing::internal::CaptureStdout();
    for (const bool reversed : {false, true}) {
        auto* screen = engine::Node::create();
        screen->setName("PlaygroundScene");
        button->getParent()->addChild(screen);
        std::vector<int> pressed;
        for (int row = 0; row < 8; ++row) {
            const int place = reversed ? 7 - row : row;
            auto* each = engine::Button::create("images/Common/button_ok.png");
            each->setName("Button_Detail");
            each->setScale(0.5f);
            each->setPosition(float(160 + place % 2 * 320), float(200 + place / 2 * 200));
            each->setClickListener([&pressed, place](auto*) { pressed.push_back(place); });
            screen->addChild(each);
        }
        MonkeyMemory memory;
        playMonkey(player(), memory, 23, 600);
        runs.push_back(std::move(pressed));
        screen->removeFromParent();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(runs[0].size(), 8u);
    EXPECT_EQ(runs[0], runs[1]);
}

// What a run played is written down as touches and keys at their frames, which play it again without the monkey.
TEST_F(Journeys, MonkeysTranscriptPlaysItsTouchesAgain)
{
    button->setVisible(false);
    std::vector<size_t> pressed;
    for (size_t index = 0; index < 9; ++index) {
        auto* each = engine::Button::create("images/Common/button_ok.png");
        each->setPosition(float(110 + index % 3 * 210), float(150 + index / 3 * 160));
        each->setScale(0.5f);
        each->setClickListener([&pressed, index](auto*) { pressed.push_back(index); });
        button->getParent()->addChild(each);
    }
    auto* field = engine::TextField::create();
    field->setPosition(320, 900);
    field->setContentSize({400, 72});
    button->getParent()->addChild(field);

    const size_t before = player().transcript().size();
    testing::internal::CaptureStdout();
    play("monkey 3 600");
    testing::internal::GetCapturedStdout();
    const std::vector<size_t> played = std::exchange(pressed, {});
    const std::string typed = field->getString();
    EXPECT_GT(played.size(), 20u);
    EXPECT_THAT(typed, HasSubstr("さる"));
    EXPECT_EQ(player().transcript()[before], "# line 1: monkey 3 600");

    std::string again;
    for (size_t line = before + 1; line < player().transcript().size(); ++line)
        again += player().transcript()[line] + "\n";
    EXPECT_THAT(again, HasSubstr("keys さる"));
    field->setString("");
    engine::setTextFocus(nullptr);
    play(again);
    EXPECT_EQ(pressed, played);
    EXPECT_EQ(field->getString(), typed);
}

// Rows alike but for their texts, most of them hidden further down a list: a player reads them and scrolls on.
TEST_F(Journeys, MonkeyScrollsAListAndPressesRowsThatDifferOnlyInWhatTheySay)
{
    auto* screen = engine::Node::create();
    screen->setName("ListScene");
    button->getParent()->addChild(screen);
    button->setVisible(false);
    auto* list = engine::ListView::create();
    list->setContentSize({400, 400});
    list->setPosition(120, 300);
    screen->addChild(list);
    std::vector<int> presses(30);
    for (size_t index = 0; index < presses.size(); ++index) {
        auto* row = engine::Widget::create();
        row->setContentSize({400, 90});
        row->setTouchEnabled(true);
        row->setClickListener([&presses, index](auto*) { ++presses[index]; });
        auto* title = engine::Text::create("row " + std::to_string(index));
        title->setPosition(200, 45);
        row->addChild(title);
        list->pushBackItem(row);
    }
    list->requestLayout();
    play("monkey 5 4500");
    EXPECT_THAT(presses, testing::Each(testing::Gt(0)));
}

// A dialog's guard hides the screen's buttons: the player answers the dialog first.
TEST_F(Journeys, MonkeyAnswersADialogBeforeWhatLiesBehindIt)
{
    for (int index = 0; index < 30; ++index) {
        auto* behind = engine::Button::create("images/Common/button_ok.png");
        behind->setPosition(float(110 + index % 3 * 210), float(100 + index / 3 * 100));
        behind->setScale(0.5f);
        button->getParent()->addChild(behind);
    }
    auto* guard = engine::Panel::create();
    guard->setContentSize({640, 1136});
    guard->setTouchEnabled(true);
    button->getParent()->addChild(guard);
    auto* answer = engine::Button::create("images/Common/button_ok.png");
    answer->setPosition(320, 568);
    int answers = 0;
    answer->setClickListener([&answers](auto*) { ++answers; });
    guard->addChild(answer);
    play("monkey 7 120");
    EXPECT_GT(answers, 0);
}

// Screens that the monkey moves between, shown one at a time over a footer that every screen shares.
struct Screens : Journeys, testing::WithParamInterface<unsigned> {
    std::vector<engine::Node*> screens;

    Screens() { button->setVisible(false); }

    engine::Node* screen(const std::string& name)
    {
        auto* each = engine::Node::create();
        each->setName(name);
        each->setVisible(screens.empty());
        button->getParent()->addChild(each);
        screens.push_back(each);
        return each;
    }

    void show(engine::Node* shown)
    {
        for (engine::Node* each : screens)
            each->setVisible(each == shown);
    }

    /// Named, with a text of its own.
    engine::Button* control(engine::Node* parent, const std::string& name, engine::Vec2 at, std::function<void()> press,
                            const std::string& text = "")
    {
        auto* each = engine::Button::create("images/Common/button_ok.png");
        each->setName(name);
        each->setScale(0.5f);
        each->setPosition(at);
        each->setClickListener([press = std::move(press)](auto*) { press(); });
        if (!text.empty()) {
            auto* label = engine::Text::create(text);
            label->setPosition(each->getContentSize().width / 2, 20);
            each->addChild(label);
        }
        parent->addChild(each);
        return each;
    }

    void footer(engine::Node* home)
    {
        for (int index = 0; index < 6; ++index) {
            engine::Node* away = index == 0 ? home : screen("Tab" + std::to_string(index) + "Scene");
            control(button->getParent(), "Tab" + std::to_string(index), {float(60 + index * 104), 60},
                    [this, away] { show(away); });
        }
    }

    /// The screens that the monkey, with this seed, reached within the frames.
    std::string monkey(int frames)
    {
        testing::internal::CaptureStdout();
        try {
            play("monkey " + std::to_string(GetParam()) + " " + std::to_string(frames));
        } catch (...) {
            testing::internal::GetCapturedStdout();
            throw;
        }
        return testing::internal::GetCapturedStdout();
    }

    bool reaches(engine::Node* goal, int frames)
    {
        return monkey(frames).find(' ' + goal->getName()) != std::string::npos;
    }

    /// Over the whole window, swallowing every touch, as a dialog's is.
    engine::Panel* guard(const std::string& name)
    {
        auto* each = engine::Panel::create();
        each->setName(name);
        each->setContentSize({640, 1136});
        each->setTouchEnabled(true);
        each->setVisible(false);
        button->getParent()->addChild(each);
        return each;
    }
};

// A ranking: rows alike, each opening a hunter's page full of things and a way back, and below them a button to the
// rewards. A curious player tries a row, comes back, and takes the button rather than every row and the footer first.
TEST_P(Screens, MonkeyTakesTheButtonBesideManyAlikeRows)
{
    engine::Node* ranking = screen("RankingScene");
    engine::Node* hunter = screen("HunterScene");
    engine::Node* rewards = screen("RewardsScene");
    footer(ranking);
    auto* list = engine::ListView::create();
    list->setContentSize({400, 560});
    list->setPosition(120, 440);
    ranking->addChild(list);
    for (int index = 0; index < 6; ++index) {
        auto* row = engine::Widget::create();
        row->setContentSize({400, 90});
        row->setTouchEnabled(true);
        row->setClickListener([this, hunter](auto*) { show(hunter); });
        auto* name = engine::Text::create("hunter " + std::to_string(index));
        name->setPosition(200, 45);
        row->addChild(name);
        list->pushBackItem(row);
    }
    list->requestLayout();
    control(
        ranking, "Rewards", {320, 300}, [this, rewards] { show(rewards); }, "rewards");
    for (int index = 0; index < 12; ++index)
        control(
            hunter, "Piece", {float(110 + index % 3 * 210), float(400 + index / 3 * 120)}, [] {},
            "piece " + std::to_string(index));
    for (int index = 0; index < 4; ++index)
        control(hunter, "Detail" + std::to_string(index), {float(110 + index * 140), 900}, [] {});
    control(hunter, "Back", {80, 1060}, [this, ranking] { show(ranking); });
    EXPECT_TRUE(reaches(rewards, 600));
}

// An avatar maker and its name screen: the name wants a field and then its button. The way back leads to a maker that
// holds nothing new, which a player remembers rather than going back and forth.
TEST_P(Screens, MonkeyGoesOnRatherThanBackToWhatHeldNothingNew)
{
    engine::Node* maker = screen("MakerScene");
    engine::Node* naming = screen("NameScene");
    engine::Node* done = screen("DoneScene");
    bool named = false;
    for (int index = 0; index < 4; ++index)
        control(maker, "Part" + std::to_string(index), {float(110 + index * 140), 700}, [] {});
    control(maker, "Next", {320, 300}, [&] {
        named = false;
        show(naming);
    });
    control(naming, "Field", {320, 700}, [&] { named = true; });
    control(naming, "Enter", {420, 300}, [&] {
        if (named)
            show(done);
    });
    control(naming, "Back", {160, 300}, [&] { show(maker); });
    EXPECT_TRUE(reaches(done, 900));
}

// Each duel of the arena ends at the home. A player remembers that the arena still holds duels not fought and goes
// back to it, rather than wandering the footer's screens at random once the home holds nothing new.
TEST_P(Screens, MonkeyReturnsToWhereSomethingWasStillNew)
{
    engine::Node* home = screen("HomeScene");
    engine::Node* arena = screen("ArenaScene");
    engine::Node* fight = screen("FightScene");
    footer(home);
    for (engine::Node* each : screens)
        if (each->getName().starts_with("Tab"))
            for (int index = 0; index < 8; ++index)
                control(each, "Thing" + std::to_string(index),
                        {float(110 + index % 3 * 210), float(400 + index / 3 * 120)}, [] {});
    control(home, "Arena", {320, 600}, [this, arena] { show(arena); });
    std::vector<int> duels(5);
    for (size_t index = 0; index < duels.size(); ++index)
        control(arena, "Duel" + std::to_string(index), {float(110 + index % 3 * 210), float(400 + index / 3 * 120)},
                [this, fight, &duels, index] {
                    ++duels[index];
                    show(fight);
                });
    control(fight, "Leave", {320, 600}, [this, home] { show(home); });
    reaches(arena, 1800);
    EXPECT_THAT(duels, testing::Each(testing::Gt(0)));
}

// A shop shown over every screen as a dialog, from a button on every screen, whose every pack asks a question. Once
// the shop holds nothing new and its close is known to lead back, a player closes it, rather than only by chance.
TEST_P(Screens, MonkeyClosesAPageOverTheScreenOnceItHoldsNothingNew)
{
    engine::Node* home = screen("HomeScene");
    std::vector<engine::Node*> rooms;
    for (int index = 0; index < 4; ++index) {
        engine::Node* room = rooms.emplace_back(screen("Room" + std::to_string(index) + "Scene"));
        control(home, "Room" + std::to_string(index), {float(110 + index * 140), 700}, [this, room] { show(room); });
        control(room, "Back", {80, 1060}, [this, home] { show(home); });
    }
    engine::Panel* shop = nullptr;
    control(button->getParent(), "Plus", {580, 1060}, [&shop] { shop->setVisible(true); });
    shop = guard("ShopScene");
    engine::Panel* question = guard("Question");
    for (int index = 0; index < 12; ++index)
        control(
            shop, "Pack", {float(110 + index % 3 * 210), float(300 + index / 3 * 160)},
            [question] { question->setVisible(true); }, "pack " + std::to_string(index));
    control(shop, "Close", {320, 200}, [shop] { shop->setVisible(false); });
    control(question, "Ok", {320, 568}, [question] { question->setVisible(false); });
    const std::string reached = monkey(1500);
    for (const engine::Node* room : rooms)
        EXPECT_THAT(reached, HasSubstr(' ' + room->getName()));
}

// A dialog of its own over a screen that holds nothing new: its close is still the way to answer it.
TEST_P(Screens, MonkeyClosesADialogThatLeadsBackToNothingNew)
{
    engine::Node* home = screen("HomeScene");
    engine::Panel* dialog = nullptr;
    int closes = 0;
    control(home, "Open", {320, 300}, [&dialog] { dialog->setVisible(true); });
    dialog = guard("NoticeScene");
    control(dialog, "Close", {320, 568}, [&] {
        ++closes;
        dialog->setVisible(false);
    });
    monkey(3000);
    EXPECT_GT(closes, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Screens, testing::Range(1u, 7u));

TEST_F(Journeys, TellWhatOverlapsAndWhatRunsOutOfItsFrame)
{
    auto* frame = engine::Panel::create();
    frame->setName("Frame");
    frame->setContentSize({200, 100});
    frame->setPosition(100, 100);
    button->getParent()->addChild(frame);
    auto* tag = engine::Panel::create();
    tag->setName("Tag");
    tag->setContentSize({40, 20});
    frame->addChild(tag);

    play("expect-inside Tag Frame\nexpect-apart Tag Ok");
    // Touching edges neither overlap nor leave the frame.
    tag->setPosition(160, 80);
    play("expect-inside Tag Frame");
    expectFailure("expect-inside Tag Frame 2", "is not inside Frame (100,100 200x100) by 2");
    tag->setPosition(158, 78);
    play("expect-inside Tag Frame 2");
    tag->setPosition(170, 50);
    expectFailure("expect-inside Tag Frame", "Tag (270,150 40x20) is not inside Frame (100,100 200x100)");
    expectFailure("expect-apart Frame Tag", "Frame (100,100 200x100) overlaps Tag");
    expectFailure("expect-apart Tag", "expected two paths");
    expectFailure("expect-inside Tag Frame wide", "expected two paths and a margin");
    expectFailure("expect-apart Tag Nowhere", "Nowhere is not on the screen");
}

TEST_F(Journeys, ReadASlidersOrABarsValue)
{
    auto* bar = engine::LoadingBar::create("images/Common/button_ok.png", 89.6f);
    bar->setName("Bar");
    button->getParent()->addChild(bar);
    play("expect-value Bar 90\nexpect-value Bar <91\nexpect-value Bar >89");
    expectFailure("expect-value Bar 89", "it stands at 90");
    expectFailure("expect-value Bar <90", "it stands at 90");
    expectFailure("expect-value Bar >90", "it stands at 90");
    expectFailure("expect-value Ok 90", "Ok is no slider or bar on the screen");
    expectFailure("expect-value Bar <", "expected a path and a number");
    expectFailure("expect-value Bar 90 91", "expected a path and a number");
}

// By their glyphs, not their boxes: a name in a wide box does not cross the count that sits in its empty end.
TEST_F(Journeys, TellWhichTextsCross)
{
    const auto text = [&](const std::string& shown, engine::Vec2 at, engine::Node* parent) {
        auto* each = engine::Text::create(shown, "", 24);
        each->setName(shown);
        each->setPosition(at);
        parent->addChild(each);
        return each;
    };
    engine::Node* screen = button->getParent();
    engine::Text* name = text("ホムラヘルム", {320, 300}, screen);
    name->setTextAreaSize({400, 40});
    engine::Text* count = text("×3", {500, 300}, screen);
    play("expect-texts-apart");
    expectFailure("expect-apart ホムラヘルム ×3", "overlaps");

    count->setPosition(200, 305);
    expectFailure("expect-texts-apart", "\"ホムラヘルム\" (119,293 146x24) crosses \"×3\" (184,294 31x21)");
    expectFailure("monkey 1 90", "texts cross");
    count->setOverlay(true);
    play("expect-texts-apart");
    // Within one overlay its texts still keep apart.
    engine::Text* mark = text("3", {12, 14}, count);
    expectFailure("expect-texts-apart", "\"×3\" (184,294 31x21) crosses \"3\"");
    mark->removeFromParent();
    count->setOverlay(false);

    // Cut away by a clipping panel, as a row scrolled out of its list.
    auto* list = engine::Panel::create();
    list->setContentSize({100, 100});
    list->setClippingEnabled(true);
    screen->addChild(list);
    count->retain();
    count->removeFromParent();
    list->addChild(count);
    play("expect-texts-apart");

    // Cut by its own field, which slides a long line along within itself, clear of the button beside it.
    auto* field = engine::TextField::create();
    field->setContentSize({200, 40});
    field->setPosition(200, 600);
    field->setString("さるさるさるさるさるさるさるさる");
    screen->addChild(field);
    text("送信", {330, 600}, screen);
    play("expect-texts-apart");

    // A screen whose opaque sky covers the window hides the one behind it; a veil that lets it show does not.
    count->removeFromParent();
    screen->addChild(count);
    count->release();
    auto* sky = engine::Sprite::create();
    sky->setAnchorPoint({0, 0});
    sky->setContentSize({640, 1136});
    screen->addChild(sky);
    play("expect-texts-apart");
    sky->setOpacity(128);
    expectFailure("expect-texts-apart", "crosses \"×3\"");
    sky->removeFromParent();

    // Behind a dialog's dark veil a player reads only the dialog, though a touch panel that draws nothing hides
    // nothing. The dialog's own texts count, and a path limits the search.
    auto* shade = engine::Panel::create();
    shade->setContentSize({640, 1136});
    shade->setTouchEnabled(true);
    screen->addChild(shade);
    expectFailure("expect-texts-apart", "crosses \"×3\"");
    shade->setBackgroundColor({6, 10, 18, 184});
    text("ホムラヘルム", {320, 800}, shade);
    play("expect-texts-apart");
    text("ヘルム", {330, 805}, shade);
    expectFailure("expect-texts-apart", "crosses \"ヘルム\"");
    play("expect-texts-apart Ok");
    expectFailure("expect-texts-apart Nowhere", "Nowhere is not on the screen");
}

// An opaque panel drawn after a text, as the header's bar over a row laid under it, hides what it covers: in part, a
// player reads a cut text; whole, nothing that could cross.
TEST_F(Journeys, TellATextThatAPanelDrawnLaterCoversInPart)
{
    engine::Node* screen = button->getParent();
    auto* row = engine::Text::create("ホムラヘルム", "", 24);
    row->setPosition(320, 1040);
    screen->addChild(row);
    auto* bar = engine::Sprite::create("images/kit/strip.png");
    bar->setName("Bar");
    bar->setAnchorPoint({0, 0});
    bar->setContentSize({640, 96});
    bar->setPosition(0, 1044);
    screen->addChild(bar);
    expectFailure("expect-texts-apart",
                  "\"ホムラヘルム\" (247,1028 146x16) lies in part under Bar <Sprite> (0,1044 640x92)");
    expectFailure("monkey 1 90", "a text lies under a panel");

    // Not when the bar lets it show, nor when it is meant to lie over the text, nor when it lies beneath.
    bar->setOpacity(200);
    play("expect-texts-apart");
    bar->setOpacity(255);
    bar->setOverlay(true);
    play("expect-texts-apart");
    bar->setOverlay(false);
    bar->setLocalZOrder(-1);
    play("expect-texts-apart");
    bar->setLocalZOrder(0);

    // Hidden whole, it crosses nothing that lies on the bar; a panel of an opaque colour covers as a picture does.
    bar->setPosition(0, 1000);
    auto* title = engine::Text::create("ヘルム", "", 24);
    title->setPosition(330, 1045);
    screen->addChild(title);
    play("expect-texts-apart");
    bar->removeFromParent();
    auto* strip = engine::Panel::create();
    strip->setName("Strip");
    strip->setContentSize({640, 96});
    strip->setPosition(0, 1044);
    strip->setBackgroundColor({27, 36, 51, 255});
    screen->addChild(strip);
    title->retain();
    title->removeFromParent();
    strip->addChild(title);
    title->release();
    expectFailure("expect-texts-apart", "lies in part under Strip <Panel>");
    strip->removeFromParent();

    // A panel with rounded corners covers with its middle, between its slices.
    auto* popup = engine::Sprite::create("images/kit/panel.png");
    popup->setName("Popup");
    popup->setSliceInsets({20, 20, 20, 20});
    popup->setContentSize({300, 300});
    popup->setPosition(320, 905);
    screen->addChild(popup);
    expectFailure("expect-texts-apart", "lies in part under Popup <Sprite> (170,769 300x272)");
    popup->setContentSize({300, 400});
    popup->setPosition(320, 880);
    play("expect-texts-apart");
    popup->removeFromParent();

    // Hidden whole by two bars drawn after it, each over a part, as a title left under the header's bars.
    for (const float bottom : {1000.f, 1036.f}) {
        auto* each = engine::Sprite::create("images/kit/strip.png");
        each->setAnchorPoint({0, 0});
        each->setContentSize({640, 36});
        each->setPosition(0, bottom);
        screen->addChild(each);
    }
    play("expect-texts-apart");
}

// The monkey looks at every frame it plays, also while it holds a press or drags: a count that steps aside from the
// name while the finger is down, and back under it once the finger lifts, crosses it only in the few frames between
// touches, before and after each hold, which a player reads as glimpses. One that stays through the hold stands.
TEST_F(Journeys, MonkeyFailsOnTextsThatCrossOnEveryFrameOfHalfASecond)
{
    engine::Node* screen = button->getParent();
    auto* name = engine::Text::create("ホムラヘルム", "", 24);
    name->setPosition(320, 300);
    screen->addChild(name);
    auto* count = engine::Text::create("×3", "", 24);
    screen->addChild(count);
    bool down = false;
    auto* finger = engine::TouchListener::create();
    finger->onBegan = [&](engine::Touch&) { return down = true; };
    finger->onEnded = finger->onCancelled = [&](engine::Touch&) { down = false; };
    engine::events().addWithPriority(finger, -1);
    for (const bool staysThroughTheHold : {false, true}) {
        count->schedule("finger", 0, [&, staysThroughTheHold](float) {
            count->setPosition(down && !staysThroughTheHold ? 500 : 330, 305);
        });
        const std::string monkey = "monkey 1 600";
        if (staysThroughTheHold)
            expectFailure(monkey, "texts cross");
        else
            EXPECT_NO_THROW(play(monkey));
    }
    // A fixed priority outlives the scene.
    engine::events().remove(finger);
}

TEST_F(Journeys, FailOnMissesAndOnWhatMakesNoSense)
{
    engine::loadLayout("Absent.csb");
    expectFailure("frames 1", "missing file Absent.csb");
    play("allow-miss file Abs*");
    engine::loadLayout("Absent.csb");
    play("frames 1");

    expectFailure("dance", "unknown command");
    expectFailure("tap-at 3", "expected 2 number");
    expectFailure("wait-text はい", "waited in vain");
    expectFailure("until text はい do tap Ok", "tried in vain");
    expectFailure("type あ", "no field has the focus");
    EXPECT_THROW(readScript("/nowhere/script.txt"), Failure);
}

} // namespace
} // namespace drive
