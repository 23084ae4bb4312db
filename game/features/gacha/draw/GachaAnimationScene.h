// The presentation of a draw: the waiting machine, the capsules, perhaps the spirit, the prizes one by one, and the
// grid of them all. The server has granted the prizes already, so an error only cuts the show short.
#pragma once

#include "game/base/Maybe.h"
#include "game/features/gacha/draw/GachaParam.h"
#include "game/model/ErrorObject.h"
#include "game/ui/scenes/BaseScene.h"

namespace ss {
class Player;
}

namespace QVN {

class GachaDrawStage;
namespace View {
class GachaAnimationDetailLayer;
class TutorialTalkingLayer;
} // namespace View

class GachaAnimationScene : public BaseScene {
public:
    static constexpr const char* SceneIdentifier = "GachaAnimationScene";
    /// The kinds of summed pass that the show paints, in the order first painted, which it builds while it loads:
    /// recorded from what it paints (content/passes), and its test fails when they are no longer that.
    static constexpr const char* PassKindsFile = "res/Gacha/GachaAnimationScene.passes";
    using EndCallback = std::function<void(GachaAnimationScene*)>;

    /// `onEnd` runs once, after OK or after an error's dialog; the caller then takes the scene away.
    static engine::Scene* createScene(const GachaParam& param, const EndCallback& onEnd);
    using BaseScene::init;
    virtual bool init(const GachaParam& param, const EndCallback& onEnd);

private:
    /// The ways in which one step can end. Only the first to be taken runs.
    class Endings;

    void _start();
    void _showError(const std::shared_ptr<ErrorObject>& error);
    void _end() { Maybe::call(std::exchange(_onEnd, nullptr), this); }

    /// The steps below, in order, each calling the next as its end; errors go to the dialog.
    void playAllAnimation(Callback onEnd);
    void playWaitAnimation(Callback onEnd);
    void playPopBallAnimation(Callback onEnd);
    void playZozazuAnimation(Callback onEnd);
    void playZozazuAnimationFromIndex(unsigned line, Callback onEnd);
    /// A skip during the prizes or their presentations ends the step at once.
    void playPopItemAnimation(Callback onEnd);
    void playPopItemAnimationFromIndex(unsigned index, Callback onEnd);
    void playItemDetailAnimation(unsigned index, Callback onNext, Callback onEnd);
    void playResultAnimation(Callback onEnd);

    void playWhiteOutAnimation(Callback onWhite);
    /// 0 loops is endless. False, with the error shown, when there is no such motion.
    bool _play(ss::Player& player, const std::string& motion, int loops, Callback onEnd = {});
    void _showMachine();
    void _hideMachine();
    void _showGrid(bool shown);
    void _clearControls();

    EndCallback _onEnd;
    std::shared_ptr<GachaDrawStage> _stage;
    View::GachaAnimationDetailLayer* _detailLayer = nullptr;
    View::TutorialTalkingLayer* _talkingLayer = nullptr;
    bool _failed = false;
};

} // namespace QVN
