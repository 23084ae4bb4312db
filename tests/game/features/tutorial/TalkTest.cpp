/*
 * Tests the tutorial conversation in its two halves: the script, which turns a state into the data
 * of a line, and the layer, which shows such a line and asks for the next one. The layer tests
 * build their lines by hand, pass them to updateView and count the calls to the onNext callback,
 * so a request made twice or too early shows up as a number. Time passes only through the frames
 * the test plays, which makes the glide and the end of an animation predictable.
 */
#include "game/features/tutorial/TutorialTalkingViewModel.h"
#include "game/features/tutorial/talk/TutorialTalkingLayer.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

using namespace QVN::View;
namespace State = QVN::ViewModel::TutorialState;

TEST(Talk, AResumedScriptInheritsWhatEarlierStatesSet)
{
    support::Game game;
    QVN::ViewModel::TutorialTalkingViewModel script;
    // The number 60 is taken as Last, from which there is no further state to move to.
    script.setState(State::Enum(60));
    EXPECT_EQ(script.getState(), State::Last);
    EXPECT_FALSE(script.moveToNextState());

    // Jumps straight to a state in the middle. Its line must still carry the background, voice
    // sheet and figures that the states before it set up.
    script.setState(State::BackFromBattle);
    const TutorialTalkingData& line = script.getCurrentStateData().data;
    EXPECT_EQ(line.backgroundType, TalkBackground::Hall);
    EXPECT_EQ(line.voiceSheet, ZevevVoiceSheet);
    EXPECT_EQ(line.chara1.positionX, 120);
    EXPECT_FALSE(line.chara2.visible);
}

TEST(Talk, EveryAnimationAsksForTheNextLineOnceWhetherSkippedOrNot)
{
    support::Game game;
    TutorialTalkingLayer* layer = game.showNode(TutorialTalkingLayer::create());
    layer->scheduleUpdate();
    int requests = 0;
    layer->setOnNext([&](TutorialTalkingLayer*) { ++requests; });

    using enum TalkAnimation;
    for (const TalkAnimation animation :
         {CrystalFlash, SceneIn, SceneOut, FadeToBlack, FadeFromWhite, WakeUp, Shake, Wait, None}) {
        for (const bool skips : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(animation) << (skips ? " skipped" : ""));
            TutorialTalkingUpdateData line;
            // None has no animation whose end could ask for the next line, so it is tested with a
            // transition instead.
            line.updateType = animation == None ? TalkUpdate::Transition : TalkUpdate::Direct;
            line.data.advanceType = animation == None ? TalkNext::AfterTransition : TalkNext::AfterAnimation;
            line.data.backgroundType = TalkBackground::Hall;
            line.data.backAnimationType = animation;
            line.data.duration = 1;
            // Gives each combination its own text: an animation with value 3 gives 106, or 107
            // when skipped. The text of the previous round can therefore not satisfy expect-text.
            line.data.text = std::to_string(100 + int(animation) * 2 + skips);
            requests = 0;
            layer->updateView(line);
            // A plain tap must not cut an animation short; the hold below is what skips.
            game.player().tapAt({320, 600});
            if (skips)
                game.play("hold 510 938 7");
            // The condition converts to 1 or 0. WakeUp is the one animation here that a skip does
            // not end early.
            EXPECT_EQ(requests, skips && animation != WakeUp);
            game.play("frames 70\n expect-text " + line.data.text);
            // Still one request after the animation's full time, so a skipped animation does not
            // ask again when it would have ended.
            EXPECT_EQ(requests, 1);
        }
    }
}

