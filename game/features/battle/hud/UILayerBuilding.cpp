// How the HUD is put together, and what its own buttons do.
#include "game/base/QVNUserDefault.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/features/battle/hud/BattleMenuDialogs.h"
#include "game/features/battle/hud/HUDCustomizeScene.h"
#include "game/features/battle/hud/HudButtons.h"
#include "game/features/battle/hud/HudGauges.h"
#include "game/features/battle/logic/BattleBaseGameController.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/GameLogicState.h"
#include "game/features/battle/view/GameView.h"
#include "game/features/chat/ChatLayers.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/render/effects/EffectPlayer.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/battle/CustomButton.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Button.h"

using namespace engine;

namespace QVN {
namespace {

using Settings = Helper::QVNUserDefault;
using Key = Settings::QVNUserDefaultType;

// Higher orders are drawn later: the stamina gauge lies under the controls, and the skill gauge
// over them.
constexpr int StaminaZOrder = 5, ControlZOrder = 6, SkillGaugeZOrder = 7;
constexpr Rgba DebugColor{255, 0, 100, 100};
// Sent with the quest's loss when the player retires.
constexpr int GiveUp = 1;

// `picture` is a stem: "button_attack" leads to button_attack.png and to the same name with
// _disable, _tekari and _light. `placeholder` is the node in the layout that marks the place, and
// `name` is what the new button is called in the scene.
struct ActionButtonSpec {
    const char* picture;
    const char* placeholder;
    const char* name;
    Key size, offsetX, offsetY;
    BattleEvent::Category<CustomButton*> created;
};

// Indexed by `UILayer::ActionButton`, so the rows must stay in the order attack, guard, skill.
constexpr ActionButtonSpec ActionButtons[] = {
    {"button_attack", "Button_Attack", "AttackButton", Key::AttackButtonSize, Key::AttackButtonPositionX,
     Key::AttackButtonPositionY, BattleEvent::AttackButtonCreated},
    {"button_guard", "Button_Defence", "DefenseButton", Key::DefenceButtonSize, Key::DefenceButtonPositionX,
     Key::DefenceButtonPositionY, BattleEvent::GuardButtonCreated},
    {"button_skill", "Button_Skill", "SkillButton", Key::SkillButtonSize, Key::SkillButtonPositionX,
     Key::SkillButtonPositionY, BattleEvent::SkillButtonCreated},
};

float storedScale(Key key)
{
    // What is stored is a choice of size, not a factor. With nothing stored, the choice numbered 0
    // applies.
    return HUDCustomizeScene::buttonSizeToScale(HUDCustomizeScene::ButtonSize(Settings::LoadData(key, 0)));
}

/// Where a control waits to slide in to the place that the player has given it.
Vec2 startingPlace(const Node* placeholder, Key offsetX, Key offsetY)
{
    const Vec2 offset{Settings::LoadData(offsetX, 0.f), Settings::LoadData(offsetY, 0.f)};
    // With a placeholder at (500, 200) and an offset of (10, -20), the control waits at (510,
    // -956) and slides up to (510, 180). A missing placeholder counts as the origin, and missing
    // settings as no offset.
    return (placeholder ? placeholder->getPosition() : Vec2(0)) + offset - UILayer::SlideDistance;
}

// Takes fractions of the window, so places follow its size: in a window of 640 by 1136, (0.5,
// 0.0163) is about (320, 18.5).
Vec2 inWindow(float x, float y)
{
    return director().getWinSize().vec() * Vec2(x, y);
}

void onTouchDown(Widget* button, std::function<void()> action)
{
    button->setTouchListener([action = std::move(action)](Widget*, TouchPhase phase) {
        // Acts when the finger comes down; moving and lifting are ignored, so one touch acts once.
        if (phase == TouchPhase::Began)
            action();
    });
}

// Goes through `moveChild`, so it serves nodes that still belong to the layout as well as new ones
// without a parent.
void addNamed(Node* parent, Node* child, int zOrder, const char* name)
{
    child->setName(name);
    moveChild(child, parent, zOrder);
}

void toggleChat()
{
    auto* chat = GameView::current()->getChatLayer();
    chat->setEnableVoicePhraseLayer(!chat->getEnableVoicePhraseLayer(), true);
}

// Makes a callback that takes the dialog away and then runs `then`, if there is one. In that order
// the menu has left the dialog layer before the retire dialog is added.
std::function<void()> closing(Node* dialog, std::function<void()> then = {})
{
    return weakly(dialog, [dialog, then = std::move(then)] {
        dialog->removeFromParent();
        Maybe::call(then);
    });
}

} // namespace

bool UILayer::init()
{
    if (!Layer::init())
        return false;
    for (int& key : _debugKeys)
        key = DebugLayerManager::getInstance()->registerKey(DebugColor, "Debug");
    return _initView();
}

bool UILayer::_initView()
{
    // Comes first, because the buttons below take their pictures from this sheet.
    BattleSprites::loadSheet();
    // Serves as a plan and a source of parts: some nodes are moved into this layer, others are
    // only asked for their position. The layout itself is not added.
    Node* layout = createLayout();
    if (!layout)
        return false;
    for (const ActionButton which : {Attack, Guard, Skill})
        _initActionButton(which, layout);
    if (!_initGauges(layout) || !_initSideButtons(layout))
        return false;
    _initComboStopEffect();
    _initDebugView();
    return true;
}

void UILayer::_initActionButton(ActionButton which, Node* layout)
{
    const ActionButtonSpec& spec = ActionButtons[which];
    const std::string picture = spec.picture;
    const std::string frame = BattleSprites::path(picture + ".png");
    auto* button = CustomButton::createWithSpriteFrameName(frame, frame, BattleSprites::path(picture + "_disable.png"));
    button->setGlossSprite(BattleSprites::create(picture + "_tekari.png"));
    button->setGlossEnabled(true);
    button->setBrightSprite(BattleSprites::create(picture + "_light.png"));
    button->setPosition(startingPlace(childOf(layout, spec.placeholder), spec.offsetX, spec.offsetY));
    button->setButtonScale(storedScale(spec.size));
    addNamed(this, button, ControlZOrder, spec.name);
    _actionButtons[which] = button;
    // Raised last, when the button has its place, scale, name and parent. The gauges and side
    // buttons do not exist yet, so a listener may rely on the button but not on the rest of the
    // HUD.
    spec.created.raise(button);
}

bool UILayer::_initGauges(Node* layout)
{
    _burstButton = BurstGaugeButton::create(BurstGaugeButton::createLayout());
    _enemyGauge = EnemyGauge::create();
    // Starting values of half a second a level and five levels, or 2.5 seconds to fill at normal
    // speed. `setSkillGaugeCharge` replaces both.
    _skillGauge = SkillGauge::create(0.5f, 5);
    _comboNode = ComboNode::create();
    _staminaNode = childOf(layout, "Node_Stamina_Gauge");
    _staminaBar = childOf<LoadingBar>(_staminaNode, "Stamina_Gauge_Bar");
    if (!_burstButton || !_enemyGauge || !_skillGauge || !_staminaBar)
        return false;

    _burstButton->setAnchorPoint({0.5f, 0});
    // Lowered because `_slide` moves this button. The enemy gauge below does not slide, so it gets
    // its final place at once.
    _burstButton->setPosition(inWindow(0.5f, 0.0163f) - SlideDistance);
    addNamed(this, _burstButton, ControlZOrder, "BurstGaugeButton");

    _enemyGauge->setAnchorPoint({0.5f, 0});
    _enemyGauge->setPosition(inWindow(0.43f, 0.923f));
    addNamed(this, _enemyGauge, ControlZOrder, "EnemyGauge");

    _skillGauge->setPosition(491.98f, 578.65f);
    _skillGauge->setVisible(false);
    addNamed(this, _skillGauge, SkillGaugeZOrder, "SkillGauge");

    _comboNode->setPosition(inWindow(0.705f, 0.835f));
    // Set on the node itself, not through the layer's `setComboCount`, which for zero would play
    // the stop effect while its player is still null.
    _comboNode->setComboCount(0);
    _comboNode->setComboRatio(1);
    _comboNode->setVisible(false);
    addNamed(this, _comboNode, ControlZOrder, "ComboNode");

    // The layout holds the final place, so the node is lowered by the distance that the slide in
    // will add.
    _staminaNode->setPosition(_staminaNode->getPosition() - SlideDistance);
    moveChild(_staminaNode, this, StaminaZOrder);
    for (const char* name : {"Sprite_Footer_Left", "Sprite_Footer_Right"}) {
        // The footers are optional. They keep the drawing order given in the layout and do not
        // slide.
        if (Node* footer = childOf(layout, name))
            moveChild(footer, this, footer->getLocalZOrder());
    }
    return true;
}

bool UILayer::_initSideButtons(Node* layout)
{
    _chatButton = childOf<Button>(layout, "Button_Chat");
    _autoButton = childOf<Button>(layout, "Button_Auto");
    _itemButton = ItemButton::create();
    if (!_chatButton || !_autoButton || !_itemButton)
        return false;

    const std::string menuFrame = BattleSprites::path("button_menu.png");
    Button* menuButton = Button::create(menuFrame, menuFrame, menuFrame, PictureKind::Frame);
    menuButton->setAnchorPoint({1, 1});
    menuButton->setPosition(inWindow(1, 0.9979f));
    addNamed(this, menuButton, ControlZOrder, "MenuButton");
    addNamed(this, _chatButton, ControlZOrder, "ButtonChat");
    moveChild(_autoButton, this, ControlZOrder);
    // Without the default order, the chat and auto buttons are mirrored about the window's middle:
    // in a window 640 wide, x = 100 becomes 540.
    if (!Settings::LoadData(Key::ChatButtonSwapped, true)) {
        for (Node* button : {_chatButton, _autoButton})
            button->setPositionX(director().getWinSize().width - button->getPositionX());
    }

    _itemButton->setName("ItemButton");
    // Waits below its place like the action buttons, since `_slide` moves it too.
    _itemButton->setPosition(
        startingPlace(childOf(layout, "Button_Item"), Key::ItemButtonPositionX, Key::ItemButtonPositionY));
    _itemButton->setFlippedX(!Settings::LoadData(Key::ItemButtonSwapped, true));
    _itemButton->setOnPressedListener([](int) {
        // A press in any other state of the game is dropped, so no potion is used outside the
        // running battle.
        if (GameStateObserver::getInstance()->state == GameLogicState::QuestBattle)
            BattleManager::getInstance()->sendUsingPotion(OwnPosition, 1);
    });
    addChild(_itemButton);

    // In the tutorial these buttons get no listeners, and the menu and chat buttons are darkened
    // to show it. `setAutoModeView` needs the attack and auto buttons, which both exist by now.
    if (BattleManager::getInstance()->isTutorial()) {
        menuButton->setColor({150, 150, 150});
        _chatButton->setColor({100, 100, 100});
        setAutoModeView(false);
    } else {
        onTouchDown(menuButton, [this] { _onMenu(); });
        onTouchDown(_chatButton, toggleChat);
        onTouchDown(_autoButton, [this] { _onAuto(); });
    }
    return true;
}

void UILayer::_initComboStopEffect()
{
    const std::string list = "UILayer_Combo_Stop";
    // The list must exist before it is given a parent layer and before a player is made for it.
    BishamonEffectManager::createEffectList(list);
    BishamonEffectManager::setParentLayer(list, this, ControlZOrder);
    _comboStopEffect = std::make_unique<BishamonEffectPlayer>(list, this);
    _comboStopEffect->loadEffect({{ComboStopEffect, 1}});
}

void UILayer::_onMenu()
{
    auto* menu = View::BattleMenuDialogView::create();
    if (!menu)
        return;
    menu->updateView(Model::QuestBattleContext::Get()->getDetailParam());
    // Resigning takes two steps: this closes the menu and opens the retire dialog, and the quest
    // is given up only from there.
    menu->setResignCallback(closing(menu, weakly(this, &UILayer::_showRetireDialog)));
    menu->setBackCallback(closing(menu));
    // Leaves the menu open, so the debug list can be switched on and off repeatedly.
    menu->setDebugCallback(
        weakly(this, [this] { Maybe::setVisible(_debugList, _debugList && !_debugList->isVisible()); }));
    battleStage().getDialogLayer()->addChild(menu);
}

void UILayer::_showRetireDialog()
{
    auto* dialog = View::RetireDialogView::create();
    if (!dialog)
        return;
    // The dialog is removed before the loss is sent. Going back only closes it, and the battle
    // goes on.
    dialog->setResignCallback(closing(dialog, [] { BattleManager::getInstance()->sendQuestLoseEvent(GiveUp); }));
    dialog->setBackCallback(closing(dialog));
    battleStage().getDialogLayer()->addChild(dialog);
}

void UILayer::_onAuto()
{
    if (_controller)
        setAutoModeView(_controller->autoModeButtonOnTouchBegan());
}

} // namespace QVN
