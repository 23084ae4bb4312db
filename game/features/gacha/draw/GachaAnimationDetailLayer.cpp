/*
 * Binds the nodes of a layout for the panel shown over a draw, then fills, shows and hides them on
 * request. Binding can come late, so the methods that touch bound nodes go through lazyInit first.
 * Taps and presses travel outward through onTap, onSkip and onOk, which the scene sets anew from
 * step to step.
 */
#include "game/features/gacha/draw/GachaAnimationDetailLayer.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/touch/TouchPad.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void GachaAnimationDetailLayer::bind()
{
    LayoutLayer::bind();
    if (TouchPad* pad = child<TouchPad>("gacha_animation/+touchpad")) {
        pad->setSwallowsTouch(true);
        pad->onTap = weakly(this, [this] { Maybe::call(onTap, this); });
    }
    _bgContainer = child("gacha_animation/+bg_container");
    _mainContainer = child("gacha_animation/+main_container");
    _skipButton = _bindButton("+skip_button", onSkip);
    _screenSkipButton = _bindButton("+screen_skip_button", onSkip);
    _okButton = _bindButton("+ok_button", onOk);

    Node* footer = child("footer_content/footer_container");
    _name = childOf<engine::Text>(footer, "equip_title/@equip_name");
    _newMark = childOf(footer, "equip_title/+new_tag");
    _rarity = childOf<RarityStarView>(footer, "equip_title/@rarity");
    _summary = childOf<EquipSummaryView>(footer, "@summary");
    _status = childOf<HunterStatusViewMini>(footer, "@status");
}

engine::Node* GachaAnimationDetailLayer::_bindButton(const std::string& name, const Callback& callback)
{
    // The lambda refers to the member onSkip or onOk and holds no copy, so a press calls the
    // handler set at that moment. A temporary passed as callback would dangle.
    ButtonView* button = onPress("gacha_animation/" + name, this, [this, &callback] { Maybe::call(callback, this); });
    if (button) {
        button->setVisible(false);
        button->setSwallowsTouch(true);
    }
    return button;
}

void GachaAnimationDetailLayer::_show(Node* const& node, bool visible)
{
    // Binding hides the buttons, so it has to come before the visibility is set; a later bind
    // would hide a button already shown.
    lazyInit();
    Maybe::setVisible(node, visible);
}

void GachaAnimationDetailLayer::updateView(const GachaAnimationDetailLayerParam& param)
{
    lazyInit();
    Maybe::setString(_name, param.name);
    if (_rarity)
        _rarity->updateView(param.rarity);
    if (_summary)
        _summary->updateView(param.summary);
    if (_status)
        _status->updateView(param.status);
}

void GachaAnimationDetailLayer::showDetail(bool showNewMark, Callback onShown)
{
    _show(_newMark, showNewMark);
    stopAllActions();
    playClip(this, Layout, "detail_in", [this, onShown] { Maybe::call(onShown, this); });
}

void GachaAnimationDetailLayer::hideDetail()
{
    // Called when the scene starts as well as after each presentation, so it has to work on a
    // panel that was not shown yet.
    stopAllActions();
    playClip(this, Layout, "wait");
}

void GachaAnimationDetailLayer::hideSkipButton()
{
    _show(_skipButton, false);
    _show(_screenSkipButton, false);
}

engine::Node* GachaAnimationDetailLayer::getBgContainer() const
{
    // Binds first, since the scene hands the containers to init_ssplayer, which fails on a null
    // one.
    lazyInit();
    return _bgContainer;
}

engine::Node* GachaAnimationDetailLayer::getMainContainer() const
{
    lazyInit();
    return _mainContainer;
}

} // namespace QVN::View
