// The full-screen talk of the two guides. It knows no script: its owner hands it one line at a time, calls `update`
// every frame, and hears when the next line is due.
#pragma once

#include "game/features/tutorial/talk/TutorialTalkingData.h"
#include "game/ui/binding/LayoutView.h"

namespace engine {
class Sprite;
class Widget;
} // namespace engine

namespace QVN::View {

class ChangeSceneView;
class DragonCrystalBackView;
class TalkCharacter;
class TalkGachaScreen;
class TutorialBalloonView;
enum class ChangeSceneType;

class TutorialTalkingLayer : public LayoutView<TutorialTalkingLayer> {
public:
    static constexpr const char* Layout = "Tutorial/Talking/TutorialTalkingLayer.csb";

    TutorialTalkingLayer();
    ~TutorialTalkingLayer() override;

    /// A line that advances at once asks for the next before this returns.
    void updateView(const TutorialTalkingUpdateData& line);
    void setOnNext(std::function<void(TutorialTalkingLayer*)> callback) { _onNext = std::move(callback); }
    /// Hears of a failed draw, after which the layer asks for nothing more.
    void setOnError(std::function<void(TutorialTalkingLayer*, const std::string&)> callback)
    {
        _onError = std::move(callback);
    }
    void update(float seconds) override;

private:
    using Callback = std::function<void()>;
    enum class Fade { Away, In };

    void bind() override;
    void _changeData(const TutorialTalkingData& data);
    void _changeDataWithTransition(const TutorialTalkingData& data);
    void _showBackground();
    void _showNextArrow(bool shown);
    void _onTap();
    void _onSkip();
    void _askForNext() { Maybe::call(_onNext, this); }
    void _askForNextIf(TalkNext moment);

    void _playAnimation();
    void _endAnimation() { _askForNextIf(TalkNext::AfterAnimation); }
    /// Gives the function for an animation's own end. It and skipping share one run of `finish`.
    Callback _skippable(Callback finish);
    void _playInOutFront(Fade fade, engine::Color color, Callback next);
    void _playCrystalFlash();
    void _playSceneChange(ChangeSceneType type);
    void _playWakeUp();
    void _playShake();
    void _waitAnimation();
    void _playGachaButton();
    void _playGachaDraw();

    // These make their view on first use, and return whether there is one.
    bool _initDragonCrystal();
    bool _initGachaTop();

    TutorialTalkingData _data;
    std::function<void(TutorialTalkingLayer*)> _onNext;
    std::function<void(TutorialTalkingLayer*, const std::string&)> _onError;
    std::vector<Callback> _skipListeners;
    unsigned _framesHeld = 0;
    bool _inTransition = false;

    engine::Sprite* _backSprite = nullptr;
    engine::Node *_backNode = nullptr, *_middleNode = nullptr, *_frontNode = nullptr;
    engine::Node *_backPanel = nullptr, *_middlePanel = nullptr, *_frontPanel = nullptr;
    engine::Node* _nextArrow = nullptr;
    TutorialBalloonView* _balloon = nullptr;
    ButtonView* _skipButton = nullptr;
    engine::Widget* _touchPanel = nullptr;
    std::unique_ptr<TalkCharacter> _zevev, _zozazu;

    DragonCrystalBackView* _dragonCrystal = nullptr;
    ChangeSceneView* _sceneChange = nullptr;
    engine::Sprite* _fadeSprite = nullptr;
    std::unique_ptr<TalkGachaScreen> _gachaTop;
};

} // namespace QVN::View
