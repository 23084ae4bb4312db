/*
 * Wraps the nodes of a loaded layout in views for the hunters, the items and the chat, and keeps
 * them in step with the room. Two numberings meet here: the room position, the same for everyone,
 * with the host at 0, and the slot, in which the player's own is 0. Member updates renew the
 * mapping between them, so they must precede whatever looks up a slot. Item choices are kept by
 * room position and are rebuilt from nothing with each list the room sends.
 */
#include "game/features/quest/room/QuestRoomView.h"

#include "game/features/chat/ChatControllers.h"
#include "game/features/quest/DelayCSLoader.h"
#include "game/features/quest/room/QuestRoomHunterItemView.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/records/ItemId.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using engine::Node;
using namespace Model;

namespace {

// The order must match the children of dopingContainer, since the node at index i becomes the view
// of the item at index i.
constexpr std::array DopingItems = {ItemId::Potion, ItemId::ExpBoost, ItemId::ZenyBoost, ItemId::DropBoost};

// An item without a master row keeps its id and the default values of the rest. A way of paying
// other than zeny or crystals becomes NotForSale, which the lobby ignores when tapped.
QuestDopingItemData dopingItemOf(ItemId::ItemId id)
{
    const Dto::ItemDto* row = ItemsModel::getInstance()->GetItem(id);
    if (!row)
        return {.itemId = int(id)};
    const auto paidWith = ItemBuyType(row->buy_type);
    const auto currency = paidWith == ItemBuyType::Zeny      ? QuestDopingItemData::Zeny
                          : paidWith == ItemBuyType::Crystal ? QuestDopingItemData::Crystal
                                                             : QuestDopingItemData::NotForSale;
    return {int(id), row->name, int(row->price), currency, row->story};
}

/// Takes the first `count` children out of `container`, with their actions, for views to wrap.
std::vector<engine::Ref<Node>> detachChildren(Node* container, size_t count)
{
    // Copied into counted references first: removal changes the container's own list, and could
    // otherwise destroy a child that nothing else holds.
    const std::vector<engine::Ref<Node>> children(container->getChildren().begin(),
                                                  container->getChildren().begin() + std::ptrdiff_t(count));
    // The false argument keeps the child's running actions, which a removal with cleanup would
    // stop.
    for (const auto& child : children)
        child->removeFromParent(false);
    return children;
}

} // namespace

bool QuestRoomView::init(bool isMulti)
{
    _isMulti = isMulti;
    Node* layout = Util::DelayCSLoader::createNode(this, isMulti ? "Quest/QuestRoomMultiLayer.csb"
                                                                 : "Quest/QuestRoomSoloLayer.csb");
    // The one node that the view can't do without; the item and player containers may be missing,
    // and their setup is then skipped.
    _root = childOf(layout, "container");
    if (!_root)
        return false;
    addChild(layout);
    _initButtons();
    _initDoping();
    _initHunters();
    _updateButtons();
    return true;
}

void QuestRoomView::_initButtons()
{
    // The callback is read when the button is pressed, not here, because the scene assigns onStart
    // and onBack after init has finished.
    const auto forward = [this](const char* name, const std::function<void()>& callback) {
        if (auto* button = _root->getChildByName<View::ButtonView>(name))
            button->pressAction = weakly(this, [&callback] { Maybe::call(callback); });
    };
    forward("questStartButton", onStart);
    for (const char* name : {"questBackButton", "partyBreakButton", "partyLeaveButton"})
        forward(name, onBack);
}

// A solo lobby shows start and back, a host start and break, a guest just leave. In a shared lobby
// none of the four shows until the player is known to be host or guest.
void QuestRoomView::_updateButtons()
{
    const bool hosts = _isMulti && _hostState == HostState::Host;
    Maybe::setVisible(_root->getChildByName("questStartButton"), !_isMulti || hosts);
    Maybe::setVisible(_root->getChildByName("questBackButton"), !_isMulti);
    Maybe::setVisible(_root->getChildByName("partyBreakButton"), hosts);
    Maybe::setVisible(_root->getChildByName("partyLeaveButton"), _isMulti && _hostState == HostState::Guest);
}

