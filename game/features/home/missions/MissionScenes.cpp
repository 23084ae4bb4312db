/*
 * Runs the mission screen and its two dialogs. A tap on a row is ignored for a received reward,
 * sends the receive request for an achieved one, and opens the accepted dialog for the rest.
 * _tapsEnabled is the shared gate: it closes when a dialog or request starts and opens again when
 * that ends, so that one tap is dealt with at a time. A successful receive refetches the tables
 * and puts up the received dialog as a sub scene. Both dialogs share initDialog and take their
 * contents from a view model.
 */
#include "game/features/home/missions/MissionScenes.h"

#include "game/features/home/missions/MissionDialogViewModels.h"
#include "game/features/home/missions/MissionListViewModel.h"
#include "game/model/tutorial/TutorialAchievementManager.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/download/TutorialModalViewType.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

namespace {

/// Both dialogs: a black-out, the view, and its close button calling `close` while the dialog is there.
template <class Scene, class View, class ViewModel>
bool initDialog(Scene* scene, ViewModel& viewModel, unsigned missionId, bool daily,
                const std::function<void(Scene*)>& close)
{
    auto* view = View::create();
    if (!scene->BaseScene::init() || !view)
        return false;
    addBlackOut(scene->getMainLayer());
    scene->getMainLayer()->addChild(view);
    view->onPressClose = weakly(scene, [scene, close] { Maybe::call(close, scene); });
    // The view must be set first: updateTargetView does nothing without one.
    viewModel.setTargetView(view);
    viewModel.updateTargetView(missionId, daily);
    return true;
}

} // namespace

MissionListScene::MissionListScene() : _viewModel(std::make_shared<ViewModel::MissionListViewModel>()) {}
MissionListScene::~MissionListScene() = default;

bool MissionListScene::init(bool, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    setTitle("ミッション", callbackWrapper(back), true);
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    auto* view = View::MissionListView::create();
    if (!view)
        return false;
    // Draws the three lists straight away, from the tables as they are held.
    _viewModel->setTargetView(view);
    addContentLayer(view);
    _tapsEnabled = true;
    const auto tap = [this](bool daily) {
        return weakly(this, [this, daily](View::MissionListView*, unsigned id, std::optional<unsigned> row) {
            _onTapMission(daily, id, row);
        });
    };
    view->onTapNormal = tap(false);
    // The achieved tab lists plain missions too, so its ids belong to the same tables as the
    // normal tab's.
    view->onTapAchieved = tap(false);
    view->onTapDaily = tap(true);
    return true;
}

void MissionListScene::onEnter()
{
    MenuScreen::onEnter();
    _showTipsIfNeeded();
}

void MissionListScene::onExit()
{
    BaseMenuScene::onExit();
}

// Called on every entry, and shows the tips until the step is recorded, which happens when the
// tips call back.
void MissionListScene::_showTipsIfNeeded()
{
    TutorialAchievementManager* steps = TutorialAchievementManager::getInstance();
    if (steps->isAchieved_untrusted(TutorialAchivementId::MissionTips))
        return;
    // The holder carries the tips and ties the callback to its own life, so removing it takes the
    // tips away with it.
    engine::Node* holder = engine::Node::create();
    engine::Node* tips = Routes::tips(View::TutorialModalViewGroup::Mission, weakly(holder, [holder, steps] {
                                          holder->removeFromParent();
                                          steps->achieve(TutorialAchivementId::MissionTips);
                                      }));
    // Without tips nothing is attached and the step stays open, so the next entry asks again.
    if (!tips)
        return;
    holder->addChild(tips);
    addChild(holder);
}

