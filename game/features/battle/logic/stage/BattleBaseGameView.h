// How the battle's logic reaches what it shows.
//
// Nothing in logic/ or weapons/ includes view/ or hud/. Instead this folder holds one abstract class for each thing
// that the logic drives, with just the operations that the logic calls; the view of that thing implements it. The stage
// hands them out and makes them:
//
//     battleHud().setComboCount(3);
//     HunterFigure* figure = battleStage().createHunterView(motionFile, name, position);
//
// Views may include the logic freely, and reach each other through `GameView::current()`.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/Singleton.h"
#include "platform/engine/scene/Node.h"

namespace QVN {

class BattleHud;
class BurstShow;
class HunterFigure;
class MonsterFigure;
class StateBanners;

namespace ShakeType {
enum : int { Vertical, Horizontal, Both };
}

/// The background's own shakes. A jolt lasts five frames, the others a second.
enum class BackShake : int { Faint, Light, Heavy, Vertical, Horizontal, Rumble, SmallJolt, MediumJolt, LargeJolt };

class BattleBaseGameView : public engine::Node {
public:
    using Callback = std::function<void()>;

    /// The camera works. "Vezu" is the swing around a burst; "Zako" is any monster but a boss.
    enum StageAction : int {
        StageQuestStart = 1,
        StageWarning,
        StageFixedView,
        StageVezuBossIn,
        StageVezuBossOut,
        StageVezuZakoIn,
        StageVezuZakoOut,
    };

    // New, autoreleased views that have no parent yet.
    virtual HunterFigure* createHunterView(const std::string& motionFile, const std::string& name, int position) = 0;
    virtual MonsterFigure* createEnemyView(const std::string& resource, const std::string& effectFile,
                                           float effectScale) = 0;
    virtual BurstShow* createBurstLayer() = 0;

    virtual BattleHud& hud() = 0;
    virtual StateBanners& banners() = 0;

    // The layers, as parents. The entity and front parts layers are in the 3D space; the others in the window's.
    virtual engine::Node* getEntityLayer() = 0;
    virtual engine::Node* getFrontPartsLayer() = 0;
    virtual engine::Node* getBackEffectLayer() = 0;
    virtual engine::Node* getEffectLayer() = 0;
    virtual engine::Node* getFrontEffectLayer() = 0;
    virtual engine::Node* getDamageNumLayer() = 0;
    virtual engine::Node* getBurstBackLayer() = 0;
    virtual engine::Node* getBurstLayer() = 0;
    virtual engine::Node* getBurstFrontLayer() = 0;
    virtual engine::Node* getDialogLayer() = 0;

    /// Replaces the running camera work, whose `onEnd` is then never called.
    virtual void stageAction(StageAction action, const Callback& onEnd) = 0;
    virtual bool isCameraWorking() const = 0;

    /// Shakes the whole field. `type` is a `ShakeType`.
    virtual void shake(int type, float strength, float duration) = 0;
    virtual void resetShakedLayerDefaultPosition() = 0;
    virtual void shakeBackground(BackShake preset) = 0;
    virtual void setBackground(const std::string& name) = 0;
    /// Fades the colour in over `duration`, and out again.
    virtual void flash(engine::Color color, float duration, float opacityPercent) = 0;
    /// Tells the entity layer which of its children is the wave's monster.
    virtual void setEnemyView(MonsterFigure* monster) = 0;

    virtual void showContinueDialog() = 0;
    /// Hides the crystal shortage dialog too.
    virtual void hideContinueDialog() = 0;
    virtual bool isVisibleContinueDialog() const = 0;
    virtual void setContinueDialogCallback(const Callback& onYes, const Callback& onNo) = 0;
    virtual void setContinueDialogCrystal(int crystals) = 0;
    virtual void setOnContinueCountdownEnd(const Callback& onEnd) = 0;
    /// Shows it in place of the continue dialog. Its button hides it again before it calls `onOk`.
    virtual void showCrystalShortageDialog(const Callback& onOk) = 0;

    virtual void closeVoicePhrasePalette() = 0;
};

/// Holds the view of the running battle, from its scene's `init` to its `onExit`.
class GameViewManager : public Helper::Singleton<GameViewManager> {
public:
    void retainGameView(BattleBaseGameView* view) { _view.reset(view); }
    void releaseGameView() { _view.reset(); }
    /// Null, with a logged assertion, outside a battle.
    BattleBaseGameView* getGameView() const;
    bool isActive() const { return static_cast<bool>(_view); }

private:
    Helper::ScopedRef<BattleBaseGameView> _view;
};

/// Only during a battle. Destructors run after it, and ask `GameViewManager::isActive` first.
inline BattleBaseGameView& battleStage()
{
    return *GameViewManager::getInstance()->getGameView();
}

inline BattleHud& battleHud()
{
    return battleStage().hud();
}

} // namespace QVN
