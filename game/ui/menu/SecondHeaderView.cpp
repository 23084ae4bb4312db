/*
 * Runs the strip's visibility, titles, side block and presses. Binding caches the layout's nodes
 * and routes the back button, the side buttons and the background to `_report`, which passes a
 * press on while `_shown` is set. `show` and `hide` use that flag together with the node's
 * visibility, so the leaving animation is a state of its own: visible but no longer shown.
 */
#include "game/ui/menu/SecondHeaderView.h"

#include "game/base/sound/SoundController.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View::Common {
namespace {

const char* blockName(SecondHeaderSideBlockType type)
{
    using enum SecondHeaderSideBlockType;
    switch (type) {
    case Icon: return "icon_dummy";
    case Update: return "button_update";
    // Both sort types show the same button.
    case Sort:
    case Sort2: return "button_sort2";
    case Self: return "button_self";
    case Top50: return "button_top50";
    case UserDefined: return "block_userdefined";
    default: return "";
    }
}

} // namespace

bool SecondHeaderView::init()
{
    setVisible(false);
    return LayoutView::init();
}

void SecondHeaderView::bind()
{
    const auto title = [this](const char* path) {
        // The width is measured before `setTitle` changes the text, so it stays the room the
        // layout gives the title and not the length of the latest one.
        auto* text = child<engine::Text>(path);
        return Title{text, text ? text->getContentSize().width : 0};
    };
    _titleNormal = title("rotater/container/Title_Normal");
    _titleNoWayToBack = title("rotater/container/Title_NoWayToBack");
    _slider = child("slider/container2");
    _userDefinedBlock = childOf(_slider, "block_userdefined");

    for (const std::string name : {"update", "sort", "sort2", "self", "top50"})
        if (auto* button = onPress("slider/container2/button_" + name, this, [this] { _report(_sideCallback); }))
            button->setSwallowsTouch(true);
    _bindBackButton();
    _bindPressArea();
    setSideBlockType(SecondHeaderSideBlockType::None);
}

void SecondHeaderView::_bindBackButton()
{
    _backButton = child<engine::Button>("rotater/container/Back");
    if (!_backButton)
        return;
    _backButton->setClickListener(weakly(this, [this] {
        SoundController::ButtonSE();
        _report(_backCallback);
    }));
    // The child marks the touch area. Its box has to be read before it is removed.
    if (engine::Node* area = _backButton->getChildByName("VirtualRect")) {
        _backButton->setTouchRect(area->getBoundingBox());
        area->removeFromParent();
    }
}

void SecondHeaderView::_bindPressArea()
{
    engine::Node* background = child("rotater/container/BG");
    if (!background)
        return;
    const auto isOnStrip = [background](engine::Touch& touch) {
        return background->hitTest(touch.getLocation(), {{0, 0}, background->getContentSize()});
    };
    auto* listener = engine::TouchListener::create();
    listener->onBegan = isOnStrip;
    // The position is tested again on release, so a finger that slides off the strip does not
    // count as a press.
    listener->onEnded = weakly(this, [=, this](engine::Touch& touch) {
        if (isOnStrip(touch))
            _report(_pressCallback);
    });
    engine::events().add(listener, background);
}

void SecondHeaderView::_report(const Callback& callback)
{
    if (_shown)
        Maybe::call(callback, this);
}

void SecondHeaderView::show(bool animated)
{
    // While the "Out" clip plays, the view is still visible, so a call to `show` is ignored until
    // the clip has ended.
    if (isVisible() || _shown)
        return;
    setVisible(true);
    _shown = true;
    playClip(this, Layout, animated ? "In" : "Idle");
}

void SecondHeaderView::hide(bool animated, Callback completion)
{
    if (!isVisible() || !_shown)
        return;
    // Cleared before the clip starts, so presses during the animation are not reported and a
    // second `hide` returns without running its completion.
    _shown = false;
    const auto finish = [this, completion] {
        // The view is hidden before the completion runs, which lets the completion call `show`
        // again.
        setVisible(false);
        Maybe::call(completion, this);
    };
    if (animated)
        playClip(this, Layout, "Out", finish);
    else
        finish();
}

void SecondHeaderView::setTitle(const std::string& text)
{
    lazyInit();
    // Both variants get the text, because `setBackButtonVisible` merely switches between them and
    // may be called before or after.
    for (const Title& title : {_titleNormal, _titleNoWayToBack})
        setSqueezedText(title.text, text, title.width);
}

void SecondHeaderView::setBackButtonVisible(bool visible)
{
    lazyInit();
    Maybe::setVisible(_backButton, visible);
    Maybe::setVisible(_titleNormal.text, visible);
    Maybe::setVisible(_titleNoWayToBack.text, !visible);
}

void SecondHeaderView::setSideBlockType(SecondHeaderSideBlockType type)
{
    lazyInit();
    if (!_slider)
        return;
    for (engine::Node* block : _slider->getChildren())
        block->setVisible(false);
    Maybe::setVisible(Maybe::getChildByName<engine::Node>(_slider, blockName(type)), true);
}

// Swaps the content of the block but does not reveal it: that takes `setSideBlockType` with
// `UserDefined`.
void SecondHeaderView::setUserDefinedSideBlock(engine::Node* node)
{
    lazyInit();
    if (!_userDefinedBlock)
        return;
    // If the node already sits in the block, `removeAllChildren` could drop its last reference.
    // This one keeps it alive until it is added again.
    const engine::Ref<engine::Node> alive = node;
    _userDefinedBlock->removeAllChildren();
    _userDefinedBlock->addChild(node);
}

void SecondHeaderView::setUserDefinedSideBlockAsButton(ButtonView* button)
{
    // Replaces the button's own action, so it reports through the same callback as the built-in
    // side buttons.
    if (button)
        button->pressAction = weakly(this, [this] { _report(_sideCallback); });
    setUserDefinedSideBlock(button);
}

} // namespace QVN::View::Common
