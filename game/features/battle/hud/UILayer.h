// The buttons and gauges of a quest battle, arranged as the player has set them. The three action buttons take no
// touches here: they are announced to the touch layer while the HUD is built. The other buttons act when touched.
#pragma once

#include "game/base/Event.h"
#include "game/features/battle/logic/stage/BattleHud.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

#include <array>

class CustomButton;

namespace engine {
class Button;
class IntervalAction;
class LoadingBar;
} // namespace engine

namespace QVN {

class BattleBaseGameController;
class BishamonEffectPlayer;

// The battle logic can drive this through `BattleHud` without knowing the widgets. After `init`
// the controls that slide still wait below their places, until `slideInBattleButtons` brings them
// up.
class UILayer : public engine::Layer, public BattleHud, public System::EventListener, public HoldsLayout<UILayer> {
public:
    // In HudGauges.h
    class EnemyGauge;
    class SkillGauge;
    class ComboNode;
    class PlayerGauge;
    // In HudButtons.h
    class BurstGaugeButton;
    class ItemButton;

    /// Where the buttons stand before the player moves them; only read, never shown.
    static constexpr const char* Layout = "QuestBattle/HUDCustomize/HUDCustomizeLayer.csb";
    /// How far below their places the controls wait.
    static constexpr engine::Vec2 SlideDistance{0, 1136};

    static UILayer* create() { return engine::make<UILayer>(); }
    UILayer();
    ~UILayer() override;
    bool init() override;

    // Gives a holder of the `BattleHud` interface the scene node behind it.
    engine::Node* node() override { return this; }
    /// The game view calls this once a frame.
    void update(float dt) override;
    // Accepts every event and acts on none.
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    // May be called after `init`. Until a controller is set, a touch on the auto button changes
    // nothing.
    void setGameController(std::shared_ptr<BattleBaseGameController> controller)
    {
        _controller = std::move(controller);
    }
    void setAutoModeView(bool on);

    EnemyGauge* getEnemyGauge() const { return _enemyGauge; }
    SkillGauge* getSkillGauge() const { return _skillGauge; }
    ComboNode* getComboNode() const { return _comboNode; }
    BurstGaugeButton* getBurstGaugeButton() const { return _burstButton; }
    ItemButton* getItemButton() const { return _itemButton; }

    // Freezes the buttons in the state they have; it does not disable them itself. To disable and
    // hold, call `disableButtons(true)` first and lock afterwards, since in the other order the
    // call is ignored. The lock covers `disableButtons`, the single action buttons and
    // `disableBurstButton`, but not `setBurstButtonActive`, the item button or auto mode.
    void setButtonDisable(bool locked) override { _locked = locked; }
    bool getButtonDisable() const override { return _locked; }
    std::string getStringButtonDisable() const { return _locked ? "true" : "false"; }
    void disableButtons(bool disable) override;
    void disableAttackButton(bool disable) override { _disableButton(Attack, disable); }
    void disableDefenseButton(bool disable) override { _disableButton(Guard, disable); }
    void disableSkillButton(bool disable) override { _disableButton(Skill, disable); }
    void disableBurstButton(bool disable) override;
    // Opening the chat also raises the release events, so a button held at that moment does not go
    // on counting as held.
    void chatLayerOpened() { disableButtons(true); }
    // Enables the three action buttons and the burst button together, whatever state each had
    // before the chat opened. Under the lock neither call has an effect.
    void chatLayerClosed() { disableButtons(false); }
    void setBurstButtonActive(bool active) override;
    void setBurstButtonRootEnable(bool enable) override;
    void setItemButtonEnable(bool enable) override;
    void setItemButtonActive(bool active) override;
    void setItemCount(int count) override;

    void playAttackButtonEmission() override;
    void setAttackButtonEmission(bool on) override { _setEmission(Attack, on); }
    void setGuardButtonEmission(bool on) override { _setEmission(Guard, on); }
    void setSkillButtonEmission(bool on) override { _setEmission(Skill, on); }
    void slideInBattleButtons(const Callback& done) override;
    void slideOutBattleButtons(const Callback& done) override;
    void playButtonsFadeOut() override;
    void playButtonsFadeIn() override;

