// The HUD's hidden tools for developers: a list of rehearsals and cheats, and a panel that sets the game's speed.
#include "game/base/Random.h"
#include "game/base/debug/DebugLayerManager.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/BattleBaseGameController.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/BurstLogic.h"
#include "game/features/battle/view/GameView.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/battle/CustomButton.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/text/Label.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/TextInput.h"

#include <random>

namespace QVN {
namespace {

using namespace engine;
using Command = std::function<void()>;

constexpr const char* EntryFrame = "images/QuestBattle/battle_sprite/button_debug.png";
constexpr float EntryFontSize = 30;
// The list and the speed panel are both added to the HUD at this order.
constexpr int DebugOrder = 8;

// One row of the list. fill tests the command before it calls it, so a row may be a bare label
// with an empty command. The buttons of _initDebugView_old call it untested, so rows given to them
// need a real one.
struct Entry {
    std::string label;
    Command command;
};
using Entries = std::vector<Entry>;

// The rows are copied. The second list must not be the first one itself, since a vector cannot
// insert a range of its own elements.
void append(Entries& entries, const Entries& more)
{
    entries.insert(entries.end(), more.begin(), more.end());
}

// Dereferences the singleton untested, so a BattleManager must exist by the time a command that
// uses this runs.
BattleManager& battle()
{
    return *BattleManager::getInstance();
}

/// Feeds the burst logic the events that a room would send.
class BurstRehearsal {
public:
    // The commands capture this object, not a copy of it, so it must outlive the rows built from
    // them. Both callers keep it in a static variable for that reason.
    Entries entries(const std::string& closeLabel)
    {
        // Starts over without sending anything: the phase returns to Idle and the joined hunters
        // are forgotten.
        Entries entries{{"Burst Initialize", [this] { *this = {}; }}};
        for (int position = 0; position < BurstShow::MaxHunters; ++position)
            entries.push_back({"Player" + std::to_string(position + 1) + " Burst", [=, this] { _join(position); }});
        append(entries, {{closeLabel, [this] { _close(); }}, {"Burst End Animation", [this] { _end(); }}});
        return entries;
    }

private:
    // A rehearsal goes from Idle to Running with the first hunter, to Closed when the joining
    // ends, and back to Idle at the end. Commands tapped out of this order send nothing.
    enum Phase { Idle, Running, Closed };

    void _join(int position)
    {
        constexpr int seconds = 10;
        // A position is noted once, however often it is tapped. This comes before the phase test,
        // so a hunter tapped after the close sends no event but is in the list that goes out with
        // End.
        if (std::ranges::count(_joined, position) == 0)
            _joined.push_back(position);
        if (_phase == Closed)
            return;
        // The exchange moves to Running and yields the phase before it. Tapping Player2 and then
        // Player1 from Idle therefore sends Start for position 1 and Join for position 0, the
        // second with the list {1, 0}.
        const bool opens = std::exchange(_phase, Running) == Idle;
        _send(opens ? Photon::BurstPhase::Start : Photon::BurstPhase::Join, position, seconds);
    }

    void _close()
    {
        if (_phase != Running)
            return;
        _phase = Closed;
        _send(Photon::BurstPhase::Attack, -1, 0);
    }

    void _end()
    {
        if (_phase != Closed)
            return;
        // The event has to go out before the reset, which empties the list of joined hunters it
        // carries.
        _send(Photon::BurstPhase::End, -1, 0);
        *this = {};
    }

    void _send(int phase, int sender, int seconds) const
    {
        // Without burst logic the event is dropped, yet the phase has moved on all the same.
        // "Burst Initialize" brings the rehearsal back to its start.
        if (BurstLogic* burst = BurstLogic::FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_)
            burst->onReceiveBurst(phase, sender, _joined, seconds, {}, 1);
    }

