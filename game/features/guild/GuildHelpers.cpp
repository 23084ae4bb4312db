/*
 * Reads single facts out of a guild record, wires a tap to a node and turns amounts into text. The
 * functions share no state and can be called in any order.
 */
#include "game/features/guild/GuildHelpers.h"

#include "platform/engine/input/EventListener.h"
#include "platform/engine/input/Touch.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Node.h"

#include <cmath>
#include <sstream>

namespace QVN::Guild {

uint32_t weaponCount(const Model::Dto::GuildDto& guild, WeaponType type)
{
    uint32_t count = 0;
    // Later entries win, as they would overwrite the label.
    for (const auto& entry : guild.weapon_types.value_or(std::vector<Model::Dto::MemberWeaponTypes>{})) {
        // The last entry replaces the count instead of adding to it: Sword 3 followed by Sword 5
        // gives 5, not 8.
        if (entry.type == type)
            count = entry.count;
    }
    return count;
}

const Model::Dto::HunterLiteDto* masterOf(const Model::Dto::GuildDto& guild)
{
    if (!guild.members)
        return nullptr;
    for (const auto& member : *guild.members) {
        // Points into `guild` itself, so the result must not outlive the record or a change to its
        // members.
        if (member.hunter && member.hunter->id == guild.hunter_id)
            return &*member.hunter;
    }
    return nullptr;
}

void onTapInside(engine::Node* node, std::function<void()> action)
{
    if (!node)
        return;
    const auto inside = [node](const engine::Touch& touch) {
        return engine::Rect({0, 0}, node->getContentSize()).contains(node->convertToNodeSpace(touch.getLocation()));
    };
    auto* listener = engine::TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = [inside](engine::Touch& touch) { return inside(touch); };
    listener->onEnded = [inside, action = std::move(action)](engine::Touch& touch) {
        if (inside(touch) && action)
            action();
    };
    engine::events().add(listener, node);
}

std::string numberText(double value)
{
    // Whole values print as integers, and the limit keeps the cast within int64_t. Others use the
    // stream's six significant digits: 2.5 stays "2.5", but 1234567.5 becomes "1.23457e+06".
    if (value == std::floor(value) && std::abs(value) < 1e15)
        return std::to_string(int64_t(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace QVN::Guild
