/*
 * Builds a one-line text prompt from its layout, fades it in, and fades it out again once a button
 * has been pressed. create() loads the layout and then has layoutInitialize() look up the texts,
 * place the input box and connect both buttons. The callbacks are read only at the press, so the
 * holder can set them after create(). Both buttons go through one guard, which runs the answer and
 * then starts the closing fade.
 */
#include "game/ui/dialogs/SimpleInputDialog.h"

#include "game/base/Maybe.h"
#include "game/base/NodeHelper.h"
#include "game/base/Weakly.h"
#include "game/base/nodes/UiHelpers.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Panel.h"
#include "platform/engine/widgets/TextInput.h"

namespace QVN::View::Common {
namespace {

using namespace engine;
using Helper::ButtonHelper::addClickEventListener;

constexpr float FadeSeconds = 0.1f;
constexpr int LongestInput = 12;

EditBox* makeEditBox()
{
    constexpr Size size(230, 36);
    EditBox* box = EditBox::create(size, "images/Common/alpha0.png");
    box->setAnchorPoint({0, 0});
    box->setInputMode(EditBox::InputMode::SingleLine);
    // With the anchor at the lower left, y is -4 - 36 / 2 = -22, so the box reaches from -22 to 14
    // and its middle lies 4 below the holder's origin.
    box->setPosition(-20, -4 - size.height / 2);
    box->setTextColor(Color::Black);
    box->setMaxLength(LongestInput);
    box->setFontName("arial");
    box->setFontSize(24);
    return box;
}

} // namespace

SimpleInputDialog* SimpleInputDialog::create()
{
    auto* dialog = createLayout<SimpleInputDialog>();
    if (dialog)
        dialog->layoutInitialize();
    return dialog;
}

void SimpleInputDialog::layoutInitialize()
{
    auto* background = childOf<Panel>(this, "BackgroundPanel");
    auto* panel = childOf<Panel>(background, "Panel");
    if (!panel)
        return;
    // Without this the fades would change the root's opacity but not that of the panel and its
    // texts.
    setCascadeOpacityEnabled(true);
    background->setContentSize(director().getWinSize());
    background->keepCentered(panel);

    _titleText = childOf<Text>(panel, "TitleText");
    _bodyText = childOf<Text>(panel, "BodyText");
    _editBox = makeEditBox();
    if (Node* holder = childOf(panel, "NodeEditBox"))
        holder->addChild(_editBox);
    if (_bodyText)
        panel->keepCentered(_bodyText);
    setBody("通知する文章\nここに入る");

    // Each button answers at the end of its bounce, so a second button pressed meanwhile must not answer as well.
    const auto answerOnce = [this](std::function<void()> answer) {
        return weakly(this, [this, answer] {
            // The flag is set before the answer runs, and the answer runs before the fade that
            // ends in removal, so the text is read while the box is still there.
            if (!std::exchange(_answered, true)) {
                answer();
                fadeOutClose();
            }
        });
    };
    addClickEventListener(childOf<Widget>(panel, "CloseButton"), answerOnce([this] { Maybe::call(_closeCallback); }));
    addClickEventListener(childOf<Widget>(panel, "OKButton"),
                          answerOnce([this] { Maybe::call(_okCallback, _editBox->getString()); }));
}

void SimpleInputDialog::onEnter()
{
    BaseLayer::onEnter();
    setOpacity(0);
    runAction(act::fadeIn(FadeSeconds));
}

void SimpleInputDialog::setTitle(const std::string& text)
{
    Maybe::setString(_titleText, text);
}

void SimpleInputDialog::setBody(const std::string& text)
{
    Maybe::setString(_bodyText, text);
}

void SimpleInputDialog::fadeOutClose()
{
    runAction(act::sequence({act::fadeOut(FadeSeconds), act::removeSelf()}));
}

} // namespace QVN::View::Common
