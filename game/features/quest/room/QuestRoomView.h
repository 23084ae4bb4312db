// What the lobby shows: four slots, the items to bring, the buttons, and with other players the chats and the pass
// word.
#pragma once

#include "game/features/quest/room/QuestDopingItemView.h"
#include "game/realtime/ReceiveData.h"

#include <set>

namespace QVN {

class GlobalChatViewController;
class QuestRoomHunterItemView;
namespace Model::Dto {
struct HunterLiteDto;
struct PhotonMessageDto;
} // namespace Model::Dto
namespace View {
class BaseChatLayer;
}

class QuestRoomView : public engine::Node {
public:
    enum class HostState { Unknown, Host, Guest };

    std::function<void()> onStart, onBack;

    static QuestRoomView* create(bool isMulti) { return engine::makeWithInit<QuestRoomView>(isMulti); }
    using Node::init;
    bool init(bool isMulti);
    void initMulti(const std::string& password);

    void setOnDoping(const QuestDopingItemView::OnDoping& action);
    void setOnChatSend(std::function<void(const std::string&)> action) { _onChatSend = std::move(action); }
    void setOnVoiceSend(std::function<void(unsigned phraseId)> action) { _onVoiceSend = std::move(action); }
    View::BaseChatLayer* getChatLayer() const { return _chatLayer; }

    void updatePlayers(int localPlayerId, const Photon::HunterMap& members);
    /// Also empties the slots of those who have left, and learns whether the player is the host.
    void updateMultiPlayers(int localPlayerId, const Photon::HunterMap& members);
    void showPlayerInfo(int slot, const Model::Dto::HunterLiteDto& hunter);
    void updateChatMessage(int slot, const Model::Dto::PhotonMessageDto& message,
                           const Model::Dto::HunterLiteDto& sender);

    void resetDopingItem();
    void dopingItemSelected(int itemId, int hunterId);
    /// Null for an item that has no button here.
    const QuestDopingItemData* dopingItem(int itemId) const;

private:
    void _initButtons();
    void _initHunters();
    void _initDoping();
    void _initGlobalChat();
    void _setHost(HostState state);
    void _updateButtons();
    QuestRoomHunterItemView* _slotAt(int slot) const;

    engine::Node* _root = nullptr;
    std::vector<QuestRoomHunterItemView*> _slots;
    std::map<int, QuestDopingItemView*> _dopingViews;
    std::map<int, std::set<int>> _itemsByRoomPosition;
    bool _isMulti = false;
    HostState _hostState = HostState::Unknown;
    std::function<void(const std::string&)> _onChatSend;
    std::function<void(unsigned)> _onVoiceSend;
    View::BaseChatLayer* _chatLayer = nullptr;
    std::shared_ptr<GlobalChatViewController> _globalChat;
};

} // namespace QVN
