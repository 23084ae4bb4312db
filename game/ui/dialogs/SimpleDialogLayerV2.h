#pragma once

#include "game/ui/dialogs/SimpleDialogLayer.h"

#include <array>

namespace engine {
class Text;
}

namespace QVN::View {

/// The message dialog that is shown inside an in-and-out container: not modal by itself, with an action for each
/// button. The first press that has an action empties them all.
class SimpleDialogLayerV2 : public engine::Node, public HoldsLayout<SimpleDialogLayerV2> {
public:
    using DialogType = SimpleDialogLayer::DialogType;
    using Action = std::function<void(SimpleDialogLayerV2*)>;

    static constexpr const char* CsbFileName = "Common/Dialog/SimpleDialogLayerV2.csb";
    static constexpr const char* Layout = CsbFileName;

    template <class... Arguments>
    static SimpleDialogLayerV2* create(Arguments&&... arguments)
    {
        return engine::makeWithInit<SimpleDialogLayerV2>(std::forward<Arguments>(arguments)...);
    }

    using Node::init;
    /// False for a result that calls for no dialog.
    virtual bool init(const Model::Dto::ErrorCodeDto& error, std::function<void()> onRetry,
                      std::function<void()> onClose);
    virtual bool init(std::shared_ptr<ErrorObject> error, std::function<void()> onClose);
    virtual bool init(DialogType type, const std::string& title, const std::string& message);

    /// Runs before the pressed button's own action.
    Action anyButtonAction;
    Action okAction, cancelAction, closeAction, retryAction;

    void setTitle(const std::string& text);
    void setMessage(const std::string& text);
    void initType(DialogType type);
    void setType(DialogType type);
    void resetAllButtonAction();

    void onOk_() { _press(okAction); }
    void onCancel_() { _press(cancelAction); }
    void onClose_() { _press(closeAction); }
    void onRetry_() { _press(retryAction); }

private:
    void initView(engine::Node* container);
    void updateButtonAppearance();
    void _press(Action action);

    DialogType _type = SimpleDialogLayer::TypeOkCancel;
    engine::Node* _container = nullptr;
    engine::Node* _bg = nullptr;
    engine::Node* _frameMessage = nullptr;
    std::array<ButtonView*, 3> _buttons{}; ///< Left, centre, right.
    engine::Text* _title = nullptr;
    engine::Text* _message = nullptr;
    /// As the layout file has them, relative to the message.
    float _frameMargin = 0, _bgMargin = 0, _buttonOffset = 0, _messageWidth = 0;
};

} // namespace QVN::View
