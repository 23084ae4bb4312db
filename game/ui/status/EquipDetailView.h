#pragma once

#include "game/ui/status/HunterStatusViews.h"
#include "game/ui/status/SkillDetailViews.h"
#include "game/ui/status/SmallStatusViews.h"

namespace engine {
class Texture;
}

namespace QVN::View {

/// Everything about one owned piece. It covers the window and leaves the menu frame free.
class EquipDetailView : public LayoutView<EquipDetailView> {
public:
    static constexpr const char* Layout = "Equip/EquipDetailView.csb";

    struct Param {
        std::string name;
        int maxLevel = 0, level = 0, expLeft = 0;
        float expRatio = 0;
        int durability = 0; ///< In percent.
        std::string imagePath;
        RarityStarView::Param rarity;
        bool locked = false, present = false, upgradable = false, evolvable = false, repairable = false;
        EquipSummaryView::Param summary;
        HunterStatusViewMini::Param status;
        SkillDetailItemView::Param skill;
        unsigned hunterEquipId = 0, state = 0;
    };

    std::function<void(EquipDetailView*)> onUpgradePressed, onEvolutionPressed, onRepairPressed;
    /// Named after the look that was pressed, so `onLockPressed` asks to unlock. The look flips without waiting.
    std::function<void(EquipDetailView*)> onLockPressed, onUnlockPressed;

    void onEnter() override;
    /// Shows the kept lock look, which a press flips before any answer.
    void update(float seconds) override;
    void updateView(const Param& param);

private:
    template <class T = engine::Node>
    T* _info(std::string_view name) const
    {
        return Maybe::getChildByName<T>(_panel, name);
    }

    void bind() override;
    void _onUpgradePressed() { Maybe::call(onUpgradePressed, this); }
    void _onEvolutionPressed() { Maybe::call(onEvolutionPressed, this); }
    void _onLockPressed() { Maybe::call(onLockPressed, this); }
    void _onUnlockPressed() { Maybe::call(onUnlockPressed, this); }
    void _onRepairPressed() { Maybe::call(onRepairPressed, this); }
    void _updatePanel(const Param& param);
    void _updateLevel(const Param& param);
    void _showPanel(bool shown);
    void _showLocked(bool locked);
    void _showSkill(const SkillDetailItemView::Param& skill);
    void _showPicture(engine::Texture* texture);

    engine::Node* _panel = nullptr;
    Param _param;
};

} // namespace QVN::View