void QuestRoomView::_setHost(HostState state)
{
    if (std::exchange(_hostState, state) != state)
        _updateButtons();
}

void QuestRoomView::_initHunters()
{
    Node* container = childOf(_root, "playerContainer");
    if (!container)
        return;
    // The nodes are taken out, wrapped and put back in their old order, so a slot's number is its
    // child's index in the layout.
    for (const auto& node : detachChildren(container, container->getChildren().size())) {
        _slots.push_back(QuestRoomHunterItemView::create(node, int(_slots.size()), _isMulti));
        container->addChild(_slots.back());
    }
}

void QuestRoomView::_initDoping()
{
    Node* container = _root->getChildByName("dopingContainer");
    // With fewer nodes than items the whole row is left unwrapped, instead of pairing some nodes
    // and reading past the end for the others.
    if (!container || container->getChildren().size() < DopingItems.size())
        return;
    const auto nodes = detachChildren(container, DopingItems.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (auto* view = QuestDopingItemView::create(nodes[i], dopingItemOf(DopingItems[i]), std::nullopt)) {
            container->addChild(view);
            _dopingViews[int(DopingItems[i])] = view;
        }
    }
}

const QuestDopingItemData* QuestRoomView::dopingItem(int itemId) const
{
    const auto found = _dopingViews.find(itemId);
    // Points into the item's view, so it is valid as long as that view. Null stands for an item
    // that has no view here.
    return found != _dopingViews.end() ? &found->second->data() : nullptr;
}

void QuestRoomView::setOnDoping(const QuestDopingItemView::OnDoping& action)
{
    for (const auto& [itemId, view] : _dopingViews)
        view->onDoping = action;
}

void QuestRoomView::initMulti(const std::string& password)
{
    _chatLayer = childOf<View::BaseChatLayer>(_root, "chatLayer");
    if (_chatLayer) {
        _chatLayer->onSendCommentCallback =
            weakly(this, [this](View::BaseChatLayer*, const std::string& text) { Maybe::call(_onChatSend, text); });
        _chatLayer->onSendVoiceCallback =
            weakly(this, [this](View::BaseChatLayer*, unsigned phraseId) { Maybe::call(_onVoiceSend, phraseId); });
    }
    _initGlobalChat();
    // The password's panel is hidden for a room without one.
    Maybe::setVisible(childOf(_root, "passwordLayout"), !password.empty());
    Maybe::setString(childOf<engine::Text>(_root, "passwordLayout/valueText"), password);
}

void QuestRoomView::_initGlobalChat()
{
    _globalChat = GlobalChatViewController::create();
    _globalChat->setChatCategory(GlobalChatViewController::World);
    View::NormalChatLayer* window = _globalChat->getChatLayer();
    window->setVisible(false);
    // A window that already hangs in a tree keeps its parent and its back callback.
    if (!window->getParent()) {
        _root->addChild(window);
        window->onBackCallback = [](View::NormalChatLayer* closed) {
            closed->setVisible(false);
            // Closing also stops the portrait loading that the chat's lines asked for.
            AvatarThumbnailTextureCache::getInstance()->requestStopAllProcess();
        };
    }
    if (auto* button = _root->getChildByName<View::ButtonView>("openChatButton")) {
        button->setVisible(true);
        button->pressAction = weakly(this, [this] {
            _globalChat->getChatLayer()->setVisible(true);
            _globalChat->requestUpdateMessage();
        });
    }
    // An interval of 0 means once per frame. The controller gets its time from here.
    schedule("_globalChatViewController:update", 0, [this](float seconds) { _globalChat->update(seconds); });
}

QuestRoomHunterItemView* QuestRoomView::_slotAt(int slot) const
{
    // The cast also covers negative slots: -1 becomes the largest size_t, fails the test and gives
    // null.
    return size_t(slot) < _slots.size() ? _slots[slot] : nullptr;
}

