/*
 * Fetches the result of a quest room and leads the player through it page by page: rewards,
 * experience, then partners, and back to the quest choice. A page does not open the next one; it
 * calls a callback that the scene has set on it, and the scene puts up what follows. The pages
 * share the one result held by the view model, so none of them is opened before the fetch has
 * succeeded. Callbacks that can arrive late are tied by weakly to the scene or view they work on.
 * Friend and review requests go through sendRequest, whose end handler decides whether an answer
 * counts as a success.
 */
#include "game/features/quest/result/QuestResultScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/features/quest/result/QuestResultExperienceView.h"
#include "game/features/quest/result/QuestResultFriendViews.h"
#include "game/features/quest/result/QuestResultStatsView.h"
#include "game/features/quest/result/QuestResultView.h"
#include "game/features/quest/result/QuestResultViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/records/HunterDto.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/dialogs/ReviewRequestLayer.h"
#include "game/ui/loading/LoadingLayers.h"
#include "game/ui/scenes/QuestChoice.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::ReviewRequestUserActionType;
using Model::Dto::ErrorCodeDto;
using Model::Dto::HunterLiteDto;

namespace {

constexpr const char* FriendRequestTitle = "フレンド申請";
constexpr float ReviewDelaySeconds = 1, FadeSeconds = 0.4f;

} // namespace

// The room id is handed over after construction because init takes no arguments and so cannot
// receive it.
engine::Scene* QuestResultScene::createScene(std::string roomId)
{
    auto* screen = engine::make<QuestResultScene>();
    if (screen)
        screen->_init(std::move(roomId));
    return sceneHolding(screen);
}

QuestResultScene::QuestResultScene() : _viewModel(std::make_shared<ViewModel::QuestResultViewModel>()) {}

bool QuestResultScene::init()
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    hideHeader(true);
    setTitle("クエスト結果");
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    return true;
}

// Starts the fetch and returns at once; everything after this point is driven by the three
// callbacks.
void QuestResultScene::_init(std::string roomId)
{
    _viewModel->setRoomId(std::move(roomId));
    engine::Node* loading = View::Common::ShortLoadingLayer::createShortLoadingLayer();
    getFrontLayer()->addChild(loading);

    // The achievement is reported only on this path, so a failed fetch sends none.
    const auto onLoaded = [this] {
        _onLoad();
        _viewModel->sendPartyTrackLevelAchievement();
    };
    const auto onFailed = [this] {
        showMessageDialogOkOnly("エラー", "クエストの結果の取得に失敗しました。",
                                [] { engine::director().replaceScene(Routes::home()); });
    };
    // Only the third callback takes the loading layer away; neither onLoaded nor onFailed touches
    // it.
    _viewModel->fetchResult(weakly(this, onLoaded), weakly(this, onFailed),
                            weakly(this, [this, loading] { getFrontLayer()->removeChild(loading); }));
}

// Nothing is shown until the texture request has ended, whichever way it ends.
void QuestResultScene::_onLoad()
{
    // A missing thumbnail is no reason to withhold the result.
    const Callback show = weakly(this, &QuestResultScene::_showResultView);
    _viewModel->fetchItemTexture(show, show);
}

// Opens the rewards page, or goes straight on to the experience page if it cannot be made. The
// result pointer is dereferenced without a check because this is reached only through onLoaded.
void QuestResultScene::_showResultView()
{
    _resultView = engine::make<View::QuestResultView>();
    if (!_resultView)
        return _showResultExperienceView();
    // The data must be in place before addBGLayer, since the view lays out its figures from it
    // once, on first entering the stage.
    _resultView->updateData(*_viewModel->getQuestResultDto());
    _resultView->finishCallback = weakly(this, [this] {
        // The field doubles as a mark that the page is still up, so a second touch on the finished
        // page does nothing.
        if (!_resultView)
            return;
        _showResultExperienceView();
        // Removal comes last because it can free the view, and with it the callback that is
        // running. The field is already null by then.
        std::exchange(_resultView, nullptr)->removeFromParent();
    });
    _resultView->detailCallback = weakly(this, &QuestResultScene::_showStatsView);
    addBGLayer(_resultView);
    // The counting waits for the review prompt to be gone; without a prompt it is started straight
    // away.
    _showReviewRequestView(weakly(_resultView, &View::QuestResultView::startResultAnimation));
}

