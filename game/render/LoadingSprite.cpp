/*
 * Requests the picture and shows it in a child sprite once its texture arrives, while the angle
 * comes from the director's frame count, so spinners updated in the same frame turn in step.
 */
#include "game/render/LoadingSprite.h"

#include "game/base/Weakly.h"
#include "game/model/assets/AssetHelper.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"

namespace QVN::View {
namespace {

constexpr unsigned FramesPerTurn = 90;

} // namespace

bool LoadingSprite::init()
{
    _sprite = engine::Sprite::create();
    _sprite->setVisible(false);
    addChild(_sprite);

    const auto show = weakly(this, [this](engine::Texture* texture) {
        _sprite->setImage(texture);
        _sprite->setVisible(texture != nullptr);
    });
    Model::Assets::AssetHelper::checkFile(
        Picture, [show](const std::string& localPath) { engine::textures().loadAsync(localPath, show); });
    return true;
}

void LoadingSprite::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void LoadingSprite::update(float)
{
    // The remainder is taken before the conversion to float, which keeps the number small: frame
    // 45 gives -180 degrees, and frame 90 starts again at 0.
    _sprite->setRotation(float(engine::director().getTotalFrames() % FramesPerTurn) * -360 / FramesPerTurn);
}

} // namespace QVN::View
