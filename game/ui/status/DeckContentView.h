#pragma once

#include "game/records/HunterEquipDto.h"
#include "game/ui/binding/LayoutView.h"

#include <array>

namespace QVN::View {

namespace Common {
class EquipThumbnailView;
}

/// A place in the row of the six main slots.
enum class EquipType { Weapon, Head, Body, Leg, Back, Accessory };
inline constexpr size_t MainSlotCount = 6;

/// The main slots of one set, as a row of buttons 552 x 120.
class DeckContentView : public LayoutView<DeckContentView> {
public:
    static constexpr const char* Layout = "Equip/DeckContentView.csb";
    using Slot = std::optional<Model::Dto::HunterEquipDto>;

    struct Param {
        unsigned gender = 0;
        std::array<Slot, MainSlotCount> slots;
        bool showAddMark = false; ///< On empty slots, in place of the undefined look.
    };

    std::function<void(DeckContentView*, const Slot&, EquipType)> onEquipHolded, onEquipPressed;

    void updateView(const Param& param);

private:
    void bind() override;
    void _onEquipPressed(EquipType type) { Maybe::call(onEquipPressed, this, Slot(_slots[size_t(type)]), type); }
    void _onEquipHolded(EquipType type) { Maybe::call(onEquipHolded, this, Slot(_slots[size_t(type)]), type); }

    std::array<Common::EquipThumbnailView*, MainSlotCount> _thumbnails{};
    std::array<Slot, MainSlotCount> _slots;
};

} // namespace QVN::View
