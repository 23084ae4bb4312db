#pragma once

#include "game/records/QuestResultDto.h"
#include "game/records/masters/EquipDto.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class UIProgressBar;
namespace Common {
class EquipThumbnailView;
}

/// A row of 592 x 104 that reports the experience which one worn piece has gained. Its owner calls `updateView`,
/// `initBarPercent`, `setAnimation` and `startAnimation`, in that order.
class AutomaticEnhancementItemView : public LayoutView<AutomaticEnhancementItemView> {
public:
    static constexpr const char* Layout = "QuestResult/AutomaticEnhancementItemView.csb";
    using Level = Model::Dto::QuestResultEquipLevelUpItemInfoDto;
    using OnLevelUp = std::function<void(AutomaticEnhancementItemView*, const std::function<void()>&)>;
    using OnComplete = std::function<void(AutomaticEnhancementItemView*)>;

    struct Param {
        std::string equipName;
        unsigned hunterEquipId = 0, beforeLevel = 0, afterLevel = 0;
        Model::Dto::EquipType equipType{};
        unsigned beforeExp = 0, beforeNextExp = 0, gainedExp = 0;
        bool isMaxLevel = false; ///< Already before the quest. The bar then never runs, and never completes.
        unsigned durability = 0, maxDurability = 0;
        Level before, after;
        std::vector<Level> levelUps;
        bool valid = false;
    };
    static Param createData(unsigned gainedExp, const Model::Dto::EquipDto& equip,
                            const Model::Dto::HunterEquipDto& owned,
                            const Model::Dto::QuestResultEquipLevelUpDto& levelUp);

    void updateView(const Param& param);
    void setEquipType(Model::Dto::EquipType type);
    void initBarPercent();
    /// The row shows its level-ups itself, so the first function is never called.
    void setAnimation(const OnLevelUp&, OnComplete onComplete);
    void startAnimation();
    void endAnimation();
    void startLevelUpAnimation();

private:
    void bind() override;
    float _startPercent() const;
    void _showLevel(const std::string& text);
    void _onBarFull();
    void _onBarComplete(const OnComplete& onComplete);

    Param _param;
    Common::EquipThumbnailView* _thumbnail = nullptr;
    UIProgressBar *_expBar = nullptr, *_repairBar = nullptr;
};

} // namespace QVN::View
