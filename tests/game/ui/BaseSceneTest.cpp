/*
 * Drives the game's screens through scripted touches and reads what they did from a trace string.
 * Callbacks append a short word to the trace, and take() returns and clears it, so a check covers
 * what happened since the last one and in which order. Screens puts up one full-size button that
 * shows whether a touch got through whatever lies above it. Requests adds a request step whose
 * completion the test keeps and answers by hand, which lets it hold a try open, retry it or answer
 * too late.
 */
#include "game/ui/scenes/BaseScene.h"
#include "game/model/ErrorObject.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/GachaRequests.h"
#include "game/model/api/ServiceRequests.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "game/ui/dialogs/SimpleDialogLayerV2.h"
#include "game/ui/dialogs/SimpleInputDialog.h"
#include "game/ui/scenes/SubDirector.h"
#include "game/ui/scenes/SubDirectorV2.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "tests/game/model/api/Given.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Model::Dto::ErrorCodeDto;

/// A screen that is one big button, which notes its presses.
struct ButtonScreen : BaseScene, SubSceneHelper<ButtonScreen> {
    using BaseScene::init;
    using SubSceneHelper::create;

    bool init(std::string& trace, std::string name, engine::Rect area = {0, 0, 640, 1136})
    {
        BaseScene::init();
        button = View::ButtonView::create();
        button->setTouchRect(area);
        // The trace is held by reference and has to outlive the button; the name is copied.
        button->pressAction = [&trace, name](auto*) { trace += name; };
        button->holdAction = [&trace](auto*) { trace += "(hold)"; };
        getMainLayer()->addChild(button);
        return true;
    }

    View::ButtonView* button = nullptr;
};

struct Screens : testing::Test, support::Game {
    std::string trace;
    // Members are set up in the order they are declared, so the trace exists by the time the
    // screen takes a reference to it.
    ButtonScreen* screen = showNode(ButtonScreen::create(nullptr, trace, "behind"));

    auto note(const char* text)
    {
        return [this, text](auto&&...) { trace += text; };
    }
    std::string take() { return std::exchange(trace, {}); }
    static float heightOf(const std::string& path)
    {
        return drive::windowRectOf(*drive::findByPath(path).at(0)).size.height;
    }
};

TEST_F(Screens, AButtonPressesHoldsAndLetsGo)
{
    screen->button->setTouchRect(engine::Rect(0, 0, 100, 100));
    // The hold is reported while the finger is down, and the release still counts as a press.
    play("hold 50 50 25");
    EXPECT_EQ(take(), "(hold)behind");
    play("drag 50 50 300 50\ndrag 50 50 70 50");
    EXPECT_EQ(take(), "behind");
    // From here on a drag within the button no longer presses it, and neither does a tap once it
    // is disabled.
    screen->button->cancelOnDrag = true;
    play("drag 50 50 70 50");
    screen->button->setEnable(false);
    play("tap-at 50 50");
    EXPECT_EQ(take(), "");
}

TEST_F(Screens, AButtonForfeitsItsHoldOnceLeftAndIgnoresOtherFingersLongDragsAndOldTouches)
{
    using enum engine::TouchPhase;
    auto* button = screen->button;
    button->setTouchRect(engine::Rect(0, 0, 100, 100));
    const auto touch = [this](engine::TouchPhase phase, float x, int finger = 0) {
        engine::events().dispatchTouch(phase, finger, {x, 50});
        frames();
    };
    // The finger leaves at 150 and comes back: the 30 frames that follow bring no hold, but the
    // release inside still presses.
    touch(Began, 50), touch(Moved, 150), touch(Moved, 50), frames(30), touch(Ended, 50);
    EXPECT_EQ(take(), "behind");
    // The first finger lies beside the button, and yet the second one's tap on it counts for
    // nothing.
    touch(Began, 300), touch(Began, 50, 1), touch(Ended, 50, 1), touch(Ended, 300);
    EXPECT_EQ(take(), "");

    button->cancelOnDrag = true;
    // A drag of exactly 10 still presses; 10.1 is too far.
    for (const auto& [to, pressed] : {std::pair(60.f, true), std::pair(60.1f, false)}) {
        touch(Began, 50), touch(Moved, to), touch(Ended, to);
        EXPECT_EQ(take(), pressed ? "behind" : "") << to;
    }

    // Off the stage in mid-touch, and back with a new listener.
    const engine::Ref<View::ButtonView> held = button;
    touch(Began, 50);
    // The Ref above keeps the button alive while it has no parent.
    button->removeFromParent();
    screen->getMainLayer()->addChild(button);
    // The first Ended belongs to the touch from before the removal and presses nothing; the full
    // tap after it gives the one press.
    touch(Ended, 50), touch(Began, 50), touch(Ended, 50);
    EXPECT_EQ(take(), "behind");
}

