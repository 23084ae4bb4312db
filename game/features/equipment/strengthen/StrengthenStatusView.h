// The piece that is being strengthened: its name, levels, experience, gauge, kind and skill. The top screen shows it as
// a preview; the result runs its level-up animation, in which the gauge fills once for each level gained and stops at
// each new level until the presentation above it lets it go on.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/status/SmallStatusViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

#include <optional>

namespace engine {
class Text;
}

namespace QVN::View {

class ButtonView;
class EquipStrengthenExpBar;
class UIProgressBar;

class StrengthenStatusView : public LayoutView<StrengthenStatusView> {
public:
    static constexpr const char* Layout = "Equip/Strengthen/StrengthenStatusView.csb";
    using IconCallback = std::function<void(StrengthenStatusView*)>;

    struct Param {
        int levelBefore = 0;
        int levelAfter = 0;
        int limitBreakBefore = 0; ///< Not shown: the result's mascot reads them.
        int limitBreakAfter = 0;
        int expGain = 0;
        int expLeft = 0;
        std::string equipName;
        std::optional<Model::Dto::ElementType::ElementType> element;
        std::optional<Model::Dto::WeaponType> weaponType;
        std::optional<Model::Dto::EquipType> equipType;
        std::optional<RarityStarView::Param> rarity;
        Common::EquipThumbnailViewParam thumbnail;
        std::string skillName;
        bool isExpCampaign = false;
        bool isSkillUpCampaign = false;
        bool isSkillUpChance = false;
        float gaugeRate = 0;        ///< The front gauge, 0 to 1.
        float previewGaugeRate = 0; ///< The back gauge.
        bool isIconActive = false;
        IconCallback onPressIcon, onHoldIcon;
    };

    struct AnimationParam {
        Param param; ///< Its levels and experience gain drive the run.
        int expInLevelBefore = 0;
        int expInLevelAfter = 0;
        std::string equipNameBefore, equipNameAfter;
        std::string skillNameBefore, skillNameAfter;
        /// What each level from the first to the last takes; 0 for a level with no next one.
        std::vector<int> expToNextLevels;
        /// The gain at which each level from the first to one past the last starts, counted from the experience
        /// before, so the first is minus the experience inside the first level.
        std::vector<int> gainAtLevelStarts;
    };

    /// The gauge waits until `goOn` is called.
    using OnLevelUp = std::function<void(StrengthenStatusView*, std::function<void()> goOn)>;
    using OnEnd = std::function<void(StrengthenStatusView*)>;

    void updateView(const Param& param);
    void startLevelUpAnimation(const AnimationParam& param, OnLevelUp onLevelUp, OnEnd onEnd);
    /// Finishes the running gauge at once; the level-ups not yet reached are not announced.
    void endLevelUpAnimation();

    /// The percentages and wraps of a run: where it starts, where it ends and how often it passes 100.
    struct Run {
        float startPercent = 100, endPercent = 100;
        int repeats = 0;
        bool operator==(const Run&) const = default;
    };
    static Run runOf(const AnimationParam& param);

private:
    void bind() override;
    void _onPressEquipIcon() { Maybe::call(_onPressIcon, this); }
    void _onHoldEquipIcon() { Maybe::call(_onHoldIcon, this); }
    void _showSkillMarks(const Param& param);
    void _onProgress(float percent);
    void _onLevelUp();
    void _onComplete();
    void _finish();
    void _playGaugeSound();
    void _stopGaugeSound();
    void _setNumber(engine::Text* text, int value);

    struct Children {
        engine::Text *levelBefore = nullptr, *levelAfter = nullptr, *expGain = nullptr, *expLeft = nullptr;
        engine::Text *equipName = nullptr, *skillName = nullptr;
        EquipStrengthenExpBar* gauge = nullptr;
        ElementUiIconView* element = nullptr;
        WeaponTypeIconView* weaponType = nullptr;
        EquipTypeStringView* equipType = nullptr;
        BattleStyleStringView* battleStyle = nullptr;
        RarityStarView* rarity = nullptr;
        ButtonView* icon = nullptr;
        Common::EquipThumbnailView* thumbnail = nullptr;
        engine::Node *skillUpChance = nullptr, *skillUpCampaign = nullptr, *expCampaign = nullptr;
    };
    Children _children;
    IconCallback _onPressIcon, _onHoldIcon;

    AnimationParam _run;
    OnLevelUp _onLevelUpCallback;
    OnEnd _onEnd;
    unsigned _gaugeSound = ~0u;
    int _announced = 0;
    bool _skipping = false;
};

} // namespace QVN::View
