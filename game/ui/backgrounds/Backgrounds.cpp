/*
 * Loads a background from its layout file and hangs it under the layer, where the plate named
 * common_bg_back_1 can later take another picture.
 */
#include "game/ui/backgrounds/Backgrounds.h"

#include "platform/engine/scene/Sprite.h"

namespace QVN::View::Common {

bool BgCommonBasicLayer::init()
{
    if (!BaseLayer::init())
        return false;
    _backgroundRoot = createLayout();
    addChild(_backgroundRoot);
    return true;
}

void BgCommonBasicLayer::changBgImage(const std::string& image)
{
    if (auto* plate = childOf<engine::Sprite>(_backgroundRoot, "common_bg_back_1"))
        plate->setImage(image);
}

} // namespace QVN::View::Common
