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

void fillBar(Node* block, const char* path, float percent)
{
    if (percent < 0 || percent > 100)
        engine::logWarning(std::string("Classes/View/Equip/EquipDetailView: ") + path + " is outside 0 to 100");
    if (auto* bar = childOf<engine::LoadingBar>(block, path))
        bar->setPercent(percent);
}

} // namespace

void EquipDetailView::bind()
{
    _panel = optionalChild("Info_Display");
    const auto wire = [this](const char* name, const auto& callback, std::optional<bool> locks = {}) {
        if (auto* button = _info<ButtonView>(name)) {
            button->pressAction = weakly(this, [this, &callback, locks] {
                if (locks)
                    _showLocked(*locks);
                Maybe::call(callback, this);
            });
        }
    };
    wire("button_upgrade", onUpgradePressed);
    wire("button_evolution", onEvolutionPressed);
    wire("button_repair", onRepairPressed);
    wire("button_lock", onLockPressed, false);
    wire("button_unlock", onUnlockPressed, true);
    _showLocked(false);

    for (const auto& [name, shows] : {std::pair("Button_Show_Info", true), std::pair("Button_Hide_Info", false)}) {
        if (ButtonView* toggle = onPress(name, this, &EquipDetailView::_showPanel, shows))
            toggle->setSwallowsTouch(true);
    }
}

void EquipDetailView::updateView(const Param& param)
{
    lazyInit();
    if (_panel)
        _updatePanel(param);
    Model::Assets::AssetHelper::loadTexture(param.imagePath, weakly(this, &EquipDetailView::_showPicture));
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
        status->skillTapCallback = weakly(this, &EquipDetailView::_showSkill, param.skill);
    }
    Maybe::setVisible(_info("button_upgrade"), param.upgradable);
    Maybe::setVisible(_info("button_evolution"), param.evolvable);
    Maybe::setVisible(_info("button_repair"), param.repairable);
    Maybe::setVisible(optionalChild("filter"), false);
    _showLocked(param.locked);
    _showPanel(true);
}

void EquipDetailView::_updateLevel(const Param& param)
{
    Node* block = _info("level");
    if (!block)
        return;
    Maybe::setString(childOf<Text>(block, "level"), std::to_string(param.level) + "/" + std::to_string(param.maxLevel));
    Maybe::setString(childOf<Text>(block, "exp"), std::to_string(param.expLeft));
    fillBar(block, "bar_exp/bar", param.expRatio * 100);
    fillBar(block, "bar_durability/bar", float(param.durability));

    auto* durability = childOf<Text>(block, "durability");
    Node* brokenTag = block->getChildByName("broken_tag");
    Maybe::setString(durability, std::to_string(param.durability) + "%");
    Maybe::setVisible(brokenTag, param.durability == 0);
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
        holder->removeAllChildren();
        holder->addChild(engine::Sprite::createWithTexture(texture));
    }
}

} // namespace QVN::View