TEST_F(Screens, ALongMessageGrowsItsDialogWhichBlocksAndReportsOnce)
{
    screen->showMessageDialog("確認", "短い", note("cancel"), note("ok"));
    const float shortHeight = heightOf("PanelBase");
    play("tap BtnCancel\nexpect-no-node SimpleDialogLayer");
    std::string message;
    // Without spaces the text has to wrap inside a word to make the panel higher.
    for (int i = 0; i < 12; ++i)
        message += "空白のない長い日本語の文章です。";
    auto* dialog = SimpleDialogLayer::create(SimpleDialogLayer::TypeRetryCancel, "確認", message);
    dialog->setCloseCallback([&](auto button) { trace += std::to_string(button); });
    screen->addChild(dialog);
    EXPECT_GT(heightOf("PanelBase"), shortHeight + 200);
    // The first tap would note "behind" if the dialog let it through. Of the three button taps
    // that follow, the first alone is reported, as ButtonRetry, because BtnOk stands for the retry
    // in this type.
    play("tap-at 10 10\ntap BtnOk\ntap BtnOk\ntap BtnCancel");
    EXPECT_EQ(take(), "cancel" + std::to_string(SimpleDialogLayer::ButtonRetry));
}

TEST_F(Screens, EachTypeReportsItsOwnButtonAndOnlySomeResultsGetADialog)
{
    using Type = SimpleDialogLayer::DialogType;
    // Results 0, 2, 6 and 7 ask for no dialog, while 999, a value far outside the run, gets the
    // plain one with OK.
    const std::pair<int, std::optional<Type>> results[] = {
        {0, {}},           {1, Type::TypeOk}, {2, {}}, {3, Type::TypeRetryCancel}, {4, Type::TypeRetry},
        {5, Type::TypeOk}, {6, {}},           {7, {}}, {999, Type::TypeOk}};
    for (const auto& [processing, type] : results) {
        const ErrorCodeDto error{.processing = processing};
        EXPECT_EQ(SimpleDialogLayer::typeFor(error), type) << processing;
        EXPECT_EQ(View::SimpleDialogLayerV2::create(error, std::function<void()>(), std::function<void()>()) != nullptr,
                  type.has_value())
            << processing;
    }

    // What OK reports, and whether it stands alone in the middle.
    const std::tuple<Type, SimpleDialogLayer::DialogButtonType, bool> presses[] = {
        {Type::TypeOkCancel, SimpleDialogLayer::ButtonOk, false},
        {Type::TypeOk, SimpleDialogLayer::ButtonOk, true},
        {Type::TypeClose, SimpleDialogLayer::ButtonClose, true},
        {Type::TypeRetry, SimpleDialogLayer::ButtonRetry, true},
        {Type::TypeRetryCancel, SimpleDialogLayer::ButtonRetry, false}};
    for (const auto& [type, reported, alone] : presses) {
        auto* dialog = SimpleDialogLayer::create(type, "題", "本文");
        dialog->setCloseCallback([&](auto button) { trace += std::to_string(button); });
        dialog->setTouchPriority(-1);
        screen->addChild(dialog);
        play(alone ? "expect-no-node BtnCancel" : "expect-node BtnCancel");
        EXPECT_EQ(std::abs(drive::windowRectOf(*drive::findByPath("BtnOk").at(0)).center().x - 320) < 1, alone);
        play("tap-at 10 10\ntap BtnOk");
        // Each turn takes its dialog away, so that the next one finds its own BtnOk at index 0.
        dialog->removeFromParent();
        EXPECT_EQ(take(), std::to_string(reported)) << type;
    }
}

