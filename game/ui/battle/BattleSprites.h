// The one sprite sheet of the quest and duel battles. Its frames are named after its folder.
#pragma once

#include <string>

namespace engine {
class Sprite;
}

namespace QVN::BattleSprites {

inline constexpr const char* Folder = "images/QuestBattle/battle_sprite/";
inline constexpr const char* Sheet = "images/QuestBattle/battle_sprite/battle_sprite_sheet.plist";

/// Loading it again is harmless.
void loadSheet();
/// The full name of a frame such as "button_attack.png", or of a font such as "damage_red".
inline std::string path(const std::string& name)
{
    return Folder + name;
}
/// A sprite of the frame `path(name)`.
engine::Sprite* create(const std::string& name);

} // namespace QVN::BattleSprites
