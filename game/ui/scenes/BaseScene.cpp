/*
 * Gives a screen its two layers, its loading indicators, its dialogs and the life cycle of its
 * requests. A request takes a key, raises a loading count, waits for settling and runs its step;
 * the `RequestEnd` given to the step lowers the count and either releases the key or leads to the
 * failure dialog. Retry goes back to the same try with the key still held, while giving up settles
 * first and then releases the key. Dialogs and indicators live on the front layer, which `init`
 * must have created before any of them is used.
 */
#include "game/ui/scenes/BaseScene.h"

#include "game/base/host/Platform.h"
#include "game/base/sound/SoundController.h"
#include "game/model/ErrorObject.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/model/api/Settling.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/Routes.h"
#include "game/ui/dialogs/DialogFrames.h"
#include "game/ui/dialogs/SimpleInputDialog.h"
#include "game/ui/loading/LoadingLayers.h"
#include "platform/engine/scene/Director.h"

#include <algorithm>

namespace QVN {

using View::Common::ProcessLoadingLayer;
using View::Common::ShortLoadingLayer;

engine::Scene* sceneHolding(engine::Node* screen)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    return scene;
}

// The finish sits behind a shared pointer, so copying a `RequestEnd` into several completions
// copies the pointer and not the finish.
RequestEnd::RequestEnd(Finish finish) : _finish(std::make_shared<Finish>(std::move(finish))) {}

bool RequestEnd::operator()(const Model::Dto::ErrorCodeDto& result) const
{
    return (*this)(result.succeeded(), result);
}

bool RequestEnd::operator()(bool ok, const Model::Dto::ErrorCodeDto& result) const
{
    // Copies share the one finish, so that a request's two completions and a late second answer end a try once.
    const Finish finish = std::exchange(*_finish, nullptr);
    // On a second call the finish taken out is empty, so the answer is false and the step leaves
    // the late result alone. The shared slot was emptied before this call, so a finish that leads
    // back here cannot run twice.
    return finish && finish(ok, result);
}

// A derived screen must let this succeed before it adds content, since both layers are null until
// then. Order 1 keeps the front layer's dialogs and indicators above the content at order 0.
bool BaseScene::init()
{
    if (!Layer::init())
        return false;
    addChild(_mainLayer = Node::create(), 0);
    addChild(_frontLayer = Node::create(), 1);
    return true;
}

void BaseScene::onEnter()
{
    Layer::onEnter();
    Helper::PushPayHelper::getInstance()->SetHandleBaseScene(this);
    // `typeid` of the dereferenced pointer names the derived screen at run time, not `BaseScene`.
    Helper::Platform::sendAnalyticsScreenName(typeid(*this).name());
}

void BaseScene::onExit()
{
    // A new screen has closed the dialog of a request whose answer was lost: what it did is learnt all the same.
    if (std::exchange(_openFailures, 0) > 0)
        Model::API::settleGivenUp({});
    for (const auto player : SoundController::AllVoicePlayers)
        SoundController::getInstance()->StopVoice(player);
    Layer::onExit();
}

// `count` is one of the two loading members, changed before both are read. With one locking and
// one other loading, ending the locking one keeps the indicator visible but lifts its touch lock;
// ending the other then hides it. Each +1 needs exactly one -1: the counts are not clamped, so a
// surplus end would leave the next begin at 0 with nothing shown.
void BaseScene::_countLoading(int& count, int change)
{
    count += change;
    const bool shown = _lockingLoadings > 0 || _otherLoadings > 0;
    if (shown && !_countedLoading)
        _frontLayer->addChild(_countedLoading = ShortLoadingLayer::createShortLoadingLayer());
    // The indicator is made on first need and afterwards only hidden, so later loadings reuse it.
    if (_countedLoading) {
        _countedLoading->setVisible(shown);
        _countedLoading->setUILock(_lockingLoadings > 0);
    }
}

void BaseScene::startShortLoading()
{
    if (!_uncountedLoading)
        _frontLayer->addChild(_uncountedLoading = ShortLoadingLayer::createShortLoadingLayer());
}

