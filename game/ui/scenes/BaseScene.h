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
    /// For a wait that the screen cannot do without: every failure may be retried, and only MustRetry has no way out.
    void showRetryDialog(const Model::Dto::ErrorCodeDto& error, Callback onRetry, Callback onGiveUp);
    void showGuideToCrystalShopDialogBecauseShortage(Callback onGoToShop, Callback onCancel);
    void showConnectionErrorMessageAndGoHome();
    void showSimpleInputDialog(const std::string& title, const std::string& body, Callback onClose,
                               std::function<void(std::string)> onOk);
    HideFunction showDialog(engine::Node* content);

    /// True once for each key, until it is reset: a guard against repeated taps.
    bool first(uint32_t key) { return _onceKeys.insert(key).second; }
    bool resetFirst(uint32_t key) { return _onceKeys.erase(key) > 0; }

private:
    void showPurchaseError(const std::string& title, const std::string& body) override
    {
        showMessageDialogOkOnly(title, body);
    }
    void _countLoading(int& count, int change);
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
};

} // namespace QVN