TEST(Talk, ALineHidesWhatItLeavesEmptyAndPlacesAFigureThatDoesNotGlide)
{
    support::Game game;
    TutorialTalkingLayer* layer = game.showNode(TutorialTalkingLayer::create());
    layer->scheduleUpdate();
    TutorialTalkingUpdateData line;
    line.data.text = "名もなき声";
    line.data.chara1 = {.visible = true, .positionX = 500, .glide = false};
    // Glide is left at its default, which moves the figure step by step: from 0 towards 100, the
    // first frame covers a tenth and reaches 10.
    line.data.chara2 = {.visible = true, .positionX = 100};
    layer->updateView(line);
    game.frames(1);
    const std::vector<engine::Node*>& figures = layer->getChildByName("Panel_Chara")->getChildren();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_FLOAT_EQ(figures[0]->getPositionX(), 500);
    EXPECT_FLOAT_EQ(figures[1]->getPositionX(), 10) << "a tenth of the way in the first frame";
    game.play("frames 5\nexpect-text 名もなき声\nexpect-no-node Sprite_NameFrame");
    EXPECT_FLOAT_EQ(figures[0]->getPositionX(), 500);

    // With no text the balloon goes, and the speaker's name goes with it even though one is set.
    line.data.text.clear();
    line.data.speakerName = "ゼヴェヴ";
    layer->updateView(line);
    game.play("frames 2\nexpect-no-node Node_Balloon\nexpect-no-text ゼヴェヴ");
}

TEST(Talk, AFingerPutDownBeforeALineAppearsDoesNotDismissIt)
{
    support::Game game;
    TutorialTalkingLayer* layer = game.showNode(TutorialTalkingLayer::create());
    layer->scheduleUpdate();
    TutorialTalkingUpdateData wait, line;
    wait.data.backAnimationType = TalkAnimation::Wait;
    wait.data.duration = 0.2f;
    wait.data.advanceType = TalkNext::AfterAnimation;
    line.data.text = "line";
    line.data.advanceType = TalkNext::OnTap;
    std::vector<std::string> shown;
    // The first call answers with the line that waits for a tap, later calls with another wait.
    // The size of the list is thus the number of requests.
    layer->setOnNext([&](TutorialTalkingLayer*) {
        shown.push_back(shown.empty() ? "line" : "after");
        layer->updateView(shown.size() == 1 ? line : wait);
    });
    layer->updateView(wait);

    // The finger goes down during the wait and is lifted only once the line has been requested.
    // That release belongs to the earlier touch, so the count has to stay at 1.
    game.player().holdAt({320, 600}, [&] { EXPECT_TRUE(game.runUntil([&] { return !shown.empty(); })); });
    EXPECT_EQ(shown.size(), 1u);
    game.play("frames 2\n expect-text line");
    game.player().tapAt({320, 600});
    EXPECT_EQ(shown.size(), 2u) << "a tap begun on the line still takes it";
}

TEST(Talk, ADrawWithNothingToShowIsAnError)
{
    support::Game game;
    game.playAs();
    TutorialTalkingLayer* layer = game.showNode(TutorialTalkingLayer::create());
    int errors = 0, requests = 0;
    layer->setOnError([&](TutorialTalkingLayer*, const std::string& text) {
        EXPECT_EQ(text, "");
        ++errors;
    });
    layer->setOnNext([&](TutorialTalkingLayer*) { ++requests; });

    constexpr const char* NoPrize = R"({"payment_amount": 25, "results": [{"rarity": 3, "prizes": []}],
                                        "new_equip_ids": [], "new_pet_ids": []})";
    constexpr const char* NoResult = R"({"payment_amount": 25, "results": [], "new_equip_ids": [], "new_pet_ids": []})";
    // Two successful answers that contain no prize, and a plain server error; the layer must treat
    // the three alike.
    for (const server::LocalServer::Fault& answer : {server::LocalServer::Fault{.status = 200, .body = NoPrize},
                                                     {.status = 200, .body = NoResult},
                                                     {.status = 500, .body = "{}"}}) {
        SCOPED_TRACE(answer.body);
        errors = 0;
        game.server().addFault({.path = "/gachas/22/play", .status = answer.status, .body = answer.body});
        TutorialTalkingUpdateData line;
        line.data.backAnimationType = TalkAnimation::GachaDraw;
        line.data.advanceType = TalkNext::AfterAnimation;
        layer->updateView(line);
        EXPECT_TRUE(game.runUntil([&] { return errors > 0; }));
        // The extra frames would reveal a second error or a draw animation that starts late.
        game.play("frames 30\n expect-no-scene GachaAnimationScene");
        EXPECT_EQ(errors, 1);
    }
    // Not reset between the rounds, so it covers all three: after an error the script must not
    // move on.
    EXPECT_EQ(requests, 0);
}