void BaseScene::stopShortLoading()
{
    // The member is emptied as the indicator is removed, so the next start creates a new one.
    _frontLayer->removeChild(std::exchange(_uncountedLoading, nullptr));
}

void BaseScene::startHeavyProcessLoading()
{
    if (!_heavyLoading)
        _frontLayer->addChild(_heavyLoading = ProcessLoadingLayer::createProcessLoadingLayer());
}

void BaseScene::stopHeavyProcessLoading()
{
    _frontLayer->removeChild(std::exchange(_heavyLoading, nullptr));
}

void BaseScene::stopAllLoading()
{
    stopShortLoading();
    stopHeavyProcessLoading();
}

/// What each try of one request runs and shows.
struct BaseScene::SentRequest {
    // Shared and constant across tries, so a retry runs the very step that was first sent.
    RequestStep step;
    Callback onGiveUp;
    uint32_t key;
    RequestLook look;
};

// The key is taken here and not in `_tryRequest`, because a retry runs while its key is still held
// and would otherwise be refused by its own guard.
bool BaseScene::sendRequest(RequestStep step, Callback onGiveUp, uint32_t key, RequestLook look)
{
    if (!first(key))
        return false;
    _tryRequest(
        std::make_shared<const SentRequest>(SentRequest{std::move(step), std::move(onGiveUp), key, std::move(look)}));
    return true;
}

void BaseScene::_tryRequest(std::shared_ptr<const SentRequest> sent)
{
    const bool locks = sent->look.locksTouches;
    // Raised before the wait for settling, so the indicator covers that wait as well. The finish
    // lowers the same count, chosen by the same `locks`, so a retry starts again from a balanced
    // count.
    _countLoading(locks ? _lockingLoadings : _otherLoadings, 1);
    // Not from the tables as they were before a request that some screen gave up has been settled.
    Model::API::afterSettling(weakly(this, [=, this] {
        sent->step(RequestEnd(weakly(this, [=, this](bool ok, const Model::Dto::ErrorCodeDto& result) {
            _countLoading(locks ? _lockingLoadings : _otherLoadings, -1);
            if (ok) {
                // Released before the step gets its true, so the step may send another request
                // under the same key from its answer.
                resetFirst(sent->key);
                return true;
            }
            _failRequest(result, sent);
            return false;
        })));
    }));
}

void BaseScene::_failRequest(const Model::Dto::ErrorCodeDto& result, std::shared_ptr<const SentRequest> sent)
{
    // The key is released first, so `onGiveUp` can itself call `sendRequest` with that key; in the
    // other order that call would return false.
    const Callback giveUp = [this, sent] {
        resetFirst(sent->key);
        Maybe::call(sent->onGiveUp);
    };
    _showFailure(
        result, [=, this] { _tryRequest(sent); }, giveUp, sent->look);
}

void BaseScene::showRequestFailure(const Model::Dto::ErrorCodeDto& result, Callback onRetry, Callback givenUp)
{
    _showFailure(result, std::move(onRetry), std::move(givenUp), {});
}

