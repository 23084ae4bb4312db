// The base of every screen: a main layer for its content, and a front layer for its dialogs and loading indicators.
#pragma once

#include "game/base/Weakly.h"
#include "game/model/PushPayHelper.h"
#include "game/ui/dialogs/SimpleDialogLayer.h"
#include "platform/engine/scene/Scene.h"

#include <set>

namespace QVN {

namespace View::Common {
class ShortLoadingLayer;
}

/// An engine scene whose only child is `screen`.
engine::Scene* sceneHolding(engine::Node* screen);

/// Ends one try of a request that `BaseScene::sendRequest` runs. The first call counts and later ones are ignored. True
/// when the request succeeded and the screen is still there: the step then uses what the answer brought.
class RequestEnd {
public:
    using Finish = std::function<bool(bool ok, const Model::Dto::ErrorCodeDto& result)>;

    explicit RequestEnd(Finish finish);

    /// Succeeded when the result says so. Fits a request's system-event completion too.
    bool operator()(const Model::Dto::ErrorCodeDto& result) const;
    /// For a completion that reports its own success, such as one that also needs every key of the answer.
    bool operator()(bool ok, const Model::Dto::ErrorCodeDto& result) const;

private:
    std::shared_ptr<Finish> _finish;
};

/// How `BaseScene::sendRequest` shows one request.
struct RequestLook {
    /// False for a read that fills a screen as it comes: its cover leaves the screen to the player's touches.
    bool locksTouches = true;
    /// The dialog of a failure whose result makes no dialog of its own.
    std::string title = "エラー";
    std::string message = "不明なエラーが発生しました。";
    /// That message offers the retry too.
    bool retriable = false;
    /// Every failure offers the retry, in the result's words or else in that message, and only one that must be
    /// retried has no way out: for what the screen cannot go on without.
    bool everyFailureRetriable = false;
};

class BaseScene : public engine::Layer, public Helper::PurchaseScreen {
public:
    using Callback = std::function<void()>;
    using DialogButtonType = SimpleDialogLayer::DialogButtonType;
    /// Plays the dialog out, removes it, and then runs the completion, which may be empty.
    using HideFunction = std::function<void(Callback completion)>;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    /// The window is shown again, or hidden. Only a screen that is its scene's last child hears these.
    virtual void onResume() {}
    virtual void onPause() {}

    engine::Node* getMainLayer() const { return _mainLayer; }
    engine::Node* getFrontLayer() const { return _frontLayer; }

    /// Counted: the indicator shows while more have begun than ended.
    void beginShortLoading() { _countLoading(_lockingLoadings, 1); }
    void endShortLoading() { _countLoading(_lockingLoadings, -1); }
    void beginShortLoadingWithoutUILock() { _countLoading(_otherLoadings, 1); }
    void endShortLoadingWithoutUILock() { _countLoading(_otherLoadings, -1); }
    /// Not counted: one stop ends any number of starts.
    void startShortLoading() override;
    void stopShortLoading() override;
    void startHeavyProcessLoading();
    void stopHeavyProcessLoading();
    /// Leaves the counted indicator alone.
    void stopAllLoading();

    // A dialog is removed before its function runs. Any function may be empty.

    /// `onOther` hears every button but OK.
    void showMessageDialog(SimpleDialogLayer::DialogType type, const std::string& title, const std::string& body,
                           Callback onOther, Callback onOk);
    void showMessageDialog(const std::string& title, const std::string& body, Callback onCancel, Callback onOk);
    void showMessageDialogOkOnly(const std::string& title, const std::string& body, Callback onOk = {});
    void showMessageDialogRetryCancel(const std::string& title, const std::string& body, Callback onRetry,
                                      Callback onCancel);
    /// A result that calls for no dialog shows nothing, and `onClose` hears OK in the next frame.
    void showMessageDialog(const Model::Dto::ErrorCodeDto& error, std::function<void(DialogButtonType)> onClose = {});
    void showMessageDialog(const std::shared_ptr<ErrorObject>& error, Callback onClose = {});
    void showGuideToCrystalShopDialogBecauseShortage(Callback onGoToShop, Callback onCancel);
    void showConnectionErrorMessageAndGoHome();
    void showSimpleInputDialog(const std::string& title, const std::string& body, Callback onClose,
                               std::function<void(std::string)> onOk);
    HideFunction showDialog(engine::Node* content);

