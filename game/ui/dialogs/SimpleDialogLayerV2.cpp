#include "game/ui/dialogs/SimpleDialogLayerV2.h"

#include "game/model/ErrorObject.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/binding/ViewHelpers.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr float LeastMessageHeight = 60;

struct Face {
    const char* image = nullptr;
    void (SimpleDialogLayerV2::*handler)() = nullptr;
};

std::array<Face, 3> facesOf(SimpleDialogLayer::DialogType type)
{
    constexpr Face none, ok{"images/Common/button_ok.png", &SimpleDialogLayerV2::onOk_},
        cancel{"images/Common/button_cancel.png", &SimpleDialogLayerV2::onCancel_},
        close{SimpleDialogLayer::CloseImage, &SimpleDialogLayerV2::onClose_},
        retry{SimpleDialogLayer::RetryImage, &SimpleDialogLayerV2::onRetry_};
    switch (type) {
    case SimpleDialogLayer::TypeOkCancel: return {cancel, none, ok};
    case SimpleDialogLayer::TypeOk: return {none, ok, none};
    case SimpleDialogLayer::TypeClose: return {none, close, none};
    case SimpleDialogLayer::TypeRetry: return {none, retry, none};
    case SimpleDialogLayer::TypeRetryCancel: return {cancel, none, retry};
    }
    return {};
}

SimpleDialogLayerV2::Action ignoringDialog(std::function<void()> function)
{
    return [function = std::move(function)](SimpleDialogLayerV2*) { Maybe::call(function); };
}

void setHeight(engine::Node* node, float height)
{
    if (node)
        node->setContentSize({node->getContentSize().width, height});
}

} // namespace

bool SimpleDialogLayerV2::init(const Model::Dto::ErrorCodeDto& error, std::function<void()> onRetry,
                               std::function<void()> onClose)
{
    const auto type = SimpleDialogLayer::typeFor(error);
    if (!type || !init(*type, error.message_title, error.message_body))
        return false;
    closeAction = cancelAction = okAction = ignoringDialog(std::move(onClose));
    retryAction = ignoringDialog(std::move(onRetry));
    return true;
}

bool SimpleDialogLayerV2::init(std::shared_ptr<ErrorObject> error, std::function<void()> onClose)
{
    if (!error || !init(error->isRetriable() ? SimpleDialogLayer::TypeRetryCancel : SimpleDialogLayer::TypeOk,
                        error->title, SimpleDialogLayer::messageFor(*error)))
        return false;
    closeAction = cancelAction = okAction = ignoringDialog(std::move(onClose));
    if (error->isRetriable())
        retryAction = ignoringDialog([error] { error->runRetryFunction(); });
    return true;
}

bool SimpleDialogLayerV2::init(DialogType type, const std::string& title, const std::string& message)
{
    engine::Node* root = createLayout();
    engine::Node* container = childOf(root, "container");
    if (!Node::init() || !container)
        return false;
    addChild(root);
    initView(container);
    initType(type);
    setTitle(title);
    setMessage(message);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void SimpleDialogLayerV2::initView(engine::Node* container)
{
    _container = container;
    _bg = childOf(container, "bg");
    _frameMessage = childOf(container, "frame_message");
    _buttons = {childOf<ButtonView>(container, "button_left"), childOf<ButtonView>(container, "button_center"),
                childOf<ButtonView>(container, "button_right")};
    _title = childOf<engine::Text>(container, "title");
    _message = childOf<engine::Text>(container, "message");
    if (!_message)
        return;

    const engine::Size message = _message->getContentSize();
    _messageWidth = message.width;
    if (_buttons[0] && _bg)
        _buttonOffset = _buttons[0]->getPositionY() - _message->getBoundingBox().minY();
    if (_bg)
        _bgMargin = _bg->getContentSize().height - message.height;
    if (_frameMessage)
        _frameMargin = _frameMessage->getContentSize().height - message.height;
}

void SimpleDialogLayerV2::setTitle(const std::string& text)
{
    Maybe::setString(_title, text);
}

void SimpleDialogLayerV2::setMessage(const std::string& text)
{
    if (!_message)
        return;
    _message->setAdaptsToContent(true);
    _message->setTextAreaSize({_messageWidth, 0});
    _message->setString(text);
    const float height = std::max(_message->getRenderedSize().height, LeastMessageHeight);
    _message->setAdaptsToContent(false);
    _message->setTextAreaSize({_messageWidth, height});

    setHeight(_frameMessage, height + _frameMargin);
    setHeight(_bg, height + _bgMargin);
    for (ButtonView* button : _buttons)
        if (button)
            button->setPositionY(_message->getBoundingBox().minY() + _buttonOffset);
    if (_bg) {
        setContentSize(_bg->getContentSize());
        _container->setPosition(getContentSize().width / 2, getContentSize().height);
    }
}

void SimpleDialogLayerV2::initType(DialogType type)
{
    _type = type;
    updateButtonAppearance();
}

void SimpleDialogLayerV2::setType(DialogType type)
{
    if (type != _type)
        initType(type);
}

void SimpleDialogLayerV2::updateButtonAppearance()
{
    const auto faces = facesOf(_type);
    for (size_t place = 0; place < faces.size(); ++place) {
        ButtonView* button = _buttons[place];
        if (!button)
            continue;
        button->setNormalView(nullptr);
        button->pressAction = nullptr;
        if (!faces[place].image)
            continue;
        auto* sprite = engine::Sprite::create(faces[place].image);
        sprite->setPosition(3, -3);
        button->setNormalView(sprite);
        button->pressAction = weakly(this, faces[place].handler);
    }
}

void SimpleDialogLayerV2::resetAllButtonAction()
{
    anyButtonAction = okAction = cancelAction = closeAction = retryAction = nullptr;
}

void SimpleDialogLayerV2::_press(Action action)
{
    if (!action)
        return;
    const engine::Ref<Node> alive = this;
    const Action any = anyButtonAction;
    resetAllButtonAction();
    Maybe::call(any, this);
    action(this);
}

} // namespace QVN::View
