/*
 * Fills the layouts of the evolution screens from parameter records. Nodes are found by name and
 * presses are wired in bind, while updateView calls lazyInit and then writes a whole record into
 * the nodes. The top layer hands the parts of its record to two status panels and the resource
 * view. Buttons are bound to member handlers that look up the stored callback at the press, so a
 * new callback takes effect without wiring the button again. Most node lookups are checked, so a
 * layout that lacks such a node just leaves that part out.
 */
#include "game/features/equipment/evolution/EvolutionViews.h"

#include "game/features/equipment/evolution/EvolutionResultContentLayer.h"
#include "game/ui/binding/ViewReader.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

// Outline colours of the cost and the limit break text: black when the requirement is met, red
// when it is not.
constexpr engine::Rgba Black{0, 0, 0, 255};
constexpr engine::Rgba Red{220, 40, 40, 255};

// Shows or hides the view and runs fill only when it is both found and shown. The callers pass
// has_value() as shown, which is what lets their fill functions dereference the optional.
template <class T>
void showIf(T* view, bool shown, const std::function<void(T&)>& fill)
{
    Maybe::setVisible(view, shown);
    if (view && shown)
        fill(*view);
}

} // namespace

void EvolutionStatusView::bind()
{
    if (auto* icon = child<ButtonView>("+container/+equip_icon")) {
        icon->pressAction = weakly(this, &EvolutionStatusView::_onPressEquipIcon);
        icon->holdAction = weakly(this, &EvolutionStatusView::_onHoldEquipIcon);
    }
}

void EvolutionStatusView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("+container/@equip_name"), param.equipName);
    if (auto* thumbnail = child<Common::EquipThumbnailView>("+container/+equip_icon/_normal"))
        thumbnail->updateView(param.thumbnail);
    Maybe::setString(child<engine::Text>("+container/@skill_name"), param.skillName);
    if (auto* level = child<engine::Text>("+container/@level")) {
        level->setString(param.levelText);
        level->setOutline(param.levelOutlineColor, 1);
    }

    // The handlers wired in bind read these members, so copying them here is what makes a press
    // reach the newest record's callbacks. A record without callbacks clears the earlier ones.
    equipIconPressCallback = param.equipIconPressCallback;
    equipIconHoldCallback = param.equipIconHoldCallback;
    if (auto* icon = child<ButtonView>("+container/+equip_icon"))
        icon->setActive(param.equipIconActive);

    // Two quick updates each restart the look; the older one stops by its tag.
    stopActionsByTag(LookTag);
    // The tag goes on the clip just started, so that the next update can stop this clip without
    // touching the panel's other actions.
    if (engine::Timeline* look = playClip(this, Layout, param.enabled ? "enable" : "disable"))
        look->setTag(LookTag);

    using Element = Model::Dto::ElementType::ElementType;
    showIf<ElementUiIconView>(child<ElementUiIconView>("+container/@element"), param.element.has_value(),
                              [&](ElementUiIconView& view) { view.setElementType(Element(*param.element)); });
    showIf<WeaponTypeIconView>(child<WeaponTypeIconView>("+container/@weapon_type"), param.weaponType.has_value(),
                               [&](WeaponTypeIconView& view) { view.setWeaponType(*param.weaponType); });
    showIf<EquipTypeStringView>(child<EquipTypeStringView>("+container/@equip_type"), param.equipType.has_value(),
                                [&](EquipTypeStringView& view) { view.setEquipType(*param.equipType); });
    // The battle style has no field of its own in the record: it is derived from the weapon type,
    // so both labels appear and vanish together.
    showIf<BattleStyleStringView>(child<BattleStyleStringView>("+container/@battle_style"),
                                  param.weaponType.has_value(),
                                  [&](BattleStyleStringView& view) { view.setBattleStyle(*param.weaponType, {}); });
    showIf<RarityStarView>(child<RarityStarView>("+container/@rarity"), param.rarity.has_value(),
                           [&](RarityStarView& view) { view.updateView(*param.rarity); });
}

// Builds the limit break line; the remaining count never drops below zero. With current 1 and
// required 3 it says 2 more, and with current 4 and required 3 it says 0 more instead of -1. In
// UTF-8 the fixed text takes 54 bytes and three 32-bit numbers at most 33, so the 128 bytes hold
// it with its terminator.
std::string EvolutionResourceView::requiredLimitBreakText(int32_t current, int32_t required)
{
    char text[128];
    std::snprintf(text, sizeof text, "必要回数 : あと %d 回 (現在 %d 回 / 必要 %d 回)", std::max(required - current, 0),
                  current, required);
    return text;
}