// Lays the statistics over the rewards page, which stays where it is. The callback gets the view
// as its argument, so the scene keeps no field for it and each press on the detail button makes a
// new one.
void QuestResultScene::_showStatsView()
{
    auto* stats = View::QuestResultStatsView::create();
    if (!stats)
        return;
    stats->updateView(Model::QuestBattleContext::Get()->getStatsParam());
    stats->backCallback = [](View::QuestResultStatsView* view) { view->removeFromParent(); };
    addBGLayer(stats);
}

void QuestResultScene::_showResultExperienceView()
{
    _experienceView = View::QuestResultExperienceView::create();
    if (!_experienceView)
        return _replaceBackScene();
    _experienceView->updateView(*_viewModel->getQuestResultDto());
    _experienceView->endCallback = weakly(this, [this] {
        if (!_experienceView)
            return;
        // A player who went alone has no partners to befriend, so the partners page is left out.
        if (_viewModel->hasGoneAlone())
            _replaceBackScene();
        else
            _showResultFriendView();
        std::exchange(_experienceView, nullptr)->removeFromParent();
    });
    addBGLayer(_experienceView);
}

// Opens the last page. Both request callbacks only ask for confirmation; the sending starts from
// the dialog.
void QuestResultScene::_showResultFriendView()
{
    _friendView = engine::make<View::QuestResultFriendView>();
    if (!_friendView)
        return _replaceBackScene();
    _friendView->updateData(*_viewModel->getQuestResultDto());
    // With nobody left to ask, the button for asking everyone is taken away before the page
    // appears.
    if (_viewModel->isAllFriendOrNpc())
        _friendView->setDisableRequest();
    _friendView->requestCallback = weakly(this, [this](const HunterLiteDto& partner, View::ButtonView* button) {
        showMessageDialog(FriendRequestTitle, partner.name + "さんにフレンド申請を送りますか？", {},
                          weakly(this, &QuestResultScene::_sendFriendRequest, partner, button));
    });
    _friendView->requestAllCallback = weakly(this, [this] {
        showMessageDialog(FriendRequestTitle, "パーティーメンバー全員にフレンド申請を送りますか？", {},
                          weakly(this, &QuestResultScene::_sendAllFriendRequest));
    });
    _friendView->closeCallback = weakly(this, &QuestResultScene::_replaceBackScene);
    addBGLayer(_friendView);
}

// The way out for the last page, for a player who went alone, and for an experience or partners
// page that could not be made. A failed fetch leaves differently, for the home screen and without
// the fade.
void QuestResultScene::_replaceBackScene()
{
    engine::Scene* next = createQuestChoice();
    SoundController::getInstance()->PlayBGM(BGMList::Menu, true);
    engine::director().replaceSceneWithFade(next, FadeSeconds);
}

