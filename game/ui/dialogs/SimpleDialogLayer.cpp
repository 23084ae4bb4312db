#include "game/ui/dialogs/SimpleDialogLayer.h"

#include "game/model/ErrorObject.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {
namespace {

constexpr float MessageWidth = 440;
constexpr float MessagePadding = 40;
/// What the title and the buttons take of the panel's height.
constexpr float PanelTrim = 260;

} // namespace

SimpleDialogLayer* SimpleDialogLayer::create(DialogType type, const std::string& title, const std::string& message)
{
    return engine::makeWithInit<SimpleDialogLayer>(type, title, message);
}

SimpleDialogLayer* SimpleDialogLayer::create(const Model::Dto::ErrorCodeDto& error)
{
    const auto type = typeFor(error);
    return type ? create(*type, error.message_title, error.message_body) : nullptr;
}

std::optional<SimpleDialogLayer::DialogType> SimpleDialogLayer::typeFor(const Model::Dto::ErrorCodeDto& error)
{
    using namespace Model::Dto::Processing;
    switch (error.processing) {
    case Message:
    case UpdateAssets:
    case Unknown: return TypeOk;
    case Retry: return TypeRetryCancel;
    case MustRetry: return TypeRetry;
    default: return std::nullopt;
    }
}

std::string SimpleDialogLayer::messageFor(const ErrorObject& error)
{
    return error.message + "\n\n（エラーコード：" + error.code + "）";
}

bool SimpleDialogLayer::init(DialogType type, const std::string& title, const std::string& message)
{
    engine::Node* root = createLayout();
    _panelBase = childOf(root, "PanelBack/PanelBase");
    auto* titleText = childOf<engine::Text>(_panelBase, "TxTitle");
    _textBackImage = childOf(_panelBase, "TextBackImage");
    _okButton = childOf<View::ButtonView>(_panelBase, "BtnOk");
    _cancelButton = childOf<View::ButtonView>(_panelBase, "BtnCancel");
    if (!BaseLayer::init() || !titleText || !_textBackImage || !_okButton || !_cancelButton)
        return false;

    _titleText = titleText;
    titleText->setString(title);
    _messageLabel =
        engine::Label::create(message, engine::files().exists("font1.otf") ? "font1.otf" : "", 23, {MessageWidth, 0});
    _messageLabel->setTextColor({41, 22, 12});
    _textBackImage->addChild(_messageLabel);
    setDialogLayout(type);

    const bool retries = type == TypeRetry || type == TypeRetryCancel;
    const DialogButtonType ok = type == TypeOkCancel || type == TypeOk ? ButtonOk : retries ? ButtonRetry : ButtonClose;
    const auto cancel = type == TypeOkCancel || type == TypeRetryCancel ? std::optional(ButtonCancel) : std::nullopt;
    _okButton->pressAction = weakly(this, &SimpleDialogLayer::_report, ok);
    _cancelButton->pressAction = weakly(this, &SimpleDialogLayer::_report, cancel);
    addChild(root);
    return true;
}

void SimpleDialogLayer::setDialogLayout(DialogType type)
{
    const float backHeight = _messageLabel->getContentSize().height + MessagePadding;
    const engine::Size panel(_panelBase->getContentSize().width, backHeight + PanelTrim);
    _textBackImage->setContentSize({_textBackImage->getContentSize().width, backHeight});
    _panelBase->setContentSize(panel);
    _titleText->setPositionY(panel.height - 68);
    _textBackImage->setPosition(_titleText->getPositionX(), panel.height / 2 + 20);
    _messageLabel->setPosition(_textBackImage->getContentSize().center());
    _panelBase->setAnchorPoint({0.5f, 0.5f});
    _panelBase->setPosition(engine::director().getWinSize().center());

    if (type == TypeOk || type == TypeClose || type == TypeRetry) {
        _okButton->setPositionX(panel.width / 2);
        _cancelButton->setVisible(false);
    }
    if (type == TypeClose || type == TypeRetry || type == TypeRetryCancel)
        _okButton->setNormalView(engine::Sprite::create(type == TypeClose ? CloseImage : RetryImage));
}

void SimpleDialogLayer::setTouchPriority(int priority)
{
    _touchPriority = priority;
    _okButton->setTouchPriority(priority - 1);
    _cancelButton->setTouchPriority(priority - 1);
    engine::events().remove(_touchListener);
    _touchListener = makeTouchBlocker();
    // A dialog that is never shown must not block the game.
    if (isRunning())
        _registerBlocker();
}

void SimpleDialogLayer::onEnter()
{
    BaseLayer::onEnter();
    _registerBlocker();
}

void SimpleDialogLayer::onExit()
{
    engine::events().remove(_touchListener);
    engine::events().removeAllOf(this);
    BaseLayer::onExit();
}

void SimpleDialogLayer::_registerBlocker()
{
    if (_touchPriority != 0)
        engine::events().addWithPriority(_touchListener, _touchPriority);
    else
        engine::events().add(_touchListener, this);
}

void SimpleDialogLayer::_report(std::optional<DialogButtonType> button)
{
    if (_closeCallback && !std::exchange(_closed, true) && button)
        Maybe::call(_closeCallback, *button);
}

} // namespace QVN
