// The views of an evolution: one piece's status panel, the ten material slots with the cost, the main layer that shows
// both panels, and the grid that chooses the piece. They hold no rule: the screens fill their records.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/items/BaseEquipListGridView.h"
#include "game/ui/status/SmallStatusViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

#include <array>
#include <optional>

namespace engine {
class Text;
}

namespace QVN::View {

// Panel of one piece, used for both the before and the after side and again in the result layer.
// The caller supplies finished texts and colours.
class EvolutionStatusView : public LayoutView<EvolutionStatusView> {
public:
    static constexpr const char* Layout = "Equip/Evolution/EvolutionStatusView.csb";
    // Marks the enable or disable clip, so that an update stops that clip alone.
    static constexpr int LookTag = 42;
    using Callback = std::function<void(EvolutionStatusView*)>;

    struct Param {
        std::string equipName, skillName, levelText;
        engine::Rgba levelOutlineColor{0, 0, 0, 0};
        // These four optionals control visibility: an empty one hides its label. An empty
        // weaponType hides the battle style as well.
        std::optional<Model::Dto::ElementType::ElementType> element;
        std::optional<Model::Dto::WeaponType> weaponType;
        std::optional<Model::Dto::EquipType> equipType;
        std::optional<RarityStarView::Param> rarity;
        Common::EquipThumbnailViewParam thumbnail;
        // Chooses the enable or disable clip; it does not affect presses on the icon, which follow
        // equipIconActive.
        bool enabled = true;
        bool equipIconActive = false;
        Callback equipIconPressCallback, equipIconHoldCallback;
    };

    // Overwritten by each updateView, so a callback set here directly lasts only until the next
    // record.
    Callback equipIconPressCallback, equipIconHoldCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressEquipIcon() { Maybe::call(equipIconPressCallback, this); }
    void _onHoldEquipIcon() { Maybe::call(equipIconHoldCallback, this); }
};

class EvolutionResourceView : public LayoutView<EvolutionResourceView> {
public:
    static constexpr const char* Layout = "Equip/Evolution/EvolutionResourceView.csb";
    // Sizes the record's array and the stored callbacks, and has to match the layout, whose slot
    // nodes are named +resource_1 to +resource_10.
    static constexpr unsigned SlotCount = 10;
    using Callback = std::function<void(EvolutionResourceView*)>;

    struct ResourceItem {
        Common::MaterialThumbnailViewParam thumbnail;
        // Slots are visible by default, so whoever fills the record has to switch off the unused
        // ones.
        bool visible = true;
        bool enough = true; ///< Read by the screen, not by the view.
        Callback pressCallback;
    };
    struct Param {
        // Only colours the outline of the cost; whether the evolve button works is set by
        // evolveEnabled in the top layer's record.
        bool zenyEnough = true;
        int32_t currentLimitBreaks = 0;
        int32_t requiredLimitBreaks = 0; ///< Below 1: no requirement.
        int32_t zenyCost = 0;
        std::array<ResourceItem, SlotCount> resources{};
        // False makes all ten slot buttons inactive and greys the view.
        bool enabled = true;
    };

    void updateView(const Param& param);
    static std::string requiredLimitBreakText(int32_t current, int32_t required);

private:
    void bind() override;
    void _onPressResource(unsigned index);

    // One callback per slot, replaced by updateView and read at the press.
    std::array<Callback, SlotCount> _callbacks{};
};

class EvolutionTopContentLayer : public LayoutView<EvolutionTopContentLayer> {
public:
    static constexpr const char* Layout = "Equip/Evolution/EvolutionTopContentLayer.csb";
    using Callback = std::function<void(EvolutionTopContentLayer*)>;

    struct Param {
        EvolutionStatusView::Param statusBefore, statusAfter;
        EvolutionResourceView::Param resource;
        // Off by default, so a record that nobody has judged yet leaves the evolve button
        // disabled.
        bool evolveEnabled = false;
    };

    // Not part of Param: updateView leaves them alone, so setting them once is enough for the life
    // of the layer.
    Callback evolveButtonPressCallback, evolveButtonHoldCallback, baseSelectButtonPressCallback,
        baseSelectButtonHoldCallback;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onPressEvolveButton() { Maybe::call(evolveButtonPressCallback, this); }
    void _onHoldEvolveButton() { Maybe::call(evolveButtonHoldCallback, this); }
    void _onPressBaseSelectButton() { Maybe::call(baseSelectButtonPressCallback, this); }
    void _onHoldBaseSelectButton() { Maybe::call(baseSelectButtonHoldCallback, this); }
};

class EvolutionSelectContentLayer : public LayoutView<EvolutionSelectContentLayer> {
public:
    static constexpr const char* Layout = "Equip/Evolution/EvolutionSelectContentLayer.csb";

    struct Param {
        BaseEquipListGridView::Param grid;
        std::vector<BaseEquipItemParam> items;
    };

    // Replaces the whole item list and then updates the grid; nothing is merged with the earlier
    // items.
    void updateView(const Param& param);

private:
    void bind() override;

    BaseEquipListGridView* _grid = nullptr;
    // Kept as a member because bind hands it to the grid before the first record has arrived.
    std::vector<BaseEquipItemParam> _items;
};

} // namespace QVN::View

namespace QVN {

void registerEvolutionViews();

} // namespace QVN
