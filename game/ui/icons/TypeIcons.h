// Views that show one of the pictures prepared in their layout, and none for a value that they do not know.
#pragma once

#include "game/records/EquipTypes.h"
#include "game/records/ItemId.h"
#include "game/records/masters/ElementType.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class ElementUiIconView : public LayoutView<ElementUiIconView> {
public:
    static constexpr const char* Layout = "Common/Element/ElementUiIconView.csb";
    void setElementType(Model::Dto::ElementType::ElementType type);
};

// None shows the sword's picture too, so the view cannot tell the two apart.
class WeaponTypeIconView : public LayoutView<WeaponTypeIconView> {
public:
    static constexpr const char* Layout = "Common/ThumbNail/WeaponTypeIconView.csb";
    void setWeaponType(Model::Dto::WeaponType type);
};

// Has a child for each of six equip types; a type outside them leaves the view blank.
class EquipTypeStringView : public LayoutView<EquipTypeStringView> {
public:
    static constexpr const char* Layout = "Common/ThumbNail/EquipTypeStringView.csb";
    void setEquipType(Model::Dto::EquipType type);
};

// Takes the same six types as EquipTypeStringView, but its layout names the children differently,
// so the two tables must be kept in step by hand.
class RegionIconView : public LayoutView<RegionIconView> {
public:
    static constexpr const char* Layout = "Common/ThumbNail/RegionIconView.csb";
    void setEquipType(Model::Dto::EquipType type);
};

class BattleStyleStringView : public LayoutView<BattleStyleStringView> {
public:
    static constexpr const char* Layout = "Common/ThumbNail/BattleStyleStringView.csb";
    /// The suffix is empty, or "right" for the right-aligned label.
    void setBattleStyle(Model::Dto::BattleStyle style, const std::string& suffix = {});
    // Converts the weapon type with toBattleStyle and then follows the overload above, suffix
    // included.
    void setBattleStyle(Model::Dto::WeaponType type, const std::string& suffix = {});
};

enum class BringInItemViewType { Potion, Exp, Drop, Zeny };

class BringInItemView : public LayoutView<BringInItemView> {
public:
    static constexpr const char* Layout = "Common/BringInItemView.csb";
    // The result can go straight to setBringInItemType, even when it is empty.
    static std::optional<BringInItemViewType> bringInItemTypeByItemId(Model::ItemId::ItemId item);
    // An empty type hides all four pictures, which clears a view that is used again.
    void setBringInItemType(std::optional<BringInItemViewType> type);
};

} // namespace QVN::View