    void setStaminaPercent(float percent) override;
    void setSpPercent(float percent) override;
    void setComboCount(int count) override;
    void setComboRatio(float ratio) override;
    void playComboCountAnimation() override;

    void setSkillGaugeCharge(float secondsPerLevel, int levels) override;
    void setSkillGaugeSpeedCoefficient(float coefficient) override;
    bool isSkillGaugeRunning() const override;
    void startSkillGauge() override;
    bool isEnableSkillGauge() const override;
    int stopSkillGauge() override;
    void interruptSkillGauge() override;
    void setSkillGaugePosition(engine::Vec2 position) override;
    engine::Rect getSkillGaugeRect() const override;

    void setEnemyGaugeHp(float percent) override;
    // Takes points, where the overload with one argument takes a percentage. The number of
    // arguments chooses between them.
    void setEnemyGaugeHp(int current, int maximum) override;
    void setEnemyGaugeName(const std::string& name) override;
    void setEnemyGaugeAttribute(Attribution attribution) override;
    void resetEnemyGauge() override;
    void resetEnemyGaugeBuffDebuffs() override;
    engine::Vec2 getDropCounterPosition() const override;
    void addDropCount(int count) override;
    void setTime(int elapsedSeconds) override;
    void setBattleCount(int current, int total) override;

    void showMessageDialogOkOnly(const std::string& title, const std::string& message, const Callback& done) override;

    // These do nothing.
    void setChatBtnY(float) {}
    void addItemCount(int) {}

private:
    // The values are indices into `_actionButtons`, `_debugKeys`, `Released`, the debug titles and
    // the table of specs used for building. `ActionButtonCount` must stay last, because it sizes
    // the arrays; a new button needs an entry in each of those places.
    enum ActionButton { Attack, Guard, Skill, ActionButtonCount };
    // Must be the same key for loading, when the HUD is built, and for playing, when a combo ends.
    static constexpr const char* ComboStopEffect = "effect/combostop";

    // In UILayerBuilding.cpp
    bool _initView();
    void _initActionButton(ActionButton which, engine::Node* layout);
    // This and `_initSideButtons` return false when a widget that they check for is missing, and
    // `init` then fails as a whole.
    bool _initGauges(engine::Node* layout);
    bool _initSideButtons(engine::Node* layout);
    void _initComboStopEffect();
    // In UILayerDebug.cpp. The older list, of fewer buttons, is not in use.
    void _initDebugView();
    void _initDebugView_old();
    void _onMenu();
    void _showRetireDialog();
    void _onAuto();

    void _disableButton(ActionButton which, bool disable);
    void _setEmission(ActionButton which, bool on);
    // `motion` is called once for each control, so it must return a new action every time.
    void _slide(const std::function<engine::IntervalAction*()>& motion, const Callback& done);
    std::vector<engine::Node*> _fadingButtons() const;

    // Asked when the auto button is touched, and null until `setGameController`.
    std::shared_ptr<BattleBaseGameController> _controller;
    // These and the other plain pointers to widgets refer to nodes that the scene tree keeps
    // alive; the layer does not delete them.
    std::array<CustomButton*, ActionButtonCount> _actionButtons{};
    // One line in the debug display for each action button, written again in each `update`.
    std::array<int, ActionButtonCount> _debugKeys{};
    engine::Button* _chatButton = nullptr;
    engine::Button* _autoButton = nullptr;
    ItemButton* _itemButton = nullptr;
    BurstGaugeButton* _burstButton = nullptr;
    EnemyGauge* _enemyGauge = nullptr;
    SkillGauge* _skillGauge = nullptr;
    ComboNode* _comboNode = nullptr;
    // The bar is found inside this node, so moving the node in a slide carries the bar along.
    engine::Node* _staminaNode = nullptr;
    engine::LoadingBar* _staminaBar = nullptr;
    // Can be null; the menu's debug callback checks before it toggles the list.
    engine::Node* _debugList = nullptr;
    // Owned by the layer, as it is no child node. It is set near the end of building, so nothing
    // may play the effect before that.
    std::unique_ptr<BishamonEffectPlayer> _comboStopEffect;
    bool _locked = false;
};

} // namespace QVN