    Phase _phase = Idle;
    std::vector<int> _joined;
};

// Cheats

void toggleCheat(const std::string& key, float interval, Command cheat)
{
    // The key is the cheat's only on/off state: if the stage has it scheduled, the tap stops it,
    // otherwise the tap starts it. Two cheats with the same key would switch each other off.
    if (battleStage().isScheduled(key))
        battleStage().unschedule(key);
    else
        battleStage().schedule(key, interval, [cheat = std::move(cheat)](float) { cheat(); });
}

// Follows the hunter's equipped weapon to its master row, and from there to the skill whose
// max_charge it returns.
int ownSkillMaxCharge()
{
    bool isNewest = false;
    Model::Dto::EquipDto weapon;
    Model::Dto::SkillDto skill;
    const unsigned weaponId = Model::HunterModel::getInstance()->GetHunter().hunter_equips.weapon.equip_id;
    Model::EquipsModel::getInstance()->GetEquipItemByItemId(weaponId, weapon, isNewest);
    Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(weapon.skill_id, skill, isNewest);
    // The cast lets std::min compare the result with an int level, as it needs both arguments to
    // have one type.
    return static_cast<int>(skill.max_charge);
}

// Plays a whole charge at once: the gauge event for this device, then the start of the charge and
// its levels through the battle manager.
void chargeSkill(int level)
{
    BattleEvent::SkillGaugeFull.raise(level);
    battle().sendHunterSkillAnimation(OwnPosition, Photon::HunterSkillAnimationType::ChargeStart);
    // Stops one short of the level. Level 3 sends 1 and 2, and level 1 sends no charge level at
    // all.
    for (int reached = 1; reached < level; ++reached)
        battle().sendHunterSkillChargeLevel(OwnPosition, reached);
}

// The level is part of the key, so the cheats for levels 1, 5 and 10 can run side by side.
Entry skillCheat(int level)
{
    const std::string number = std::to_string(level);
    return {"Cheat : SkillBurst[S.Lv" + number + "] ON/OFF", [=] {
                // Worked out at the tap, so it follows the weapon held at that moment. With a
                // max_charge of 3, the cheat for level 10 charges to 3. The value then stays fixed
                // while the cheat runs.
                const int reachable = std::min(level, ownSkillMaxCharge());
                toggleCheat("skillburstlv" + number, 0.0625f, [reachable] { chargeSkill(reachable); });
            }};
}

void floodChat()
{
    constexpr int messages = 20, phrases = 12;
    const uint32_t voice = Model::HunterModel::getInstance()->GetHunter().appearance.voice;
    for (int count = 0; count < messages; ++count) {
        Model::Dto::PhotonMessageDto message;
        message.type = message.Voice;
        // The distribution includes both ends, so the phrase runs from 1 to 12. The voice is the
        // hunter's own.
        message.voice = {voice, std::uniform_int_distribution<uint32_t>(1, phrases)(Utils::sharedRandomEngine())};
        battle().sendChatMessage(OwnPosition, Model::Dto::DtoHelper::toString(message));
    }
}

// Calls the button's touch handlers directly, in the order of a real touch. The same point is used
// throughout, so the finger seems not to move.
void tap(CustomButton* button)
{
    const Touch touch(0, button->convertToWorldSpace({0, 0}));
    button->onTouchBegan(touch);
    button->onTouchMoved(touch);
    button->onTouchEnded(touch);
}

// Makes a command that attacks on its first run, guards on its second, and so on in turn. The
// buttons are held as plain pointers and must live as long as the command is scheduled.
Command tapInTurn(CustomButton* attack, CustomButton* guard)
{
    // std::function copies what it holds, and a shared counter keeps all the copies in step. A
    // cheat switched off and on again thus goes on with the turn it had reached.
    return [=, turn = std::make_shared<int>()] {
        constexpr int firstAttack = 1, fullStamina = 100;
        // The counter starts at 0, so even turns attack and odd turns guard.
        const bool attacks = (*turn)++ % 2 == 0;
        tap(attacks ? attack : guard);
        if (attacks)
            battle().sendHunterAttackSuccess(OwnPosition, firstAttack, fullStamina);
    };
}

// What both lists offer

void toggle(Node* node)
{
    node->setVisible(!node->isVisible());
}

Entry logEntry()
{
    // The layer is fetched at the tap, not when the list is built.
    return {"Debug Log", [] { toggle(DebugLayerManager::getInstance()->getLayer()); }};
}

Entry camera(const std::string& name, int action)
{
    return {"Camera : " + name, [action] { battleStage().stageAction(GameView::StageAction{action}, {}); }};
}

Entries basicCameras()
{
    return {camera("Default", 0), camera("QuestStart", GameView::StageQuestStart),
            camera("BossAppear", GameView::StageWarning)};
}

Entries loseAnswers()
{
    return {{"Continue", [] { battle().sendQuestLoseEvent(Photon::LoseAnswer::Continue); }},
            {"Give Up", [] { battle().sendQuestLoseEvent(Photon::LoseAnswer::GiveUp); }}};
}

Entry shake(const std::string& label, BackShake preset)
{
    return {label, [preset] { battleStage().shakeBackground(preset); }};
}

// Widgets

void onTouchBegan(Widget* widget, Command command)
{
    // Reacts to the press alone. Without the test, the move and end of the same touch would run
    // the command again.
    widget->setTouchListener([command = std::move(command)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Began)
            command();
    });
}

ListView* addList(Node* hud)
{
    Node* root = UILayer::createLayout("QuestBattle/UILayer.csb");
    hud->addChild(root);
    // The Ref keeps the list alive while it has no parent, between leaving the layout and joining
    // the HUD.
    const Ref<ListView> list(childOf<ListView>(root, "DebugList"));
    list->removeFromParent();
    hud->addChild(list, DebugOrder);
    list->setTouchEnabled(true);
    list->setVisible(false);
    return list;
}

Node* addSpeedPanel(Node* hud)
{
    Node* panel = UILayer::createLayout("QuestBattle/DebugLayer.csb");
    auto* field = childOf<TextField>(panel, "TextField_Speed");
    // The text is read at the tap. strtof takes the number at its start, so "1.5x" gives 1.5, and
    // text without a number gives 0.
    onTouchBegan(childOf<Widget>(panel, "Button_Apply"),
                 [field] { battle().sendGameSpeedChange(std::strtof(field->getString().c_str(), nullptr)); });
    onTouchBegan(childOf<Widget>(panel, "Button_Reset"), [field] {
        battle().sendGameSpeedChange(1);
        field->setString("1.0");
    });
    panel->setVisible(false);
    hud->addChild(panel, DebugOrder);
    return panel;
}

// Shows the id in the speed field, replacing what was typed there. As the panel is toggled, a
// second tap hides it again.
void showHunterId(Node* speedPanel)
{
    toggle(speedPanel);
    auto* field = childOf<TextField>(speedPanel, "TextField_Speed");
    field->setFontSize(20);
    field->setString(std::to_string(Model::HunterModel::getInstance()->GetHunterId()));
}

Widget* makeItem(const std::string& text)
{
    Sprite* plate = Sprite::createWithFrame(EntryFrame);
    const Size size = plate->getContentSize();
    plate->setPosition(size.vec() * 0.5f);
    Label* label = Label::create(text, "arial", EntryFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(size.vec() * 0.5f);
    // Shrinks a label that is wider than 94% of the plate and never enlarges one. On a plate 200
    // wide, a label of 376 is scaled by 188 / 376 = 0.5, while one of 100 stays at 1.
    label->setScale(std::min(1.f, size.width * 0.94f / label->getContentSize().width));
    plate->addChild(label);

    Panel* item = Panel::create();
    item->setContentSize(size);
    item->setTouchEnabled(true);
    item->addChild(plate);
    return item;
}

// Expects an empty list, because the index of a selected item is used directly as the index of its
// entry.
void fill(ListView* list, const Entries& entries)
{
    for (const Entry& entry : entries)
        list->pushBackItem(makeItem(entry.label));
    // The listener holds its own copy of the entries, since the caller's vector is gone by the
    // time of a tap.
    list->setSelectionListener([entries](ListView* list, ListEvent event) {
        const int index = list->getSelectedIndex();
        // A negative index means that no item is selected.
        if (index < 0)
            return;
        if (event == ListEvent::SelectionStarted) {
            list->getItem(index)->runAction(act::scaleTo(0.1f, 1.1f));
            return;
        }
        // The growth takes 0.1 and may still be running after a quick tap. Left alone, it would
        // pull against the return to normal size.
        list->getItem(index)->stopAllActions();
        list->getItem(index)->runAction(act::scaleTo(0.05f, 1));
        // Separator rows have no command, and calling an empty std::function throws.
        if (entries[index].command)
            entries[index].command();
    });
}

} // namespace

void UILayer::_initDebugView()
{
    using enum BackShake;
    // Static because the rows point to it. It also keeps its phase when the HUD is built anew, so
    // a rehearsal left halfway is still halfway then.
    static BurstRehearsal rehearsal;
    ListView* list = addList(this);
    _debugList = list;
    Node* speedPanel = addSpeedPanel(this);
    // Made once per call, so the row's command and the scheduled copies of it share one count of
    // turns.
    const Command autoTap = tapInTurn(_actionButtons[Attack], _actionButtons[Guard]);

    Entries entries{logEntry(),
                    skillCheat(1),
                    skillCheat(5),
                    skillCheat(10),
                    {"Cheat : ChatBurst ON/OFF", [] { toggleCheat("charburst", 0.25f, floodChat); }},
                    {"Cheat : AttackBurst ON/OFF", [autoTap] { toggleCheat("attackburst", 1.f / 30, autoTap); }}};
    // Five separator rows without a command, between the cheats and the rehearsals.
    append(entries, Entries(5, {"==========================", {}}));
    append(entries, rehearsal.entries("SEBurst Close"));
    append(entries, basicCameras());
    append(entries, loseAnswers());
    append(entries, {shake("揺れ1秒 2.0", Faint),
                     shake("揺れ1秒 4.0", Light),
                     shake("揺れ1秒 16.0", Heavy),
                     shake("揺れ1秒 横0.0 縦16.0", Vertical),
                     shake("揺れ1秒 横16.0 縦0.0", Horizontal),
                     shake("揺れ Ease", Rumble),
                     shake("揺れ1回 6.0", SmallJolt),
                     shake("揺れ1回 18.0", MediumJolt),
                     shake("揺れ1回 36.0", LargeJolt),
                     {"背景変更 No.0", {}},
                     {"背景変更 No.7", {}},
                     camera("QuestVezuBoss", GameView::StageVezuBossIn),
                     camera("QuestVezuBossBack", GameView::StageVezuBossOut),
                     camera("QuestVezuZako", GameView::StageVezuZakoIn),
                     camera("QuestVezuZakoBack", GameView::StageVezuZakoOut),
                     {"Debug : DebugLayer", [speedPanel] { toggle(speedPanel); }},
                     {"Auto : Mode", [this] { _controller && _controller->autoModeButtonOnTouchBegan(); }},
                     {"HunterId", [speedPanel] { showHunterId(speedPanel); }},
                     {"SendInfo : Player", [] { BattleEvent::DebugPlayerInfo.raise(); }},
                     {"SendInfo : Guest", [] { BattleEvent::DebugGuestInfo.raise(); }},
                     {"SendInfo : Enemy", [] { BattleEvent::DebugEnemyInfo.raise(); }}});
    fill(list, entries);
}

void UILayer::_initDebugView_old()
{
    // Separate from the rehearsal in _initDebugView, so the two do not share a phase or joined
    // hunters.
    static BurstRehearsal rehearsal;
    ListView* list = addList(this);
    _debugList = list;
    const auto addButtons = [list](const Entries& entries, bool closesList) {
        for (const Entry& entry : entries) {
            Button* button = Button::create(EntryFrame, EntryFrame, EntryFrame, PictureKind::Frame);
            button->setTitleText(entry.label);
            button->getTitleLabel()->setFontSize(EntryFontSize);
            // Captures the entry by value. The vectors passed in are temporaries, and a reference
            // into them would dangle before the first tap.
            onTouchBegan(button, [=] {
                entry.command();
                // Lists that start something to watch hide themselves after the command, while the
                // others stay open for the next tap.
                list->setVisible(!closesList);
            });
            list->pushBackItem(button);
        }
    };
    addButtons({logEntry()}, false);
    addButtons(rehearsal.entries("Burst Close"), true);
    addButtons(basicCameras(), true);
    addButtons(loseAnswers(), false);
    addButtons({shake("Burst1", BackShake::Heavy), shake("Burst2", BackShake::Vertical),
                shake("Burst3", BackShake::Horizontal)},
               false);
}

} // namespace QVN
