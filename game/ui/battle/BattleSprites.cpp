/*
 * Finds battle sprites by short name; create loads the sheet only when the wanted frame is not yet
 * among the sprite frames.
 */
#include "game/ui/battle/BattleSprites.h"

#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN {

void BattleSprites::loadSheet()
{
    engine::spriteFrames().addSheet(Sheet);
}

engine::Sprite* BattleSprites::create(const std::string& name)
{
    if (!engine::spriteFrames().contains(path(name)))
        loadSheet();
    return engine::Sprite::createWithFrame(path(name));
}

} // namespace QVN
