#pragma once

namespace QVN {

/// What the touch layer and the HUD report the player's buttons to.
class BattleBaseGameController {
public:
    virtual ~BattleBaseGameController() = default;

    virtual void update(float dt) = 0;
    virtual void attackButtonOnTouchBegan() = 0;
    virtual void attackButtonOnTouchEnded() = 0;
    virtual void guardButtonOnTouchBegan() = 0;
    virtual void guardButtonOnTouchEnded() = 0;
    virtual void skillButtonOnTouchBegan() = 0;
    virtual void skillButtonOnTouchEnded() = 0;
    /// The burst button.
    virtual void hissatsuButtonOnTouchBegan() = 0;
    /// Toggles auto battle and returns whether it is now on.
    virtual bool autoModeButtonOnTouchBegan() = 0;
};

} // namespace QVN