void QuestRoomView::updatePlayers(int, const Photon::HunterMap& members)
{
    PhotonManager* room = PhotonManager::getInstance();
    // Must run before the loop, whose getPositionNo reads the numbers set here.
    room->setRoomPositionNoAndPositionNoMap(members);
    for (const auto& [playerId, member] : members)
        if (QuestRoomHunterItemView* slot = _slotAt(room->getPositionNo(playerId)))
            slot->updateVisible(member);
}

void QuestRoomView::updateMultiPlayers(int localPlayerId, const Photon::HunterMap& members)
{
    // Someone who has left is missing from the new map and would not be touched by updatePlayers,
    // so all slots are reset first.
    for (QuestRoomHunterItemView* slot : _slots)
        slot->resetData();
    updatePlayers(localPlayerId, members);
    // Room position 0 is the host. Checking at each update lets the buttons follow a change of
    // position.
    if (const auto own = members.find(localPlayerId); own != members.end())
        _setHost(own->second.roomPositionNo == 0 ? HostState::Host : HostState::Guest);
}

void QuestRoomView::showPlayerInfo(int slot, const Dto::HunterLiteDto& hunter)
{
    if (QuestRoomHunterItemView* view = _slotAt(slot))
        view->updateHunter(hunter);
}

void QuestRoomView::updateChatMessage(int slot, const Dto::PhotonMessageDto& message, const Dto::HunterLiteDto&)
{
    QuestRoomHunterItemView* view = _slotAt(slot);
    if (!view)
        return;
    Node* balloons = childOf(_root, "chatMessageContainer");
    if (Node* balloon = view->createChatMessageBalloon(message); balloon && balloons)
        balloons->addChild(balloon);
    // Ready and not-ready travel as chat messages, so they change the slot's mark as well as
    // showing a balloon.
    if (message.type == Dto::PhotonMessageDto::Ready || message.type == Dto::PhotonMessageDto::NotReady)
        view->updateReady(message.type == Dto::PhotonMessageDto::Ready);
}

// Clears the buttons, the stored sets, the slots and the potion flag together. dopingItemSelected
// only ever adds, so a part left out here would keep choices that were withdrawn.
void QuestRoomView::resetDopingItem()
{
    for (const auto& [itemId, view] : _dopingViews)
        view->resetButton();
    _itemsByRoomPosition.clear();
    for (QuestRoomHunterItemView* slot : _slots)
        slot->updateBringInItem({});
    QuestBattleContext::Get()->setItemBring(false);
}

void QuestRoomView::dopingItemSelected(int itemId, int hunterId)
{
    // A hunter who isn't known as a member yet has no position, and the item is skipped.
    const std::optional<int> playerId = BattleHunterModel::getInstance()->getPlayerIdByHunterId(hunterId);
    if (!playerId)
        return;
    const PhotonManager* room = PhotonManager::getInstance();
    const bool isOwn = hunterId == int(context().hunterId);
    const bool isPotion = itemId == int(ItemId::Potion);
    if (isOwn && isPotion)
        QuestBattleContext::Get()->setItemBring(true);

    const int roomPosition = room->getRoomPositionNo(*playerId);
    // The set grows with each call and the slot is given all of it: after a potion and then an
    // ExpBoost it shows both.
    std::set<int>& items = _itemsByRoomPosition[roomPosition];
    items.insert(itemId);
    if (QuestRoomHunterItemView* slot = _slotAt(room->getPositionNo(*playerId)))
        slot->updateBringInItem(items);

    const auto view = _dopingViews.find(itemId);
    if (view == _dopingViews.end())
        return;
    // Set before selected is called below, which is given the chooser's position. A guest at room
    // position 2 passes 2 here, although their own slot is 0.
    view->second->setSelfRoomPositionNo(room->getThisPlayerRoomPositionNo());
    // Everybody brings their own potion; one of each other item serves the whole party.
    if (isOwn || !isPotion)
        view->second->selected(roomPosition);
}

} // namespace QVN