TEST_F(Screens, ErrorsRouteTheirButtonsAndNoneLeavesItsCallerWaiting)
{
    // Result 2 gets no dialog, so the callback has to run without one, or the caller would wait
    // for ever.
    screen->showMessageDialog(ErrorCodeDto{.processing = 2}, note("declined "));
    play("expect-no-node SimpleDialogLayer\nframes 1");
    auto error = DefaultErrorObjectFactory::create(ErrorCategoryCodeId::HashMismatch);
    // With a retry set, BtnOk runs it in place of the "closed " callback, which leaves no word in
    // the trace.
    error->setParameterAsRetriableError(note("retry "));
    screen->showMessageDialog(error, note("closed "));
    play("expect-text （エラーコード：100-1008）\ntap BtnOk");

    auto* second = View::SimpleDialogLayerV2::create(error, std::function<void()>(note("closed")));
    // The capture shows the dialog as the lambda is made and keeps the function that hides it.
    // That function takes a callback of its own, whose word comes last in the trace.
    second->anyButtonAction = [hide = screen->showDialog(second), this](auto*) { hide(note(" hidden")); };
    play("tap button_left\nwait-no-node SimpleDialogLayerV2");
    EXPECT_EQ(take(), "declined retry closed hidden");
}

TEST_F(Screens, TheInputDialogHandsOverTwelveCharactersAndTheConfirmationItsAnswer)
{
    screen->showSimpleInputDialog("合言葉", "入力してください", {}, [&](std::string text) { trace = text; });
    // Thirteen characters are typed and the last one is dropped.
    play("tap EditBox\ntype あいうえおかきくけこさしす\ntap OKButton\nwait-no-node SimpleInputDialog");
    EXPECT_EQ(take(), "あいうえおかきくけこさし");
    // On its own the dialog stays until it has faded: a second button pressed while the first bounces is too late.
    auto* input = View::Common::SimpleInputDialog::create();
    input->setCloseButtonCallBack(note("closed"));
    input->setOKButtonCallBack(note("ok"));
    screen->addChild(input);
    play("tap-at 447 381\ntap-at 190 381\ntap-at 10 10\nwait-no-node SimpleInputDialog\nframes 15");
    EXPECT_EQ(take(), "ok");

    auto* confirm = View::ItemUseConfirmDialogLayer::create("効果発動", "を消費して", "よろしいですか？",
                                                            Model::ItemId::Crystal, "5個");
    confirm->setCloseCallback([&](bool ok) { trace += ok ? "yes" : "no"; });
    screen->addChild(confirm);
    // This dialog reports both presses, unlike SimpleDialogLayer, which stops after the first.
    play("tap BtnOk\ntap BtnCancel");
    EXPECT_EQ(take(), "yesno");
}

TEST_F(Screens, TheCountedIndicatorLocksOnlyWhileALockingLoadRuns)
{
    // Two locking loads and one without a lock are open. After one end a lock remains, and
    // stopAllLoading() does not lift it, so the tap is still swallowed.
    screen->beginShortLoading();
    screen->beginShortLoading();
    screen->beginShortLoadingWithoutUILock();
    screen->endShortLoading();
    screen->stopAllLoading();
    play("tap-at 10 10");
    EXPECT_EQ(take(), "");
    // The last lock goes, and the indicator stays for the load that does not lock.
    screen->endShortLoading();
    play("tap-at 10 10\nexpect-node ShortLoadingLayer");
    EXPECT_EQ(take(), "behind");
    screen->endShortLoadingWithoutUILock();
    play("expect-no-node ShortLoadingLayer");
}

/// A screen's request whose answers the test gives.
struct Requests : Screens {
    int tries = 0;
    std::optional<RequestEnd> pending;

