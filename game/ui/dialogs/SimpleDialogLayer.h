#pragma once

#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/input/EventListener.h"

namespace engine {
class Label;
}

namespace QVN {

class ErrorObject;
namespace Model::Dto {
struct ErrorCodeDto;
}
namespace View {
class ButtonView;
}

/// The standard message dialog. It grows with its message, reports one press, and leaves its removal to its owner.
class SimpleDialogLayer : public BaseLayer, public HoldsLayout<SimpleDialogLayer> {
public:
    static constexpr const char* Layout = "Common/Dialog/SimpleDialogLayer.csb";
    enum DialogType : int { TypeOkCancel, TypeOk, TypeClose, TypeRetry, TypeRetryCancel };
    enum DialogButtonType : int { ButtonOk, ButtonRetry, ButtonClose, ButtonCancel };

    static constexpr const char* CloseImage = "images/Common/button_close.png";
    static constexpr const char* RetryImage = "images/Common/button_retry_188x73.png";

    static SimpleDialogLayer* create(DialogType type, const std::string& title, const std::string& message);
    /// Null for a result that calls for no dialog.
    static SimpleDialogLayer* create(const Model::Dto::ErrorCodeDto& error);
    static std::optional<DialogType> typeFor(const Model::Dto::ErrorCodeDto& error);
    /// The error's message with its code beneath.
    static std::string messageFor(const ErrorObject& error);

    using BaseLayer::init;
    virtual bool init(DialogType type, const std::string& title, const std::string& message);
    void onEnter() override;
    void onExit() override;

    void setCloseCallback(std::function<void(DialogButtonType)> callback) { _closeCallback = std::move(callback); }
    /// Blocks every touch behind this priority, 0 being the dialog's place in the scene graph.
    void setTouchPriority(int priority);
    void setDialogLayout(DialogType type);

private:
    void _report(std::optional<DialogButtonType> button);
    void _registerBlocker();

    engine::Node* _panelBase = nullptr;
    engine::Node* _titleText = nullptr;
    engine::Node* _textBackImage = nullptr;
    engine::Label* _messageLabel = nullptr;
    View::ButtonView* _okButton = nullptr;
    View::ButtonView* _cancelButton = nullptr;
    engine::Ref<engine::TouchListener> _touchListener;
    int _touchPriority = 0;
    bool _closed = false;
    std::function<void(DialogButtonType)> _closeCallback;
};

} // namespace QVN