void MissionListScene::_onTapMission(bool daily, unsigned missionId, std::optional<unsigned> hunterMissionId)
{
    if (!_tapsEnabled)
        return;
    using VM = ViewModel::MissionListViewModel;
    // No player row means nothing to receive yet, so the tap goes on to the dialog. The checks
    // take the id of the player's row, the request and the dialog the master's.
    if (hunterMissionId) {
        if (daily ? VM::isDailyMissionReceived(*hunterMissionId) : VM::isMissionReceived(*hunterMissionId))
            return;
        if (daily ? VM::isDailyMissionAchieved(*hunterMissionId) : VM::isMissionAchieved(*hunterMissionId))
            return _receive(daily, missionId);
    }
    // Stays off until the dialog's close callback, so a second tap can't push another dialog on
    // top.
    _tapsEnabled = false;
    getManagingSubDirector()->pushSubScene(
        MissionAcceptedDialogScene::createSubScene(getManagingSubDirector(), missionId, daily, weakly(this, [this] {
                                                       _tapsEnabled = true;
                                                       getManagingSubDirector()->popSubScene();
                                                   })));
}

void MissionListScene::_receive(bool daily, unsigned missionId)
{
    _tapsEnabled = false;
    // Another request of the screen holds the touch: this tap is dropped, and the rows stay live.
    const bool sent = sendRequest(
        [this, daily, missionId](const RequestEnd& end) {
            // The reward is shown only if `end` returns true. `end` also goes along as the handler
            // of system events.
            const auto answered = [this, end, daily, missionId](bool ok, const Model::Dto::ErrorCodeDto& error) {
                if (end(ok, error))
                    _showReceived(daily, missionId);
            };
            if (daily)
                _viewModel->sendDailyMissionReceiveRequest(missionId, weakly(this, answered), end);
            else
                _viewModel->sendMissionReceiveRequest(missionId, weakly(this, answered), end);
        },
        // Given up on, the reward may still have been received: the rows show the missions as the tables have them.
        weakly(this, [this] {
            // Taps come back here because no received dialog will follow to turn them on.
            _tapsEnabled = true;
            _viewModel->updateTargetView();
        }));
    // Nothing was started, so no callback will come to turn the taps on again.
    if (!sent)
        _tapsEnabled = true;
}

void MissionListScene::_showReceived(bool daily, unsigned missionId)
{
    // The answer has raised the tables' revisions: redraw once they are fetched, not from the rows held now.
    _viewModel->updateTargetViewWhenCurrent();
    // Taps are still off from _receive, and on this path it is the closing of the dialog that
    // turns them on.
    getManagingSubDirector()->pushSubScene(
        MissionReceivedDialogScene::createSubScene(getManagingSubDirector(), missionId, daily, weakly(this, [this] {
                                                       _tapsEnabled = true;
                                                       getManagingSubDirector()->popSubScene();
                                                       // Draws again from the tables as held at closing,
                                                       // whether or not the fetch begun above has ended.
                                                       _viewModel->updateTargetView();
                                                   })));
}

MissionAcceptedDialogScene::MissionAcceptedDialogScene()
    : _viewModel(std::make_shared<ViewModel::MissionAcceptedDialogViewModel>())
{
}
MissionAcceptedDialogScene::~MissionAcceptedDialogScene() = default;

bool MissionAcceptedDialogScene::init(unsigned missionId, bool daily,
                                      const std::function<void(MissionAcceptedDialogScene*)>& close)
{
    // The view type appears in no parameter of initDialog, so it has to be named here, and the
    // scene type before it.
    return initDialog<MissionAcceptedDialogScene, View::MissionAcceptedDialogView>(this, *_viewModel, missionId, daily,
                                                                                   close);
}

MissionReceivedDialogScene::MissionReceivedDialogScene()
    : _viewModel(std::make_shared<ViewModel::MissionReceivedDialogViewModel>())
{
}
MissionReceivedDialogScene::~MissionReceivedDialogScene() = default;

bool MissionReceivedDialogScene::init(unsigned missionId, bool daily,
                                      const std::function<void(MissionReceivedDialogScene*)>& close)
{
    return initDialog<MissionReceivedDialogScene, View::MissionReceivedDialogView>(this, *_viewModel, missionId, daily,
                                                                                   close);
}

} // namespace QVN