    bool send(RequestLook look = {})
    {
        return screen->sendRequest([this](const RequestEnd& end) { ++tries, pending = end; }, note("gave up"),
                                   BaseScene::OneTouchKey, std::move(look));
    }
    bool answer(bool ok, const ErrorCodeDto& result)
    {
        // The pending completion is taken out before it is called, because a retry may run the
        // step and store a new one. The test has to have a try open here, as an empty optional
        // must not be called.
        return std::exchange(pending, std::nullopt)->operator()(ok, result);
    }
    /// Whether the key is free, leaving it so.
    bool keyFree() { return screen->first(BaseScene::OneTouchKey) && screen->resetFirst(BaseScene::OneTouchKey); }
};

TEST_F(Requests, AnAnswerThatCallsForNoDialogStillEndsInOneAndFreesTheScreen)
{
    // An empty JSON object gives an answer that is not ok although its result says it succeeded.
    const auto [ok, gachas, lacking] = given(Model::API::GachaAllGetRequest(), "{}");
    ASSERT_TRUE(!ok && lacking.succeeded());
    for (const auto& [ok, result] : {std::pair(false, lacking), std::pair(false, ErrorCodeDto{.processing = 2})}) {
        ASSERT_TRUE(send());
        play("expect-node ShortLoadingLayer\ntap-at 10 10");
        // The key is taken, so a second send is refused and its step does not run; the count of 2
        // at the end relies on this.
        EXPECT_FALSE(send());
        EXPECT_FALSE(answer(ok, result));
        play("expect-text エラー\nexpect-text 不明なエラーが発生しました。\nexpect-no-node ShortLoadingLayer");
        // The key stays taken while the dialog is open and comes free with its button.
        EXPECT_FALSE(keyFree());
        play("tap BtnOk\nexpect-no-node SimpleDialogLayer");
        EXPECT_EQ(take(), "gave up") << result.processing;
        EXPECT_TRUE(keyFree());
    }
    EXPECT_EQ(tries, 2);
}

TEST_F(Requests, RetryRepeatsTheStepUnderTheKeyAndEveryOtherEndFreesIt)
{
    const ErrorCodeDto noAnswer{.processing = Model::Dto::Processing::Retry, .message_body = "通信に失敗しました。"};
    ASSERT_TRUE(send());
    EXPECT_FALSE(answer(false, noAnswer));
    play(
        "expect-text 通信に失敗しました。\nexpect-no-node ShortLoadingLayer\ntap BtnOk\nexpect-node ShortLoadingLayer");
    EXPECT_EQ(tries, 2);
    // The key is held throughout the retry, so a new request cannot start beside it.
    EXPECT_FALSE(send() || keyFree());
    EXPECT_TRUE(answer(true, {}));
    play("expect-no-node ShortLoadingLayer\nexpect-no-node SimpleDialogLayer");
    EXPECT_TRUE(keyFree());

    ASSERT_TRUE(send());
    answer(false, noAnswer);
    play("tap BtnCancel\nexpect-no-node ShortLoadingLayer");
    EXPECT_EQ(take(), "gave up");
    EXPECT_TRUE(keyFree());

    // A second answer to the same try is ignored.
    ASSERT_TRUE(send());
    const RequestEnd end = *pending;
    EXPECT_TRUE(end(true, {}));
    EXPECT_FALSE(end(false, noAnswer));
    play("expect-no-node SimpleDialogLayer");
    EXPECT_TRUE(keyFree());
    // The first try, its retry, the cancelled one and the one answered twice.
    EXPECT_EQ(tries, 4);

    // An answer that comes after the screen has gone touches nothing.
    ASSERT_TRUE(send());
    screen->removeFromParent();
    frames();
    // The completion outlives the screen and has to notice that it is gone.
    EXPECT_FALSE(answer(true, {}));
}

