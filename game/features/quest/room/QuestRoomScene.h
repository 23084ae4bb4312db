// The lobby of one quest room, alone with helpers or with other players. It pumps the real-time client, carries the
// room's events to its view, and hands over to the battle. Every other end leaves the room.
#pragma once

#include "game/base/Signal.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "platform/engine/scene/Layer.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace QVN {

class QuestRoomView;
class RequestEnd;
struct RequestLook;
struct QuestDopingItemData;
namespace Model::Dto {
struct ErrorCodeDto;
struct HunterLiteDto;
} // namespace Model::Dto
namespace Photon {
class PhotonRoomProvider;
struct ReceiveBringInItemData;
struct ReceiveChatMessageData;
struct ReceiveHunterUpdatedData;
} // namespace Photon
namespace View::Common {
class ShortLoadingView;
}
namespace ViewModel {
class QuestRoomChatViewModel;
class QuestRoomViewModel;
} // namespace ViewModel

class QuestRoomScene : public engine::Layer {
public:
    using Callback = std::function<void()>;

    Callback onQuestStarted, onDisconnected;
    std::function<void(const std::string& title, const std::string& message, const Callback& onClose)>
        onShowErrorDialog;
    /// The owner's `BaseScene::sendRequest`, which sends the quest's start.
    std::function<bool(std::function<void(const RequestEnd&)> step, Callback onGiveUp, uint32_t key, RequestLook look)>
        onSendRequest;

    /// A solo lobby, and one that others may join. The room has been entered already.
    static QuestRoomScene* create(const std::string& roomId);
    static QuestRoomScene* create(const std::string& roomId, const std::string& password);
    QuestRoomScene();
    ~QuestRoomScene() override;

    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    /// Runs once the room has been left. Without it, leaving leads to the list of rooms.
    void setOnBack(Callback callback) { _onBack = std::move(callback); }
    void sendPhotonHuntersInfo(const std::vector<Model::Dto::HunterLiteDto>& helpers);
    /// Leaves the room, as the back button does.
    void hide() { _backToScene(); }

    void startShortLoading();
    void stopShortLoading();

private:
    static QuestRoomScene* _create(bool isMulti, const std::string& password);
    bool _init();
    void _initPhoton();
    void _initListener();
    void _initListenerMulti();
    void _showTips();

    void _onQuestStart();
    void _sendQuestStart();
    void _enterBattle();
    void _onMembers(const Photon::ReceiveHunterUpdatedData& members);
    void _onChatMessage(const Photon::ReceiveChatMessageData& received);
    void _onBringInItems(const Photon::ReceiveBringInItemData& items);
    void _settleBudgets(const Photon::ReceiveBringInItemData& items);
    void _onHostLeft();
    void _sendVoice(unsigned phraseId);

    void _onDoping(int itemId, bool& chosen, const QuestDopingItemData& item);
    void _confirmCrystalUse(bool& chosen, const QuestDopingItemData& item);
    void _choose(int itemId, bool& chosen, bool wanted);

    void _showError(const std::string& title, const std::string& message, const Callback& onClose);
    void _abandonStart();
    void _backToScene();
    void _onLeft();
    void _dispose();

    std::shared_ptr<ViewModel::QuestRoomViewModel> _viewModel;
    std::shared_ptr<ViewModel::QuestRoomChatViewModel> _chatViewModel;
    QuestRoomView* _view = nullptr;
    View::Common::ShortLoadingView* _shortLoading = nullptr;
    Photon::PhotonRoomProvider* _roomProvider = nullptr;
    Callback _onBack;
    bool _startHandled = false, _leaving = false;
    /// Drawn when the quest starts and decoded while the server answers, for the loading screen that follows.
    View::TutorialModalViewType _loadingTip;
    engine::Ref<engine::Texture> _loadingTipPicture;
    /// The price of crystal items whose confirmation is still open.
    int _heldCrystals = 0;
    zadurodi::ScopedConnection _chatRefused;
};

} // namespace QVN
