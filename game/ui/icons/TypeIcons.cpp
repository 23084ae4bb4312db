/*
 * Turns a value into one visible child among the pictures or labels that a layout holds. Each
 * setter gives showOnly a table of values and child names; it hides all the children in the table,
 * then shows the match. Nothing is remembered between calls, as the children are looked up by name
 * each time. A new picture therefore needs both a child in the layout and a row in the table.
 */
#include "game/ui/icons/TypeIcons.h"

namespace QVN::View {
namespace {

using namespace Model::Dto;

template <class Value>
using ChildNames = std::initializer_list<std::pair<Value, const char*>>;

// Hiding and showing take two passes because two values may share a child. With WeaponType, Sword
// and None both name "equip_type_sword": in a single pass Sword would show it and the later None
// row would hide it again. An empty `chosen` equals no value in the table, so everything stays
// hidden.
template <class Value>
void showOnly(engine::Node* view, std::optional<Value> chosen, ChildNames<Value> names, const std::string& suffix = {})
{
    for (const auto& [value, name] : names)
        Maybe::setVisible(view->getChildByName(name + suffix), false);
    for (const auto& [value, name] : names)
        if (value == chosen)
            Maybe::setVisible(view->getChildByName(name + suffix), true);
}

} // namespace

void ElementUiIconView::setElementType(ElementType::ElementType type)
{
    // The table is keyed by plain numbers, so 3 shows "SpIconWater" and a value outside 0 to 7
    // leaves all eight hidden.
    showOnly<int>(this, type,
                  {{0, "SpIconFire"},
                   {1, "SpIconWind"},
                   {2, "SpIconEarth"},
                   {3, "SpIconWater"},
                   {4, "SpIconLight"},
                   {5, "SpIconDark"},
                   {6, "SpIconSteel"},
                   {7, "SpIconDragon"}});
}

void WeaponTypeIconView::setWeaponType(WeaponType type)
{
    using enum WeaponType;
    showOnly<WeaponType>(this, type,
                         {{Sword, "equip_type_sword"},
                          {LongSword, "equip_type_longsword"},
                          {Gun, "equip_type_gun"},
                          {Bow, "equip_type_bow"},
                          {Magic, "equip_type_magic"},
                          {Orb, "equip_type_orb"},
                          {None, "equip_type_sword"}});
}

void EquipTypeStringView::setEquipType(EquipType type)
{
    using enum EquipType;
    showOnly<EquipType>(this, type,
                        {{Weapon, "equip_parts_weapon"},
                         {Accessory, "equip_parts_acce"},
                         {Head, "equip_parts_head"},
                         {Body, "equip_parts_body"},
                         {Back, "equip_parts_back"},
                         {Feet, "equip_parts_leg"}});
}

void RegionIconView::setEquipType(EquipType type)
{
    using enum EquipType;
    showOnly<EquipType>(this, type,
                        {{Weapon, "icon_region_weapon"},
                         {Accessory, "icon_region_acce"},
                         {Head, "icon_region_head"},
                         {Body, "icon_region_body"},
                         {Back, "icon_region_back"},
                         {Feet, "icon_region_foot"}});
}

void BattleStyleStringView::setBattleStyle(BattleStyle style, const std::string& suffix)
{
    using enum BattleStyle;
    const ChildNames<BattleStyle> names{{Fighter, "equip_style_fighter"},
                                        {Gunner, "equip_style_gunner"},
                                        {Magician, "equip_style_magician"},
                                        {None, "equip_style_common"}};
    // Both sets of labels are updated on every call, so a change of suffix leaves no label of the
    // other set behind. Gunner with "right" hides the four plain labels and shows
    // "equip_style_gunner_right". Any other suffix that is not empty hides both sets.
    showOnly(this, suffix.empty() ? std::optional(style) : std::nullopt, names);
    showOnly(this, suffix == "right" ? std::optional(style) : std::nullopt, names, "_right");
}

void BattleStyleStringView::setBattleStyle(WeaponType type, const std::string& suffix)
{
    setBattleStyle(toBattleStyle(type), suffix);
}

// An item outside these four gives no value, which setBringInItemType turns into four hidden
// pictures.
std::optional<BringInItemViewType> BringInItemView::bringInItemTypeByItemId(Model::ItemId::ItemId item)
{
    switch (item) {
    case Model::ItemId::Potion: return BringInItemViewType::Potion;
    case Model::ItemId::ExpBoost: return BringInItemViewType::Exp;
    case Model::ItemId::ZenyBoost: return BringInItemViewType::Zeny;
    case Model::ItemId::DropBoost: return BringInItemViewType::Drop;
    default: return std::nullopt;
    }
}

void BringInItemView::setBringInItemType(std::optional<BringInItemViewType> type)
{
    using enum BringInItemViewType;
    showOnly<BringInItemViewType>(this, type, {{Potion, "potion"}, {Exp, "exp"}, {Drop, "drop"}, {Zeny, "zeny"}});
}

} // namespace QVN::View
