// The one grid of every equipment and material picking screen: a recycling cell grid, a navigation bar and three
// footers (sell, strengthen, training). The owner installs the item hooks and fills `Param`; which bar and footer show
// is switched only by the layout's timelines, one for each view type and one for each animated transition.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace engine {
class Sprite;
class Text;
} // namespace engine

namespace QVN::View {

class UIGridLayoutView;
class UIProgressBar;

/// One cell of the grid.
struct BaseEquipItemParam {
    /// 1-based place in the current multiple selection; 0 is not selected.
    uint32_t selectedOrder = 0;
    Common::EquipThumbnailViewParam thumbnail;
    std::function<void()> onPress;
    std::function<void()> onHold;
    bool enabled = true;
};

/// The standard cell, made in code: a thumbnail that is the button's look, a frame and a number while selected.
/// It gives up a dragged touch and lets it through, so the grid under it scrolls.
class BaseEquipItemView : public ButtonView {
public:
    static constexpr engine::Size CellSize{102, 102};

    static BaseEquipItemView* create() { return engine::make<BaseEquipItemView>(); }
    bool init() override;
    void updateView(const BaseEquipItemParam& param);

    static std::string badgePath(uint32_t selectedOrder);

    Common::EquipThumbnailView* getThumbnail() const { return _thumbnail; }
    engine::Sprite* getSelectedFrame() const { return _selectedFrame; }
    engine::Sprite* getBadge() const { return _badge; }
    /// Shown while the cell is disabled.
    engine::Node* getShade() const { return _shade; }

private:
    using ButtonView::updateView;

    Common::EquipThumbnailView* _thumbnail = nullptr;
    engine::Sprite* _selectedFrame = nullptr;
    engine::Sprite* _badge = nullptr;
    engine::Node* _shade = nullptr;
};

/// The two-gauge experience bar of the strengthen footer.
class EquipStrengthenExpBar : public LayoutView<EquipStrengthenExpBar> {
public:
    static constexpr const char* Layout = "Common/ProgressBar/EquipStrengthenExpBar.csb";

    UIProgressBar* getBackGauge() const;
    UIProgressBar* getFrontGauge() const;

private:
    void bind() override;

    UIProgressBar* _back = nullptr;
    UIProgressBar* _front = nullptr;
};

class BaseEquipListGridView : public LayoutView<BaseEquipListGridView> {
public:
    static constexpr const char* Layout = "Equip/BaseEquipListGridViewV2.csb";
    /// Below the last row where no bar shows, and the heights of the strip and of a footer, above which the rows end.
    static constexpr float NarrowBottomMargin = 80, StripHeight = 80, FooterHeight = 230;

    enum class ViewType : uint32_t { None = 0, Plain = 1, Sell = 2, List = 3, Strengthen = 4, Repair = 5 };

    struct Param {
        uint32_t inventoryCount = 0, inventoryMax = 0;
        /// The selection text is red once the count reaches the limit.
        uint32_t selectedCount = 0, selectedMax = 0;
        std::string priceText, costText;
        float expFrontRatio = 0, expBackRatio = 0; ///< 0 to 1.
        std::string expGainText, expLeftText;
        /// Shown in both the strengthen and the training footer.
        std::string levelBeforeText, levelAfterText;
        std::string repairTimeText, repairPriceText;
        bool sellEnabled = false, resetEnabled = false, repairDecideEnabled = false;
    };

    using Callback = std::function<void(BaseEquipListGridView*)>;
    Callback onPressChangeSell, onHoldChangeSell, onPressChangeList, onHoldChangeList;
    Callback onPressSellButton, onHoldSellButton, onPressResetButtonSell, onHoldResetButtonSell;
    Callback onPressDecideButton, onHoldDecideButton, onPressResetButtonStrengthen, onHoldResetButtonStrengthen;
    Callback onPressRepairSelectDicide;
    /// The cells. The owner sets all three before the grid first refreshes; without them there are none.
    std::function<unsigned(UIGridLayoutView*)> getItemNum;
    std::function<engine::Node*(UIGridLayoutView*)> createReusableItem;
    std::function<void(engine::Node* item, unsigned index)> updateReusableItem;
    /// Sets the three for a cell of `Item::create()` for each of `items`, which must outlive the grid, filled with it
    /// by `fill(Item&, element)`, or else by the cell's `updateView(element)`.
    template <class Item, class Element, class Fill = std::nullptr_t>
    void showItems(const std::vector<Element>& items, Fill fill = nullptr)
    {
        getItemNum = [&items](UIGridLayoutView*) { return unsigned(items.size()); };
        createReusableItem = [](UIGridLayoutView*) -> engine::Node* { return Item::create(); };
        updateReusableItem = [&items, fill = std::move(fill)](engine::Node* node, unsigned index) {
            if (index >= items.size())
                return;
            if constexpr (std::is_null_pointer_v<Fill>)
                static_cast<Item*>(node)->updateView(items[index]);
            else
                fill(*static_cast<Item*>(node), items[index]);
        };
    }

    /// Plays the state's timeline, or the transition's when animated; the same type again plays nothing.
    void setViewType(ViewType type, bool animate);
    ViewType getViewType() const { return _viewType; }
    void updateView(const Param& param);

    UIGridLayoutView* getGrid() const;

    /// The timeline that a switch from `from` to `to` plays; empty when none.
    static std::string timelineName(ViewType from, ViewType to, bool animate);

private:
    struct Children {
        UIGridLayoutView* grid = nullptr;
        engine::Text *inventoryNum = nullptr, *price = nullptr, *selectedNum = nullptr, *cost = nullptr;
        engine::Text *expGain = nullptr, *expLeft = nullptr, *levelBefore = nullptr, *levelAfter = nullptr;
        engine::Text *repairTime = nullptr, *repairPrice = nullptr, *repairLevelBefore = nullptr;
        engine::Text* repairLevelAfter = nullptr;
        ButtonView *changeSell = nullptr, *changeList = nullptr, *sell = nullptr, *resetSell = nullptr;
        ButtonView *decide = nullptr, *resetStrengthen = nullptr, *decideRepair = nullptr;
        EquipStrengthenExpBar* expGauge = nullptr;
    };

    void bind() override;
    const Children& children() const;
    ButtonView* _bindButton(const char* path, Callback BaseEquipListGridView::*onPress,
                            Callback BaseEquipListGridView::*onHold);

    std::unique_ptr<Children> _children;
    ViewType _viewType = ViewType::None;
    std::optional<engine::Rect> _wholeGrid; ///< The grid's view as laid out, before a footer took its foot.
};

} // namespace QVN::View
