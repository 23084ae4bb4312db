// Small pieces of the equipment, encyclopedia and draw screens.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// A row of stars, centred on the origin. None for a rarity that the layout lacks.
class RarityStarView : public LayoutView<RarityStarView> {
public:
    static constexpr const char* Layout = "Equip/RarityStarView.csb";
    struct Param {
        unsigned rarity = 0;
    };

    void updateView(const Param& param);

private:
    void bind() override { _showOnly({}); }
    void _showOnly(std::optional<unsigned> rarity);
};

/// A number that shows whether it has gone up or down. It ends at the origin.
class VisualLabel : public LayoutView<VisualLabel> {
public:
    static constexpr const char* Layout = "Equip/VisualLabel.csb";
    enum Type : unsigned { Normal, Negative, Positive };
    struct Param {
        unsigned type = Normal;
        std::string text;
    };

    void updateView(const Param& param);
};

/// The kind, element and story of a piece, 608 x 128.
class EquipSummaryView : public LayoutView<EquipSummaryView> {
public:
    static constexpr const char* Layout = "Equip/EquipSummaryView.csb";
    struct Param {
        std::string story;
        Model::Dto::EquipType equipType = Model::Dto::EquipType::Weapon;
        Model::Dto::WeaponType weaponType = Model::Dto::WeaponType::None;
        Model::Dto::ElementType::ElementType elementType{};
    };

    void updateView(const Param& param);
};

} // namespace QVN::View
