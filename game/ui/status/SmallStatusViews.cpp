/*
 * Fills small layouts by switching prepared children on and off or by passing values on to nested
 * views. The stars and the coloured number hold one child per state and show the matching one,
 * while the summary hands each field to the child view that draws it.
 */
#include "game/ui/status/SmallStatusViews.h"

#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void RarityStarView::updateView(const Param& param)
{
    lazyInit();
    _showOnly(param.rarity);
}

void RarityStarView::_showOnly(std::optional<unsigned> rarity)
{
    constexpr unsigned HighestRarity = 9;
    // With rarity 4 only "rarity4" stays visible. An empty optional equals no number and 12 is
    // never reached, so either hides the whole row.
    for (unsigned each = 0; each <= HighestRarity; ++each)
        Maybe::setVisible(optionalChild("rarity" + std::to_string(each)), each == rarity);
}

void VisualLabel::updateView(const Param& param)
{
    for (const auto& [type, name] : {std::pair(Normal, "+label_normal"), std::pair(Negative, "+label_negative"),
                                     std::pair(Positive, "+label_positive")}) {
        auto* label = child<engine::BitmapText>(name);
        // An unknown type matches none of the three, which leaves every label hidden.
        Maybe::setVisible(label, type == param.type);
        Maybe::setString(label, param.text);
    }
}

void EquipSummaryView::updateView(const Param& param)
{
    Maybe::setString(child<engine::Text>("@story_text"), param.story);
    if (auto* style = child<BattleStyleStringView>("@battle_style"))
        style->setBattleStyle(param.weaponType);
    if (auto* slot = child<EquipTypeStringView>("@equip_type"))
        slot->setEquipType(param.equipType);
    if (auto* weapon = child<WeaponTypeIconView>("@weapon_type"))
        weapon->setWeaponType(param.weaponType);
    if (auto* element = child<ElementUiIconView>("@element_type"))
        element->setElementType(param.elementType);
}

} // namespace QVN::View