void BaseScene::_showFailure(const Model::Dto::ErrorCodeDto& result, Callback onRetry, Callback givenUp,
                             const RequestLook& look)
{
    using namespace Model::Dto::Processing;
    // Wrapped once here, so the early returns below and the dialog's other buttons all settle
    // before `givenUp` runs.
    const Callback onGiveUp = _settledThen(std::move(givenUp));
    // A retry whose first answer was lost and is no longer kept: it was carried out, and its answer has reported
    // the revisions that bring what changed.
    if (result.alreadyDone())
        return onGiveUp();
    // These three are app-wide notices that bring their own dialog, so none is opened here and the
    // failure is not counted as open.
    if (result.processing == UpdateAssets || result.processing == UpdateApp || result.processing == Maintenance)
        return onGiveUp();
    // Counted while the dialog is up, so that `onExit` knows there is something to settle.
    // `onExit` sets the count to 0, and the clamp in `closed` keeps a button heard after that from
    // taking it to -1.
    ++_openFailures;
    const auto closed = [this](const Callback& then) {
        return Callback([this, then] {
            _openFailures = std::max(0, _openFailures - 1);
            Maybe::call(then);
        });
    };
    // The result's own dialog, or the look's title and message where the result makes none.
    const auto type = SimpleDialogLayer::typeFor(result);
    // Decides whose words are shown. With a default look, a result without a dialog type gives the
    // look's title and message with OK alone. With `everyFailureRetriable`, a message body in the
    // result is enough for its own words to be used, even when it has no type.
    const bool worded = look.everyFailureRetriable ? !result.message_body.empty() : type.has_value();
    auto shownType = type.value_or(look.retriable ? SimpleDialogLayer::TypeRetryCancel : SimpleDialogLayer::TypeOk);
    // Overrides the type chosen above: `MustRetry` leaves the retry button alone, and other
    // results get a cancel too.
    if (look.everyFailureRetriable)
        shownType = result.processing == MustRetry ? SimpleDialogLayer::TypeRetry : SimpleDialogLayer::TypeRetryCancel;
    _showMessage(SimpleDialogLayer::create(shownType, worded ? result.message_title : look.title,
                                           worded ? result.message_body : look.message),
                 [retry = closed(onRetry), giveUp = closed(onGiveUp)](DialogButtonType button) {
                     // Any button but retry counts as giving up, including the OK that
                     // `_showMessage` reports when there is no dialog.
                     Maybe::call(button == SimpleDialogLayer::ButtonRetry ? retry : giveUp);
                 });
}

// Only builds the callback; the indicator and the settling start when it is run. The end of
// settling is bound weakly to the screen, so `givenUp` is not run on a screen that has gone.
BaseScene::Callback BaseScene::_settledThen(Callback givenUp)
{
    // What a request whose answer was lost did is learnt before the player acts again, under the indicator, and the
    // screen then shows it; the player's next tap is a new request, not this one sent again.
    return [this, givenUp] {
        beginShortLoading();
        Model::API::settleGivenUp(weakly(this, [this, givenUp] {
            endShortLoading();
            Maybe::call(givenUp);
        }));
    };
}

/// The dialog owns the result, so the pointer to it is good for as long as the result can be called.
template <class... Arguments>
std::function<void(Arguments...)> BaseScene::hideDialogWrapper(engine::Node* dialog,
                                                               std::function<void(Arguments...)> function)
{
    // Removing the dialog may drop the last other reference to it, and with it the callback now
    // running. `alive` holds the dialog until `function` has returned.
    return weakly(this, [dialog, function = std::move(function)](Arguments... arguments) {
        const engine::Ref<engine::Node> alive = dialog;
        dialog->removeFromParent();
        Maybe::call(function, std::move(arguments)...);
    });
}

void BaseScene::_showMessage(SimpleDialogLayer* dialog, std::function<void(DialogButtonType)> onClose)
{
    // A null dialog still has to report its close, or a caller would wait forever. The report goes
    // through the scheduler and not directly, so `onClose` does not run inside the call that asked
    // for the dialog. The counter gives each one its own key: 0, then 1, and so on.
    if (!dialog) {
        // Callers lift their touch-blocking indicator only in `onClose`.
        scheduleOnce("BaseScene::declinedError" + std::to_string(_declinedErrors++), 0,
                     [onClose] { Maybe::call(onClose, SimpleDialogLayer::ButtonOk); });
        return;
    }
    dialog->setCloseCallback(hideDialogWrapper(dialog, std::move(onClose)));
    _frontLayer->addChild(dialog);
}

// Reduces the button to two outcomes. A type with retry and cancel sends both to `onOther`, which
// is why the retry dialog below does its own mapping.
void BaseScene::showMessageDialog(SimpleDialogLayer::DialogType type, const std::string& title, const std::string& body,
                                  Callback onOther, Callback onOk)
{
    _showMessage(SimpleDialogLayer::create(type, title, body),
                 [=](DialogButtonType button) { Maybe::call(button == SimpleDialogLayer::ButtonOk ? onOk : onOther); });
}