    /// Sends a request from the screen, the one way:
    ///
    ///     sendRequest([this](const RequestEnd& end) {
    ///         const auto answered = [this, end](const ErrorCodeDto& result, std::vector<BannerDto>& banners) {
    ///             if (end(result))
    ///                 _showBanners(banners);
    ///         };
    ///         API::BannersGetRequest(_category).send(weakly(this, answered), end);
    ///     });
    ///
    /// Does nothing and returns false while `key` is held. Otherwise takes it, shows the short loading indicator (the
    /// counted one, which locks touches unless `look` says otherwise) and runs `step`, once no request that a screen
    /// gave up is being settled; `step` sends and calls `end` once with the answer, and `end` hides the indicator. A
    /// success releases the key and is true. A failure shows the result's dialog: its retry runs `step` again under the
    /// key, the very same request. Any other button gives up: where a changing request's outcome is open (its answer
    /// was lost), the indicator shows again while the game learns what the server did and fetches what changed
    /// (game/model/api/Settling.h), and only then is the key released and `onGiveUp` run, so that what it shows is
    /// the server's. A screen whose figures or lists come from the tables redraws them there, or on the tables'
    /// change event. A failure for which the result makes no dialog (processing 0 from an answer that lacked a key,
    /// or a code without a dialog) shows `look`'s title and message, and gives up when it is closed, unless `look`
    /// offers the retry there too. Pass
    /// `end` as the system-event completion too, wherever there is one: an app-wide notification brings its own
    /// dialog, and the try gives up at once. A screen that leaves while a failure's dialog is up settles too.
    using RequestStep = std::function<void(const RequestEnd& end)>;
    static constexpr uint32_t OneTouchKey = 0;
    bool sendRequest(RequestStep step, Callback onGiveUp = {}, uint32_t key = OneTouchKey, RequestLook look = {});
    /// How `sendRequest` shows a failure: the result's dialog, whose retry runs `onRetry`; "エラー" /
    /// "不明なエラーが発生しました。" when the result makes none; nothing for an app-wide notice, which shows its own.
    /// Every way but retry settles what was given up and then ends in `onGiveUp`.
    void showRequestFailure(const Model::Dto::ErrorCodeDto& result, Callback onRetry, Callback onGiveUp);

    /// Settles what was given up, as every way out of a failure's dialog but retry does, then runs `then`: for a way
    /// out of a retry that asks its confirmation again, whose cancel gives up as well.
    void settleThen(Callback then) { _settledThen(std::move(then))(); }

    /// True once for each key, until it is reset: a guard against repeated taps.
    bool first(uint32_t key) { return _onceKeys.insert(key).second; }
    bool resetFirst(uint32_t key) { return _onceKeys.erase(key) > 0; }

private:
    void showPurchaseError(const std::string& title, const std::string& body) override
    {
        showMessageDialogOkOnly(title, body);
    }
    void _countLoading(int& count, int change);
    /// `givenUp` once what the screens gave up on is settled (game/model/api/Settling.h).
    Callback _settledThen(Callback givenUp);
    struct SentRequest;
    void _tryRequest(std::shared_ptr<const SentRequest> sent);
    void _failRequest(const Model::Dto::ErrorCodeDto& result, std::shared_ptr<const SentRequest> sent);
    /// `showRequestFailure`, with `look`'s message where the result makes no dialog.
    void _showFailure(const Model::Dto::ErrorCodeDto& result, Callback onRetry, Callback givenUp,
                      const RequestLook& look);
    void _showMessage(SimpleDialogLayer* dialog, std::function<void(DialogButtonType)> onClose);
    template <class... Arguments>
    std::function<void(Arguments...)> hideDialogWrapper(engine::Node* dialog,
                                                        std::function<void(Arguments...)> function);

    engine::Node* _mainLayer = nullptr;
    engine::Node* _frontLayer = nullptr;
    int _lockingLoadings = 0, _otherLoadings = 0;
    engine::Ref<View::Common::ShortLoadingLayer> _countedLoading;
    engine::Ref<engine::Node> _uncountedLoading, _heavyLoading;
    std::set<uint32_t> _onceKeys;
    unsigned _declinedErrors = 0;
    /// Request failures whose dialog is up.
    int _openFailures = 0;
};

} // namespace QVN