// Calls `next` at once if no prompt is needed or none could be created; otherwise `next` has to
// wait for the answer to the prompt.
void QuestResultScene::_showReviewRequestView(const Callback& next)
{
    _reviewLayer = _viewModel->needReviewRequest() ? View::ReviewRequestLayer::create() : nullptr;
    if (!_reviewLayer)
        return next();

    _reviewLayer->setViewParam({_viewModel->getSelfHunterDto().code});
    // The connections are members of the scene and end with it, which is why these handlers can
    // hold a plain `this`.
    _connections.emplace_back(_reviewLayer->onCopy.connect([this](auto*) {
        Helper::Platform::sendClipBoard(_viewModel->getSelfHunterDto().code);
        showMessageDialogOkOnly("ハンターID", "ハンターIDをコピーしました！");
    }));
    _connections.emplace_back(
        _reviewLayer->onUserAction.connect([this, next](auto*, auto type) { _onReviewAnswer(type, next); }));

    addTopLayer(_reviewLayer);
    startShortLoading();
    // The prompt is already in the top layer but stays hidden behind the loading display for
    // ReviewDelaySeconds, which is 1 second, and only then plays its opening.
    _reviewLayer->setVisible(false);
    scheduleOnce("_showReviewRequestView", ReviewDelaySeconds, [this] {
        stopShortLoading();
        _reviewLayer->setVisible(true);
        _reviewLayer->playInAnimation();
    });
}

// Each branch ends in `close`, either directly or after the closing animation, so the result page
// gets started whatever the player chose.
void QuestResultScene::_onReviewAnswer(ReviewRequestUserActionType type, const Callback& next)
{
    const Callback close = weakly(this, [this, next] {
        // Emptying the field first makes a second call return early, so `next` runs once. The
        // local reference keeps the prompt alive until this function is done with it.
        const engine::Ref<engine::Node> prompt = std::exchange(_reviewLayer, nullptr);
        if (!prompt)
            return;
        removeTopLayer(prompt);
        next();
    });
    const auto playOut = weakly(_reviewLayer, &View::ReviewRequestLayer::playOutAnimation, close);

    switch (type) {
    case ReviewRequestUserActionType::Ok:
        // The review page is opened only if the server took the answer, but the prompt closes in
        // both cases.
        return _sendReviewUserActionRequest(type, [close](bool ok) {
            if (ok)
                Helper::Platform::openURL(Model::context().system.reviewUrl);
            close();
        });
    case ReviewRequestUserActionType::Cancel:
    // The outcome of the request makes no difference here; the prompt plays out either way.
    case ReviewRequestUserActionType::Later: return _sendReviewUserActionRequest(type, playOut);
    }
    playOut();
}

// Reports true through `done` once `end` has accepted the answer. If `end` turns it down nothing
// is reported here, and the false comes from the second handler given to sendRequest.
void QuestResultScene::_sendReviewUserActionRequest(ReviewRequestUserActionType type,
                                                    const std::function<void(bool)>& done)
{
    sendRequest(
        [this, type, done](const RequestEnd& end) {
            _viewModel->sendReviewUserActionRequest(type, weakly(this, [end, done](bool ok, const ErrorCodeDto& error) {
                                                        if (end(ok, error))
                                                            done(true);
                                                    }));
        },
        [done] { done(false); });
}

// Asks one partner. The button is switched off only after an accepted answer, so a failed request
// leaves it usable.
void QuestResultScene::_sendFriendRequest(const HunterLiteDto& partner, View::ButtonView* button)
{
    sendRequest([this, partner, button](const RequestEnd& end) {
        const auto onAnswer = [this, end, partner, button](bool ok, const ErrorCodeDto& error) {
            if (!end(ok, error))
                return;
            button->setEnable(false);
            // The offer is noted before isAllOfferSent is asked, so that this partner counts too:
            // after the last single request the button for everyone goes dead as well.
            _viewModel->setHelperOfferId(partner.id);
            if (_viewModel->isAllOfferSent())
                _friendView->setAllRequestButtonDisenable();
        };
        _viewModel->sendFriendRequest(partner, weakly(this, onAnswer), this);
    });
}

// Asks the whole party with one request, and on success switches off all request buttons together.
void QuestResultScene::_sendAllFriendRequest()
{
    sendRequest([this](const RequestEnd& end) {
        _viewModel->sendAllFriendRequest(weakly(this,
                                                [this, end](bool ok, const ErrorCodeDto& error) {
                                                    if (end(ok, error))
                                                        _friendView->setAllRequestButtonDisenable();
                                                }),
                                         this);
    });
}

} // namespace QVN