void BaseScene::showMessageDialog(const std::string& title, const std::string& body, Callback onCancel, Callback onOk)
{
    showMessageDialog(SimpleDialogLayer::TypeOkCancel, title, body, std::move(onCancel), std::move(onOk));
}

void BaseScene::showMessageDialogOkOnly(const std::string& title, const std::string& body, Callback onOk)
{
    showMessageDialog(SimpleDialogLayer::TypeOk, title, body, {}, std::move(onOk));
}

void BaseScene::showMessageDialogRetryCancel(const std::string& title, const std::string& body, Callback onRetry,
                                             Callback onCancel)
{
    _showMessage(
        SimpleDialogLayer::create(SimpleDialogLayer::TypeRetryCancel, title, body),
        [=](DialogButtonType button) { Maybe::call(button == SimpleDialogLayer::ButtonRetry ? onRetry : onCancel); });
}

// `create` may make no dialog for the error; `_showMessage` then reports OK by itself.
void BaseScene::showMessageDialog(const Model::Dto::ErrorCodeDto& error, std::function<void(DialogButtonType)> onClose)
{
    _showMessage(SimpleDialogLayer::create(error), std::move(onClose));
}

void BaseScene::showMessageDialog(const std::shared_ptr<ErrorObject>& given, Callback onClose)
{
    // A null error is replaced by a default one, so a dialog with its message is still shown. The
    // retry callback shares ownership of the error, which keeps it alive until the button is
    // pressed.
    const auto error = given ? given : std::make_shared<ErrorObject>();
    const std::string body = SimpleDialogLayer::messageFor(*error);
    if (error->isRetriable())
        showMessageDialogRetryCancel(
            error->title, body, [error] { error->runRetryFunction(); }, std::move(onClose));
    else
        showMessageDialogOkOnly(error->title, body, std::move(onClose));
}

void BaseScene::showGuideToCrystalShopDialogBecauseShortage(Callback onGoToShop, Callback onCancel)
{
    showMessageDialog("クリスタル不足", "クリスタルが不足しています。\n今すぐクリスタルを購入しますか？",
                      std::move(onCancel), std::move(onGoToShop));
}

void BaseScene::showConnectionErrorMessageAndGoHome()
{
    showMessageDialogOkOnly("通信エラー", "通信中にエラーが発生しました。ホーム画面に戻ります。",
                            [] { engine::director().replaceScene(Routes::home()); });
}

// If the dialog cannot be created, neither callback runs. Otherwise one of the two does, after the
// dialog has been removed.
void BaseScene::showSimpleInputDialog(const std::string& title, const std::string& body, Callback onClose,
                                      std::function<void(std::string)> onOk)
{
    auto* dialog = View::Common::SimpleInputDialog::create();
    if (!dialog)
        return;
    dialog->setTitle(title);
    dialog->setBody(body);
    dialog->setCloseButtonCallBack(hideDialogWrapper(dialog, std::move(onClose)));
    dialog->setOKButtonCallBack(hideDialogWrapper(dialog, std::move(onOk)));
    _frontLayer->addChild(dialog);
}

// The caller closes the dialog through the returned function. Without a container the content is
// not shown, yet that function still runs its completion, so the caller's next step is not lost.
BaseScene::HideFunction BaseScene::showDialog(engine::Node* content)
{
    auto* container = View::AnimationContainerDialogInOut::create(true);
    if (!container)
        return [](Callback completion) { Maybe::call(completion); };
    container->addContent(content);
    _frontLayer->addChild(container);
    // Bound to the container and not to the screen: once the container is gone, a call does
    // nothing and its completion does not run.
    return weakly(container, [container](Callback completion) {
        container->playOut([container, completion] {
            container->removeFromParent();
            Maybe::call(completion);
        });
    });
}

} // namespace QVN
