/*
 * Fills the detail screen of one piece of equipment from a Param and passes its button presses to
 * the owner's callbacks. The texts, bars and buttons sit in a panel that the player can hide to
 * see the picture, which arrives through a callback. The lock look has a path of its own: presses
 * change the kept Param, and update shows it again on each tick.
 */
#include "game/ui/status/EquipDetailView.h"

#include "game/model/assets/AssetHelper.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Node;
using engine::Text;

namespace {

/// A value out of range is the server's or the master's mistake: it is logged, and shown as it is.
void fillBar(Node* block, const char* path, float percent, int line)
{
    // Both ends are allowed: 0 and 100 pass without a warning, 100.5 is logged. The caller gives
    // its own line, so the log tells which bar it was.
    if (percent < 0 || percent > 100)
        engine::logWarning(engine::format("EquipDetailView.cpp:%d: %s is %g, outside 0 to 100", line, path, percent));
    if (auto* bar = childOf<engine::LoadingBar>(block, path))
        bar->setPercent(percent);
}

} // namespace

void EquipDetailView::bind()
{
    _panel = optionalChild("Info_Display");
    const auto wire = [this](const char* name, auto action) {
        if (auto* button = _info<ButtonView>(name))
            button->pressAction = weakly(this, std::move(action));
    };
    wire("button_upgrade", &EquipDetailView::_onUpgradePressed);
    wire("button_evolution", &EquipDetailView::_onEvolutionPressed);
    wire("button_repair", &EquipDetailView::_onRepairPressed);
    // This button is visible while the piece is locked, so pressing it leads to unlocked. The flag
    // is set before the callback, so that a handler which calls updateView has the last word.
    wire("button_lock", [this] {
        _param.locked = false;
        _onLockPressed();
    });
    wire("button_unlock", [this] {
        _param.locked = true;
        _onUnlockPressed();
    });
}

void EquipDetailView::onEnter()
{
    LayoutView::onEnter();
    // Without this, update would not run and a press would not change the lock look.
    scheduleUpdate();
}

void EquipDetailView::update(float)
{
    lazyInit();
    _showLocked(_param.locked);
}

void EquipDetailView::updateView(const Param& param)
{
    lazyInit();
    // A layout without the panel still gets its picture.
    if (_panel)
        _updatePanel(param);
    _showLocked(param.locked);
    Model::Assets::AssetHelper::loadTexture(param.imagePath, weakly(this, &EquipDetailView::_showPicture));
    _param = param;
}

void EquipDetailView::_updatePanel(const Param& param)
{
    Maybe::setString(_info<Text>("text_title"), param.name);
    _updateLevel(param);
    if (auto* summary = _info<EquipSummaryView>("summary"))
        summary->updateView(param.summary);
    if (auto* stars = _info<RarityStarView>("rarity"))
        stars->updateView(param.rarity);
    if (auto* status = _info<HunterStatusViewMini>("status")) {
        status->updateView(param.status);
        // Set again on each update, so a tap opens the skill of the piece now shown.
        status->skillTapCallback = weakly(this, &EquipDetailView::_showSkill, param.skill);
    }
    Maybe::setVisible(_info("button_upgrade"), param.upgradable);
    Maybe::setVisible(_info("button_evolution"), param.evolvable);
    Maybe::setVisible(_info("button_repair"), param.repairable);
    Maybe::setVisible(optionalChild("filter"), false);

    auto* show = optionalChild<ButtonView>("Button_Show_Info");
    auto* hide = optionalChild<ButtonView>("Button_Hide_Info");
    // Both buttons are needed, as with only one the player could hide the panel and not get it
    // back. Each updateView opens the panel again.
    if (show && hide) {
        show->setSwallowsTouch(true);
        hide->setSwallowsTouch(true);
        show->pressAction = weakly(this, &EquipDetailView::_showPanel, true);
        hide->pressAction = weakly(this, &EquipDetailView::_showPanel, false);
        _showPanel(true);
    }
}

void EquipDetailView::_updateLevel(const Param& param)
{
    Node* block = _info("level");
    if (!block)
        return;
    Maybe::setString(childOf<Text>(block, "level"), std::to_string(param.level) + "/" + std::to_string(param.maxLevel));
    Maybe::setString(childOf<Text>(block, "exp"), std::to_string(param.expLeft));
    // The ratio runs from 0 to 1 and the bar from 0 to 100, so 0.25 fills a quarter. Durability is
    // in percent already.
    fillBar(block, "bar_exp/bar", param.expRatio * 100, __LINE__);
    fillBar(block, "bar_durability/bar", float(param.durability), __LINE__);

    auto* durability = childOf<Text>(block, "durability");
    Node* brokenTag = block->getChildByName("broken_tag");
    Maybe::setString(durability, std::to_string(param.durability) + "%");
    Maybe::setVisible(brokenTag, param.durability == 0);
    // At 0 the broken tag takes the place of the text. A layout without the tag keeps the text and
    // shows "0%".
    Maybe::setVisible(durability, !brokenTag || param.durability != 0);
}

void EquipDetailView::_showPanel(bool shown)
{
    Maybe::setVisible(_panel, shown);
    Maybe::setVisible(child("Button_Hide_Info"), shown);
    Maybe::setVisible(child("Button_Show_Info"), !shown);
}

void EquipDetailView::_showLocked(bool locked)
{
    Maybe::setVisible(_info("button_lock"), locked);
    Maybe::setVisible(_info("button_unlock"), !locked);
}

void EquipDetailView::_showSkill(const SkillDetailItemView::Param& skill)
{
    if (auto* dialog = SkillDetailDialog::create()) {
        dialog->updateView(skill);
        addChild(dialog);
    }
}

void EquipDetailView::_showPicture(engine::Texture* texture)
{
    if (Node* holder = child("Equip_Holder")) {
        // Clears the picture of the piece shown before, which would otherwise stay beneath the new
        // one.
        holder->removeAllChildren();
        holder->addChild(engine::Sprite::createWithTexture(texture));
    }
}

} // namespace QVN::View
