/*
 * Builds the matching screen and ties the matching attempt and the room's record of its hunters to
 * two slots and the buttons. Room signals change the slots; signals of the attempt open the battle
 * or lead back through an error dialog. A press on a ready button goes the other way, into the
 * room manager, and the buttons swap only when the own hunter's update comes back. The attempt
 * itself starts after the screen has been entered, not during setup.
 */
#include "game/features/pvp/PvPMatchingScene.h"

#include "game/features/chat/BaseChatLayer.h"
#include "game/features/pvp/PvPHunterViews.h"
#include "game/features/pvp/PvPMatchingManager.h"
#include "game/model/GlobalContext.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"

namespace QVN::PvP {

bool PvPMatchingScene::init(Director* director, IPvPSceneManager* manager, LeaveFunction leave)
{
    if (!PvPBaseSubScene::init(director, manager))
        return false;
    engine::Node* layout = createLayout();
    if (!layout)
        return false;
    addChild(layout);
    setAnimationCsbFileName(Layout);
    setTitle("マッチング");
    setFooterVisible(false);
    // Stored before the attempt is created, because its error handler calls it.
    _leave = std::move(leave);

    engine::Node* container = childOf(layout, "container");
    // Must precede _initUI(), which reads _room. A room signal that arrives before the slots are
    // found is ignored through _getSlot(), and _initUI() catches up on it.
    _initMatchingManager();
    _initUI(container);
    _initChat(container);
    return true;
}

void PvPMatchingScene::_initMatchingManager()
{
    _matching = PvPMatchingManager::create();
    _room = PvPMatchingSceneRoomManager::create();
    _room->init();
    _connections.emplace_back(_room->onHunterJoined.connect(weakly(this, &PvPMatchingScene::_hunterUpdated)));
    _connections.emplace_back(_room->onHunterUpdated.connect(weakly(this, &PvPMatchingScene::_hunterUpdated)));
    _connections.emplace_back(_room->onHunterLeft.connect(weakly(this, &PvPMatchingScene::_hunterLeft)));
    _connections.emplace_back(_room->onReceiveMessage.connect(
        weakly(this, [this](PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message,
                            const PvPRoomPlayerInfo&) { _showMessage(position, message); })));
    _connections.emplace_back(_matching->onBattleStart.connect(weakly(this, &PvPMatchingScene::_startBattle)));
    _connections.emplace_back(_matching->onError.connect(weakly(this, [this](std::shared_ptr<ErrorObject> error) {
        // Leads back only from the dialog's action, so the player sees the message first.
        showErrorMessageDialog(error, [this] { Maybe::call(_leave, this); });
    })));
}

void PvPMatchingScene::_initUI(engine::Node* container)
{
    _leaveButton = childOf<View::ButtonView>(container, "button_leave");
    _readyButton = childOf<View::ButtonView>(container, "button_ready");
    _notReadyButton = childOf<View::ButtonView>(container, "button_notready");
    const auto readyOn = [this](View::ButtonView* button, bool ready) {
        if (button)
            button->pressAction = weakly(this, [this, ready](View::ButtonView* pressed) {
                // Both buttons exist all the time; a press that reaches the hidden one must not
                // change the ready state.
                if (pressed->isVisible())
                    _room->setSelfReadyState(ready);
            });
    };
    readyOn(_readyButton, true);
    readyOn(_notReadyButton, false);
    if (_leaveButton)
        _leaveButton->pressAction = weakly(this, &PvPMatchingScene::_onPressLeave);

    // The own hunter sits in slot2 and the opponent in slot1, whichever side hosts.
    _ownSlot = childOf<View::HunterMatchingSlotView>(container, "slot2");
    _opponentSlot = childOf<View::HunterMatchingSlotView>(container, "slot1");
    if (_ownSlot) {
        // The own card comes from the local context and needs no room, so it never waits at first;
        // _waiting accordingly starts with the opponent alone.
        _ownSlot->setHunterId(unsigned(Model::context().hunterId));
        _ownSlot->setWaiting(false);
    }
    if (_opponentSlot) {
        _opponentSlot->setHunterId(std::nullopt);
        _opponentSlot->setWaiting(true);
    }
    _updateReadyButtonVisible(false);
    // What the room held before the slots were there.
    for (const PvPMatchingRoomPosition position : {Self, Opponent}) {
        // Passed as a copy, so the data stays valid even if the room replaces its record during
        // the update.
        if (const PvPRoomPlayerInfo* player = _room->at(position))
            _hunterUpdated(position, PvPRoomPlayerInfo(*player));
    }
}

void PvPMatchingScene::_initChat(engine::Node* container)
{
    initPvPChat(childOf<View::BaseChatLayer>(container, "chatLayer"));
    initGlobalChatWithOpenButton(childOf<View::ButtonView>(container, "button_chat"));
}

void PvPMatchingScene::onEnter()
{
    PvPBaseSubScene::onEnter();
    // Deferred by the scheduler, so matching does not start inside onEnter(). Entering again
    // schedules it again, which startMatching() ignores once the state has left Idle.
    scheduleOnce("PvPMatchingScene::onEnter", 0, weakly(this, [this] { _matching->startMatching(); }));
}

// Null for an unknown position as well as for a slot missing from the layout; callers have to test
// it.
View::HunterMatchingSlotView* PvPMatchingScene::_getSlot(int position) const
{
    return position == Self ? _ownSlot : position == Opponent ? _opponentSlot : nullptr;
}

// Shows exactly one of the two: the button offers the change, so a ready player sees the not-ready
// button.
void PvPMatchingScene::_updateReadyButtonVisible(bool ready)
{
    Maybe::setVisible(_readyButton, !ready);
    Maybe::setVisible(_notReadyButton, ready);
}

// The opponent's first update erases one entry from _waiting and ends the waiting; a later ready
// mark erases none and only refreshes the id and the mark.
void PvPMatchingScene::_hunterUpdated(PvPMatchingRoomPosition position, const PvPRoomPlayerInfo& player)
{
    View::HunterMatchingSlotView* slot = _getSlot(position);
    if (!slot)
        return;
    // Only a slot that waited plays its entry: a ready mark alone does not bring the card in again.
    if (_waiting.erase(position) > 0)
        slot->setWaiting(false);
    slot->setHunterId(unsigned(player.hunterId));
    slot->setReadyState(player.ready);
    if (position == Self)
        _updateReadyButtonVisible(player.ready);
}

void PvPMatchingScene::_hunterLeft(PvPMatchingRoomPosition position)
{
    if (View::HunterMatchingSlotView* slot = _getSlot(position)) {
        slot->setReadyState(false);
        slot->setWaiting(true);
        // Arms the slot again, so that the next hunter to take it plays the entry.
        _waiting.insert(position);
    }
}

void PvPMatchingScene::_showMessage(PvPMatchingRoomPosition position, const Model::Dto::PhotonMessageDto& message)
{
    if (View::HunterMatchingSlotView* slot = _getSlot(position))
        slot->showChatMessage(message);
    // Outside the test, so the voice plays even without a slot to show the message in.
    PvPVoiceHelper::play(position, message);
}

void PvPMatchingScene::_onPressLeave()
{
    // Asks only when someone would be left behind; a player alone in the room leaves without a
    // question.
    if (_room->positionCount() == 2)
        showConfirmationDialog("確認", "退出してもよろしいですか？", [this] { leave(); }, {});
    else
        leave();
}

// Does not wait for the room's answer. The callback comes last because it may discard the scene,
// so nothing here may use a member after it.
void PvPMatchingScene::leave()
{
    _matching->leave();
    Maybe::call(_leave, this);
}

// Opponent and host were handed over by the manager before this signal; only the start data
// travels with the route.
void PvPMatchingScene::_startBattle(const Photon::ReceiveStartData& data)
{
    Routes::pvpBattle(data);
}

} // namespace QVN::PvP
