// What the guild rows and panels share: the members per weapon type, the texts of the joining conditions, the master,
// and a tap inside a node.
#pragma once

#include "game/records/GuildDtos.h"

#include <functional>

#include <array>
#include <map>
#include <string>
#include <utility>

namespace engine {
class Node;
}

namespace QVN::Guild {

using Model::Dto::WeaponType;

/// Each weapon type's count label.
inline constexpr std::array<std::pair<WeaponType, const char*>, 6> WeaponCountLabels = {{
    {WeaponType::Sword, "TxSwordCount"},
    {WeaponType::LongSword, "TxLongSwordCount"},
    {WeaponType::Bow, "TxBowCount"},
    {WeaponType::Gun, "TxGunCount"},
    {WeaponType::Magic, "TxMagicCount"},
    {WeaponType::Orb, "TxLOrbCount"},
}};

/// The members of that type; 0 when the guild says nothing of it.
uint32_t weaponCount(const Model::Dto::GuildDto& guild, WeaponType type);

/// The text of a condition; empty for a value outside its table.
template <class Choice>
std::string textOf(const std::map<Choice, std::string>& texts, Choice value)
{
    const auto found = texts.find(value);
    return found != texts.end() ? found->second : std::string();
}

/// The guild's master among its members, with a hunter record; null when there is none.
const Model::Dto::HunterLiteDto* masterOf(const Model::Dto::GuildDto& guild);

/// Runs `action` for a touch that begins and ends inside the node's own rectangle, and keeps that touch from what lies
/// behind. It hears touches also while the node is hidden.
void onTapInside(engine::Node* node, std::function<void()> action);

/// A master row's amount as the player reads it: 10000, not 10000.000000.
std::string numberText(double value);

} // namespace QVN::Guild