TEST_F(Requests, WhatTheScreenCannotGoOnWithoutOffersTheRetryForEveryFailureAndAMustRetryNoWayOut)
{
    using namespace Model::Dto::Processing;
    // The message stands in where a result brings no text of its own, as with Unknown and None
    // below.
    const RequestLook look{.message = "続けられません。", .everyFailureRetriable = true};
    const struct {
        ErrorCodeDto result;
        std::string shown;
        bool cancellable;
    } cases[] = {
        {{.processing = Message, .message_title = "お知らせ", .message_body = "残念です。"}, "残念です。", true},
        {{.processing = Unknown}, "続けられません。", true},
        {{.processing = None}, "続けられません。", true},
        {{.processing = MustRetry, .message_body = "もう一度どうぞ。"}, "もう一度どうぞ。", false},
    };
    for (const auto& [result, shown, cancellable] : cases) {
        ASSERT_TRUE(send(look));
        EXPECT_FALSE(answer(false, result));
        play("expect-text " + shown + (cancellable ? "\nexpect-node BtnCancel" : "\nexpect-no-node BtnCancel") +
             "\ntap BtnOk\nexpect-node ShortLoadingLayer");
        EXPECT_TRUE(answer(true, {})) << "the retry is the same step";
        EXPECT_TRUE(keyFree());
    }
    EXPECT_EQ(tries, 8);
    ASSERT_TRUE(send(look));
    answer(false, cases[0].result);
    play("tap BtnCancel\nexpect-no-node SimpleDialogLayer\nexpect-no-node ShortLoadingLayer");
    EXPECT_EQ(take(), "gave up");
}

TEST_F(Requests, ANotificationEndsTheTryThroughTheSystemEventCompletionWithOnlyItsOwnDialog)
{
    playAs();
    play("server maintenance 点検中です");
    screen->sendRequest(
        [this](const RequestEnd& end) {
            // The completion goes in as the second argument, for the system event, so the try ends
            // although the request's own callback does not run: "completed" is absent from the
            // trace.
            Model::API::TokenCreateRequest().send([this](auto&&...) { trace += "completed"; }, end);
        },
        note("gave up"));
    play("wait-text 点検中です\nexpect-no-node ShortLoadingLayer\nexpect-no-text 不明なエラーが発生しました。");
    EXPECT_EQ(take(), "gave up");
    EXPECT_TRUE(keyFree());
}

TEST_F(Screens, MaintenanceShowsItsDialogAboveAnySceneAndTapsSparkle)
{
    // Five bursts at most: the sixth finger finds the pool empty.
    for (int finger = 0; finger < 6; ++finger)
        engine::events().dispatchTouch(engine::TouchPhase::Began, finger, {100.f + finger * 80, 600});
    frames();
    EXPECT_EQ(drive::findByPath("CustomParticleSystemQuad").size(), 5);
    for (int finger = 0; finger < 6; ++finger)
        engine::events().dispatchTouch(engine::TouchPhase::Ended, finger, {100.f + finger * 80, 600});
    play("wait-no-node CustomParticleSystemQuad\ntap-at 10 10\nexpect-node CustomParticleSystemQuad");
    take();
    playAs();
    play("server maintenance 点検中です");
    // Not over an open web page.
    Model::context().isWebViewShown = true;
    Model::API::TokenCreateRequest().send({});
    play("frames 5\nexpect-no-text 点検中です");
    Model::context().isWebViewShown = false;
    // Requests that fail together raise the notice each, and one dialog says it.
    Model::API::TokenCreateRequest().send({});
    Model::API::TokenCreateRequest().send({});
    // [1] asks for a second match, which must not be there. The tap beside the dialog must not
    // reach the screen, so the trace stays empty.
    play("wait-text 点検中です\nframes 30\nexpect-no-node SimpleDialogLayer[1]\ntap-at 10 10\ntap "
         "NotificationLayer/BtnOk\n"
         "expect-no-text 点検中です");
    EXPECT_EQ(take(), "");
}

// A notice that sends the player back to the title leaves no screen below it: replaced alone, a screen pushed over
// another, such as a hunter's status over the strengthening, would leave that one for a later pop to bring back whole.
TEST_F(Screens, ANoticeThatRestartsTheGameLeavesNoScreenBelowTheTitle)
{
    playAs();
    engine::director().pushScene(sceneHolding(ButtonScreen::create(nullptr, trace, "pushed")));
    play("frames 2\nserver maintenance 点検中です");
    Model::API::TokenCreateRequest().send({});
    play("wait-text 点検中です\ntap NotificationLayer/BtnOk\nwait-scene SplashScene");
    EXPECT_EQ(engine::director().getSceneCount(), 1u);
}

