// The list from which a slot is filled, its sort button, and the dialog that sets the chosen piece beside the one in
// the slot.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/status/SmallStatusViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

namespace engine {
class Text;
}

namespace QVN::View {

class BattleStyleStringView;
class UIGridLayoutView;

/// One cell of the list, 102 x 102, built in code.
class EquipChangeLayerItemView : public ButtonView {
public:
    struct Param {
        Common::EquipThumbnailViewParam thumbnail;
        bool enabled = true;
        std::function<void()> onPress, onHold;
    };

    static EquipChangeLayerItemView* create();
    static engine::Size getContentSize(const Param&) { return {102, 102}; }
    bool init() override;
    void updateView(const Param& param);

private:
    Common::EquipThumbnailView* _thumbnail = nullptr;
};

class EquipChangeLayer : public LayoutView<EquipChangeLayer> {
public:
    static constexpr const char* Layout = "Equip/Change/EquipChangeLayer.csb";
    struct Param {
        std::vector<EquipChangeLayerItemView::Param> items;
        std::string countText;
    };

    std::function<void(EquipChangeLayer*)> onPressButtonSort, onHoldButtonSort;
    /// No cell calls it: cells run their own functions.
    std::function<void(EquipChangeLayer*, unsigned index)> onPressItem;

    void updateView(const Param& param);
    void _onPressItem(unsigned index) { Maybe::call(onPressItem, this, index); }

private:
    void bind() override;

    UIGridLayoutView* _grid = nullptr;
    engine::Text* _inventory = nullptr;
    std::vector<EquipChangeLayerItemView::Param> _items;
};

class EquipChangeDialogLayer : public LayoutView<EquipChangeDialogLayer> {
public:
    static constexpr const char* Layout = "Equip/Change/EquipChangeDialogLayer.csb";
    /// The after values and the top part describe the chosen piece; the before values the piece in the slot.
    struct Param {
        RarityStarView::Param rarity;
        std::string name;
        Common::EquipThumbnailViewParam thumbnail;
        std::string luckBefore, defBefore, atkBefore, hpBefore;
        std::optional<Model::Dto::BattleStyle> styleBefore;
        std::string levelText;
        std::string skillBefore, skillAfter;
        std::optional<Model::Dto::BattleStyle> styleAfter;
        VisualLabel::Param hpAfter, atkAfter, defAfter, luckAfter;
    };
    using Callback = std::function<void(EquipChangeDialogLayer*)>;

    Callback onPressCancel, onHoldCancel, onPressOk, onHoldOk;

    void updateView(const Param& param, int unused = 1);

private:
    void bind() override;
};

/// The sort and filter button of the lists. Its entrance plays on its first entry only.
class ChangeSortFilterButtonView : public LayoutView<ChangeSortFilterButtonView, ButtonView> {
public:
    static constexpr const char* Layout = "Equip/ChangeSortFilterButtonView.csb";
    void onEnter() override;

private:
    bool _entranceToPlay = true;
};

} // namespace QVN::View