void EvolutionResourceView::bind()
{
    for (unsigned slot = 0; slot < SlotCount; ++slot)
        onPress("+resource_" + std::to_string(slot + 1), this, &EvolutionResourceView::_onPressResource, slot);
    // Hidden until an update that brings a requirement.
    Maybe::setVisible(child("@limit_break_text"), false);
}

void EvolutionResourceView::updateView(const Param& param)
{
    lazyInit();
    if (auto* cost = child<engine::Text>("@zeny_cost")) {
        cost->setString(std::to_string(param.zenyCost));
        cost->setOutline(param.zenyEnough ? Black : Red, 2);
    }

    engine::Node* limitBreaks = child("@limit_break_text");
    // A requirement of 0 or less hides the line, and its text then keeps whatever it had, since
    // the block below is skipped.
    Maybe::setVisible(limitBreaks, param.requiredLimitBreaks >= 1);
    if (param.requiredLimitBreaks >= 1) {
        if (auto* required = childOf<engine::Text>(limitBreaks, "@required_limit_break")) {
            required->setString(requiredLimitBreakText(param.currentLimitBreaks, param.requiredLimitBreaks));
            // Meeting the requirement exactly counts as enough: 3 of 3 is black, 2 of 3 is red.
            required->setOutline(param.currentLimitBreaks >= param.requiredLimitBreaks ? Black : Red, 2);
        }
    }

    for (unsigned slot = 0; slot < SlotCount; ++slot) {
        const ResourceItem& item = param.resources[slot];
        auto* button = child<ButtonView>("+resource_" + std::to_string(slot + 1));
        Maybe::setVisible(button, item.visible);
        if (auto* thumbnail = childOf<Common::MaterialThumbnailView>(button, "_normal"))
            thumbnail->updateView(item.thumbnail);
        // Stored for hidden slots too, so no callback of an earlier target stays behind in a slot
        // that the new one leaves unused.
        _callbacks[slot] = item.pressCallback;
        if (button)
            button->setActive(param.enabled);
    }
    // Dims the whole view to about half brightness, matching the buttons made inactive above;
    // white restores it.
    setColor(param.enabled ? engine::Color::White : engine::Color{128, 128, 128});
}

void EvolutionResourceView::_onPressResource(unsigned index)
{
    if (index < SlotCount)
        Maybe::call(_callbacks[index], this);
}

// Wires press and hold of both buttons to handlers that read the public callbacks when they fire,
// so the screen may set those callbacks after this has run.
void EvolutionTopContentLayer::bind()
{
    if (auto* evolve = child<ButtonView>("content/+evolve_button")) {
        evolve->pressAction = weakly(this, &EvolutionTopContentLayer::_onPressEvolveButton);
        evolve->holdAction = weakly(this, &EvolutionTopContentLayer::_onHoldEvolveButton);
    }
    if (auto* select = child<ButtonView>("content/+base_select_button")) {
        select->pressAction = weakly(this, &EvolutionTopContentLayer::_onPressBaseSelectButton);
        select->holdAction = weakly(this, &EvolutionTopContentLayer::_onHoldBaseSelectButton);
    }
}

void EvolutionTopContentLayer::updateView(const Param& param)
{
    lazyInit();
    if (auto* before = child<EvolutionStatusView>("content/@status_before"))
        before->updateView(param.statusBefore);
    if (auto* after = child<EvolutionStatusView>("content/@status_after"))
        after->updateView(param.statusAfter);
    if (auto* resource = child<EvolutionResourceView>("content/@resource"))
        resource->updateView(param.resource);
    if (auto* evolve = child<ButtonView>("content/+evolve_button"))
        evolve->setEnable(param.evolveEnabled);
}

void EvolutionSelectContentLayer::bind()
{
    _grid = child<BaseEquipListGridView>("content/@base");
    // Without the grid there is nothing to set up; updateView makes the same check and then only
    // stores the items.
    if (!_grid)
        return;
    _grid->showItems<BaseEquipItemView>(_items);
    _grid->setViewType(BaseEquipListGridView::ViewType::Plain, true);
}

void EvolutionSelectContentLayer::updateView(const Param& param)
{
    lazyInit();
    // The grid was given this member in bind, so it is refilled before the grid updates; the other
    // order would update the grid while the member still holds the old list.
    _items = param.items;
    if (_grid)
        _grid->updateView(param.grid);
}

} // namespace QVN::View

namespace QVN {

// Registers the five views of this feature, including the result layer, which is declared in a
// header of its own.
void registerEvolutionViews()
{
    registerView<View::EvolutionStatusView>();
    registerView<View::EvolutionResourceView>();
    registerView<View::EvolutionTopContentLayer>();
    registerView<View::EvolutionSelectContentLayer>();
    registerView<View::EvolutionResultContentLayer>();
}

} // namespace QVN