TEST_F(Screens, APushedScreenCoversTheOldOneUntilItIsPopped)
{
    auto* director = showNode(SubDirector::create());
    director->pushSubScene(ButtonScreen::createSubScene(director, trace, "old"));
    // This gives the old screen something to draw, so that the draw calls counted below show it is
    // still drawn while it is covered.
    director->getRunningSubScene()->addChild(engine::loadLayout("Common/RetryDialogView.csb"), -1);
    director->pushSubScene(ButtonScreen::createSubScene(director, trace, "new", engine::Rect(0, 0, 100, 100)));
    // The second tap misses the new screen's small button and must not fall through to the old
    // one.
    play("tap-at 50 50\ntap-at 300 300");
    engine::director().repaint();
    EXPECT_GT(engine::renderer().getStatistics().drawCalls, 2u);
    director->popSubScene();
    play("tap-at 300 1100");
    EXPECT_EQ(take(), "newold");
}

TEST_F(Screens, AReplacedScreenLetsTouchesThroughAndAnEmptyDirectorHoldsNone)
{
    auto* director = SubDirector::create();
    // The director stands beside the screen and not in its place, so a touch it lets through ends
    // as "behind".
    screen->getParent()->addChild(director);
    director->pushSubScene(ButtonScreen::createSubScene(director, trace, "pushed", engine::Rect(0, 0, 100, 100)));
    play("tap-at 300 300");
    EXPECT_EQ(take(), "");

    // The Ref keeps the screen for inspection; a count above 1 shows that something else still
    // holds it too.
    const engine::Ref<SubScene> replaced = director->getRunningSubScene();
    director->replaceSubScene(ButtonScreen::createSubScene(director, trace, "replacing", engine::Rect(0, 0, 100, 100)));
    // The screen that left lives out the frame, off the stage.
    EXPECT_TRUE(replaced->getReferenceCount() > 1 && !replaced->isRunning() && !replaced->getParent());
    // The same tap was swallowed under the pushed screen and gets through under one that came by
    // replacement.
    play("tap-at 300 300");
    EXPECT_EQ(take(), "behind");
    EXPECT_TRUE(director->getRunningSubScene()->isRunning());

    director->popSubScene();
    EXPECT_EQ(director->getRunningSubScene(), nullptr);
    EXPECT_TRUE(director->getChildren().empty());
    play("tap-at 50 50");
    EXPECT_EQ(take(), "behind");
}

TEST_F(Screens, ASecondTransitionEndsTheFirstAndItsLateCompletionIsIgnored)
{
    struct Slow : SubSceneV2, CreateSubSceneHelperV2<Slow> {
        // Neither animation ends by itself: the test keeps the completions and calls them when it
        // wants to.
        void playInAnimationImpl(Completion completion) override { finishIn = completion; }
        void playOutAnimationImpl(Completion completion) override { finishOut = completion; }
        Completion finishIn, finishOut;
    };
    auto* director = showNode(SubDirectorV2<Slow>::create());
    const engine::Ref<Slow> first = Slow::createSubScene(director), second = Slow::createSubScene(director);
    director->pushSubScene(first);
    // This second push cuts short the entry of the first screen, which still runs but is no longer
    // active.
    director->pushSubScene(second);
    frames(3);
    EXPECT_TRUE(first->isRunning() && !first->isActive() && !second->isRunning());
    frames();
    // The entry of the first screen was already ended, so this late call changes nothing.
    first->finishIn();
    second->finishIn();
    // The transition lasts until the entry of the new screen and the exit of the old are both
    // done.
    EXPECT_TRUE(director->isTransitioning());
    first->finishOut();
    EXPECT_FALSE(director->isTransitioning() || first->isRunning());
}

} // namespace
} // namespace QVN
