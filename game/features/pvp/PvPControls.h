// The duel's three round buttons, the layer that follows one finger at a time for them, and the layer that places
// them where the player's battle buttons stand.
#pragma once

#include "game/features/pvp/PvPMessaging.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

namespace engine {
class Sprite;
class Touch;
class Widget;
} // namespace engine

namespace QVN::PvP {

/// Hears the one touch that a `SingleTouchListener` follows.
class TouchDelegete {
public:
    virtual ~TouchDelegete() = default;
    virtual bool onTouchBegan(engine::Touch& touch) = 0;
    virtual void onTouchEnded(engine::Touch& touch) = 0;
    virtual void onTouchMoved(engine::Touch& touch) = 0;
    virtual void onTouchCancelled(engine::Touch& touch) = 0;
};

/// Follows one touch at a time, the first of the batch that began it, and hands it to every delegate in order.
class SingleTouchListener : public engine::Layer {
public:
    static SingleTouchListener* create();
    bool init() override;

    void addTouchObject(TouchDelegete* delegate);
    void removeTouchObject(TouchDelegete* delegate);

    void touchesBegan(std::span<engine::Touch* const> touches);
    void touchesMoved(std::span<engine::Touch* const> touches);
    void touchesEnded(std::span<engine::Touch* const> touches);
    void touchesCancelled(std::span<engine::Touch* const> touches);

private:
    engine::Touch* _trackedTouch = nullptr;
    std::vector<TouchDelegete*> _delegates;
};

/// A round button hit-tested by its circle.
class ActButton : public engine::Node, public TouchDelegete {
public:
    enum class State : int { Normal = 0, Pressed = 1, Disabled = 2, None = 3 };
    /// As the engine's touch phases: began, moved, ended, cancelled.
    enum TouchEventType : int { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    static constexpr int kEmissionTag = 0;

    static ActButton* createWithSpriteFrameName(const std::string& normal, const std::string& pressed,
                                                const std::string& disabled);

    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

    float getRadius() const { return _radius; }
    void setRadius(float radius) { _radius = radius; }
    bool getEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool getTouchEndOutOfRadius() const { return _touchEndOutOfRadius; }
    void setTouchEndOutOfRadius(bool on) { _touchEndOutOfRadius = on; }
    State getCurrentState() const { return _currentState; }

    void setGlossSprite(engine::Sprite* sprite);
    void setBrightSprite(engine::Sprite* sprite);
    void setGlossEnabled(bool enabled) { _glossEnabled = enabled; }
    void setButtonScale(float scale);
    void changeStateDisable(bool disable);
    /// The light fades in and out `count` times, or for ever for -1.
    void startEmission(int count, float duration);
    void endEmission();
    std::string getStringIsEnable() const { return std::string("e: ") + (_enabled ? "t" : "f"); }
    engine::Sprite* getBrightSprite() const { return _brightSprite; }
    void setColor(engine::Color color) override;
    void setOpacity(uint8_t opacity) override;

    std::function<void(ActButton*, int type)> touchCallback;

private:
    bool _initActButton(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled);
    bool _isInside(const engine::Touch& touch) const;
    void _setState(State state);
    void _pressedLook();
    void _normalLook();
    void _report(int type);

    engine::Sprite* _normalSprite = nullptr;
    engine::Sprite* _pressedSprite = nullptr;
    engine::Sprite* _disabledSprite = nullptr;
    engine::Sprite* _glossSprite = nullptr;
    engine::Sprite* _brightSprite = nullptr;
    bool _glossEnabled = false;
    float _baseScale = 1;
    bool _insideRadius = false;
    float _radius = 0;
    bool _enabled = true;
    bool _touchEndOutOfRadius = false;
    State _currentState = State::None;
};

/// The attack, guard and skill buttons where the battle's buttons stand, with the chat and menu buttons hidden.
class PvPUILayer : public engine::Layer, public PvPPhotonObserver, public HoldsLayout<PvPUILayer> {
public:
    static constexpr const char* Layout = "QuestBattle/HUDCustomize/HUDCustomizeLayer.csb";
    enum ActType : int { Attack = 0, Guard = 1, Skill = 2 };
    enum UIType : int { UIAttack = 0, UIGuard = 1, UISkill = 2, UIChat = 3, UIMenu = 4 };
    /// The buttons wait this far below their places until they slide in.
    static constexpr float kOffScreen = 1136;

    static PvPUILayer* create();
    bool init() override;

    ActButton* getActButton(ActType type) const;
    void setActButtonEnable(int type, bool on);
    void setActButtonChangeState(int type, bool on);
    void setUIButtonCallBack(int type, std::function<void(engine::Node*, int)> callback);
    void entryTouchListener(SingleTouchListener* listener);
    void exitTouchListener(SingleTouchListener* listener);
    void slideInBattleButtons();

private:
    std::array<ActButton*, 3> _actButtons{};
    engine::Widget* _chatButton = nullptr;
    engine::Widget* _menuButton = nullptr;
};

} // namespace QVN::PvP
