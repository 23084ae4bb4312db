// Feeds the screen's touches, one finger at a time, to the attack, guard and skill buttons, and reports their presses
// and releases to the controller. It must exist before the HUD, which announces the buttons as it is built.
#pragma once

#include "game/features/battle/logic/BattleEvents.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/Layer.h"

#include <array>
#include <span>

namespace QVN {

class BattleBaseGameController;

class TouchLayer : public engine::Layer, public System::EventListener {
public:
    using Touches = std::span<engine::Touch* const>;

    static TouchLayer* create() { return engine::make<TouchLayer>(); }
    bool init() override;

    void setGameController(const std::shared_ptr<BattleBaseGameController>& controller) { _controller = controller; }
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;
    // Each takes the button of its own announcement and feeds it from here on. Other events are no concern of theirs.
    void setTouchHandleEventAttackButton(const std::shared_ptr<const System::Event>& event);
    void setTouchHandleEventDefenseButton(const std::shared_ptr<const System::Event>& event);
    void setTouchHandleEventSkillButton(const std::shared_ptr<const System::Event>& event);

    void onTouchesBegan(Touches touches);
    void onTouchesMoved(Touches touches);
    void onTouchesEnded(Touches touches);
    void onTouchesCancelled(Touches) { _trackedTouch = nullptr; }

private:
    using Report = void (BattleBaseGameController::*)();
    enum Slot { Attack, Guard, Skill, SlotCount };

    void _adopt(Slot slot, CustomButton* button, Report began, Report ended);

    std::shared_ptr<BattleBaseGameController> _controller;
    std::array<CustomButton*, SlotCount> _buttons{};
    engine::Ref<engine::Touch> _trackedTouch;
    BattleEvent::Subscription _events{
        this, {BattleEvent::AttackButtonCreated, BattleEvent::GuardButtonCreated, BattleEvent::SkillButtonCreated}};
};

} // namespace QVN
