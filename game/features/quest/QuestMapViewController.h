// Runs everything that the quest map shows over the area: the quest's detail, the events, the choice of helpers and
// deck, the room lists and the lobbies. It shows one content at a time, decides where "back" leads, and removes itself
// when the player returns to the bare map.
//
// QuestMapViewController.cpp has the frame and the ways back, QuestMapContents.cpp the contents, and QuestMapRooms.cpp
// the checks before a quest and its room.
#pragma once

#include "game/model/contexts/QuestBattleContext.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "game/ui/menu/SecondHeaderView.h"

namespace QVN {

class QuestRoomScene;
class RequestEnd;
struct RequestLook;
class QuestRoomSelectScene;
namespace Model::Dto {
struct HunterDto;
}
namespace Photon {
class PhotonRoomProvider;
}
namespace ViewModel {
class QuestHelperHunterViewModel;
class QuestInfoViewModel;
} // namespace ViewModel

/// What the menu frame shows around one content.
struct QuestMapViewParam {
    std::string title;
    bool footerVisible = false, secondHeaderVisible = false, backButtonVisible = false;
    View::Common::SecondHeaderSideBlockType sideBlockType = View::Common::SecondHeaderSideBlockType::None;
};

class QuestMapViewController : public engine::Node {
public:
    using ViewType = QuestMapViewType::QuestMapViewType;
    using Callback = std::function<void()>;
    using UpdateView = std::function<void(const QuestMapViewParam&, const Callback& onSide)>;

    // What the scene does for its controller.
    std::function<void(bool)> onHideAllSecondHeader;
    std::function<void(const std::string& title, const std::string& message, const Callback& onCancel,
                       const Callback& onOk)>
        onShowMessageDialog;
    std::function<void(const std::string& title, const std::string& message, const Callback& onOk)>
        onShowMessageDialogOkOnly;
    /// The screen's `BaseScene::sendRequest`, which the event list reads through, and a lobby sends its quest's start.
    std::function<bool(std::function<void(const RequestEnd&)> step, Callback onGiveUp, uint32_t key, RequestLook look)>
        onSendRequest;
    std::function<void(bool)> onShowFooter;

    /// Panels, dialogs and lobbies go into `contentNode`, which lies over the menu frame.
    static QuestMapViewController* create(engine::Node* contentNode);
    bool init() override;
    void update(float seconds) override;
    void onExit() override;

    /// The layer is shown while a content covers the map.
    void setBgLayer(engine::Node* layer);
    void setOnUpdateView(UpdateView handler) { _onUpdateView = std::move(handler); }
    /// The material quest screen's own way back, for when it is rebuilt.
    void setPressBackButtonCallback(Callback callback) { _pressBackButtonCallback = std::move(callback); }

    void onBack();
    void showAreaQuest(int areaId, int areaQuestId);
    void showEventQuest() { _showEventQuestListView(); }
    void showQuestContent(ViewType type);

    static bool isGuildMember(const Model::Dto::HunterDto& own, const Model::Dto::HunterLiteDto& other);
    static bool isGuildMember(const Model::Dto::HunterLiteDto& other);
    /// A quest's missions, each with whether the player has achieved it.
    static std::vector<std::tuple<unsigned, bool>> getMissionId(unsigned questId, int questType);

private:
    using OnJoined = std::function<void(std::string roomId)>;
    using WeakView = Helper::ScopedWeakRef<engine::Node>;
    /// The backdrop's opacity over the map while the event lists are shown.
    static constexpr uint8_t HalfDimmed = 128;

    // The frame
    void _beginContent(ViewType type, uint8_t backdropOpacity = 0);
    void _setViewType(ViewType type);
    void _viewUpdated(ViewType type);
    void _onPressSideButton(ViewType type);
    void _initBackdrop();
    void _backdropEnabled(bool enabled, uint8_t opacity);
    /// Half dimmed, or clear.
    void _backdropEnabled(bool enabled);
    void _showLoading();
    void _hideLoading();
    void _showMessage(const std::string& title, const std::string& message);
    void _showConnectionError();
    static void _remove(const WeakView& view);

    // Ways between contents
    void _hide();
    void _showContent(ViewType type);
    void _showBackContent();
    bool _returnToChosenQuest();
    void _uncoverChosenQuest();
    void _onBackSoloDeckSelectView(const WeakView& view);
    void _onBackMultiDeckSelectView(const WeakView& view, ViewType cameFrom);
    void _onBackRoomSelectView(const WeakView& view);
    void _changeEquipment(engine::Node* avatar, ViewType deck);

    // Contents
    void _showQuestDetail(const WeakView& levelSelect);
    void _showEventQuestListView();
    void _hideQuestListView(const WeakView& view);
    void _showEventQuestLevelSelectView(bool withDetail);
    void _onBackEventQuestLevelSelectView(const WeakView& view);
    void _showSoloHelperSelectView();
    void _showSoloDeckSelectView();
    void _showMultiDeckSelectView();
    void _showMultiDeckSelectView(const std::string& roomId);
    void _showMultiDeckTips();
    void _showRoomSelectView() { _showRoomSelectViewHelper(QuestMapViewType::RoomSelect); }
    void _showFriendRoomSelectView() { _showRoomSelectViewHelper(QuestMapViewType::FriendRoomSelect); }
    void _showRoomSelectViewHelper(ViewType type);
    void _chooseRoom(const Model::QuestBattleParam& room);

    // Checks before a quest
    bool _checkInventories();
    void showInventryFullDialog();
    void _confirmBrokenEquips(const Callback& proceed);
    void _hostQuest(const WeakView& deck, bool isMulti, const std::string& password);
    void _joinQuest(const WeakView& deck, const std::string& roomId, const std::string& password);

    // Rooms
    void _initPhoton();
    void _dispose();
    /// A solo room, without pass word.
    void _photonCreateAndJoinRoom(OnJoined onJoined, const Callback& onFailed, const Callback& onTimeout);
    void _photonCreateAndJoinRoom(bool isMulti, std::string password, OnJoined onJoined, const Callback& onFailed,
                                  const Callback& onTimeout);
    void _photonJoinRoom(const std::string& roomId, OnJoined onJoined, const std::string& password);
    void _forgetDisconnection();
    void _photonLeaveRoom(Callback done, bool showLoading);
    void _hideWithError(bool showLoading);
    void _showSoloQuestView(const std::string& roomId);
    void _showMultiQuestView(const std::string& roomId);
    void _addLobby(QuestRoomScene* lobby, void (QuestMapViewController::*onBack)(const WeakView&));
    void _onBackSoloQuestView(const WeakView& lobby);
    void _onBackMultiQuestView(const WeakView& lobby);

    engine::Ref<engine::Node> _contentNode, _bgLayer, _backdrop, _loadingLayer;
    engine::Ref<engine::TouchListener> _backdropTouchListener;
    Helper::ScopedWeakRef<QuestRoomSelectScene> _roomSelectScene;
    UpdateView _onUpdateView;
    Callback _backHandler, _pressBackButtonCallback;
    Photon::PhotonRoomProvider* _roomProvider = nullptr;
    std::vector<ViewType> _viewHistory;
    ViewType _currentViewType = QuestMapViewType::AreaMap;
    std::shared_ptr<ViewModel::QuestHelperHunterViewModel> _helperViewModel;
    std::shared_ptr<ViewModel::QuestInfoViewModel> _questInfoViewModel;
};

} // namespace QVN
