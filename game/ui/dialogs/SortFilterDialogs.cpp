/*
 * Connects the toggles and buttons of the sort page and the filter page, and translates between
 * what the toggles show and the values that the holder passes in and reads back. The sort page
 * keeps a key index and a direction, and changes each together with its toggles. On the filter
 * page the toggles themselves are the state, and one walk over the name tables serves both showing
 * a filter and collecting one. The shared buttons only forward to the holder's callbacks, so the
 * reset button clears nothing by itself.
 */
#include "game/ui/dialogs/SortFilterDialogs.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/ToggleButtonView.h"

namespace QVN::View {
namespace {

using Model::Dto::BattleStyle;
using Model::Dto::EquipType;
using Model::Dto::WeaponType;

// The position in SortKeys is what the page stores. ascendingType must be even, because
// updateView() clears the lowest bit to find it: button_level is 18 ascending and 19 descending.
struct SortKey {
    const char* toggle;
    int ascendingType; ///< The next number sorts descending.
};
constexpr SortKey SortKeys[] = {{"button_get", 12},    {"button_level", 18}, {"button_skilllevel", 20},
                                {"button_rarity", 10}, {"button_name", 22},  {"button_power", 24}};

constexpr std::pair<const char*, WeaponType> WeaponToggles[] = {
    {"button_sword", WeaponType::Sword}, {"button_doublesword", WeaponType::LongSword},
    {"button_gun", WeaponType::Gun},     {"button_bow", WeaponType::Bow},
    {"button_magic", WeaponType::Magic}, {"button_orb", WeaponType::Orb}};
constexpr std::pair<const char*, BattleStyle> StyleToggles[] = {{"button_fighter", BattleStyle::Fighter},
                                                                {"button_gunner", BattleStyle::Gunner},
                                                                {"button_magician", BattleStyle::Magician}};
constexpr std::pair<const char*, EquipType> EquipToggles[] = {
    {"button_weapon", EquipType::Weapon}, {"button_accessory", EquipType::Accessory}, {"button_head", EquipType::Head},
    {"button_body", EquipType::Body},     {"button_back", EquipType::Back},           {"button_foot", EquipType::Feet}};

void setChecked(ToggleButtonView* toggle, bool checked)
{
    if (toggle)
        toggle->setChecked(checked);
}

} // namespace

template <class Self>
void SortFilterPage<Self>::bindButtons()
{
    // The callbacks are captured by reference to the page's own members, so one assigned after
    // binding is still found at the press. A button that the layout lacks is passed over.
    const auto wire = [self = static_cast<Self*>(this)](ButtonView* button, Callback& press, Callback& hold) {
        if (!button)
            return;
        button->pressAction = weakly(self, [self, &press] { Maybe::call(press, self); });
        button->holdAction = weakly(self, [self, &hold] { Maybe::call(hold, self); });
    };
    wire(Maybe::getChildByName<ButtonView>(this, "button_close"), onClose, onCloseHold);
    wire(Maybe::getChildByName<ButtonView>(this, "button_reset"), onReset, onResetHold);
    wire(Maybe::getChildByName<ButtonView>(this, "button_cancel"), onCancel, onCancelHold);
    wire(childOf<ButtonView>(this, "button_ok"), onOk, onOkHold);
    wire(childOf<ButtonView>(this, "button_sort"), onSort, onSortHold);
    wire(childOf<ButtonView>(this, "button_filter"), onFilter, onFilterHold);
}

template class SortFilterPage<SortDialogLayer>;
// FilterDialogLayer::bind() calls bindButtons() inline from the header while the body is here, so
// other files that include the header need this instance to link.
template class SortFilterPage<FilterDialogLayer>;

void SortDialogLayer::bind()
{
    bindButtons();
    const auto radio = [this](const char* name, auto select, auto choice) {
        if (auto* toggle = onPress<ToggleButtonView>(name, this, select, choice))
            toggle->setEnableSelectStateOn(true);
    };
    for (size_t key = 0; key < std::size(SortKeys); ++key)
        radio(SortKeys[key].toggle, &SortDialogLayer::selectSortKey, key);
    radio("button_ascending", &SortDialogLayer::setAscending, true);
    radio("button_descending", &SortDialogLayer::setAscending, false);
    // Brings the toggles in line with the fields; from the defaults, key 0 and descending, that is
    // sort type 13.
    selectSortKey(_sortKey);
    setAscending(_ascending);
}

void SortDialogLayer::updateView(const Param& param)
{
    lazyInit();
    // Type 21 gives 20, which is button_skilllevel, and as 21 differs from 20 it shows as
    // descending. Type 14 is not in the table, so it falls to key 0 descending, and getSortType()
    // then returns 13, not 14.
    const int ascendingType = param.sortType & ~1;
    const SortKey* key = std::ranges::find(SortKeys, ascendingType, &SortKey::ascendingType);
    const bool offered = key != std::end(SortKeys);
    selectSortKey(offered ? key - SortKeys : 0);
    setAscending(offered && param.sortType == ascendingType);
}

int SortDialogLayer::getSortType() const
{
    return SortKeys[_sortKey].ascendingType + (_ascending ? 0 : 1);
}

// Checks one toggle and unchecks the others. The key must be an index into SortKeys, since
// getSortType() uses it unchecked.
void SortDialogLayer::selectSortKey(size_t key)
{
    _sortKey = key;
    for (size_t other = 0; other < std::size(SortKeys); ++other)
        setChecked(child<ToggleButtonView>(SortKeys[other].toggle), other == key);
}

void SortDialogLayer::setAscending(bool ascending)
{
    _ascending = ascending;
    setChecked(child<ToggleButtonView>("button_ascending"), ascending);
    setChecked(child<ToggleButtonView>("button_descending"), !ascending);
}

// The parameters are generic because param is const when a filter is shown and mutable when one is
// collected, and because the value type changes with the category.
void FilterDialogLayer::forEachToggle(auto& param, auto visit) const
{
    lazyInit();
    const auto named = [&](const std::string& name, auto& set, auto value) {
        if (auto* toggle = child<ToggleButtonView>(name))
            visit(*toggle, set, value);
    };
    for (const auto& [name, type] : WeaponToggles)
        named(name, param.weaponTypes, type);
    for (const auto& [name, style] : StyleToggles)
        named(name, param.battleStyles, style);
    for (const auto& [name, type] : EquipToggles)
        named(name, param.equipTypes, type);
    for (int index = 0; index < Model::Dto::ElementCount; ++index) {
        const auto element = Model::Dto::ElementType::ElementType(index);
        named(std::string("button_") + Model::Dto::getElementNameByType(element), param.elementTypes, element);
    }
    // The layout says how many rarities there are, up to a bound.
    constexpr uint32_t MostRarities = 65536;
    // Rarities are numbered from 1 without gaps: with button_rarity_1 to button_rarity_5 present
    // the walk ends at 6, and a button_rarity_7 would not be reached.
    for (uint32_t rarity = 1; rarity <= MostRarities; ++rarity) {
        auto* toggle = optionalChild<ToggleButtonView>("button_rarity_" + std::to_string(rarity));
        if (!toggle)
            break;
        visit(*toggle, param.rarities, rarity);
    }
}

void FilterDialogLayer::updateView(const Param& param)
{
    forEachToggle(param,
                  [](ToggleButtonView& toggle, auto& set, auto value) { toggle.setChecked(set.contains(value)); });
}

Model::FilterParam FilterDialogLayer::getFilterParam() const
{
    // Built from the toggles alone, so a value given to updateView() that has no toggle on the
    // page is missing here.
    Model::FilterParam param;
    forEachToggle(param, [](ToggleButtonView& toggle, auto& set, auto value) {
        if (toggle.isChecked())
            set.insert(value);
    });
    return param;
}

} // namespace QVN::View
