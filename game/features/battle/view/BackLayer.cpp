/*
 * Builds the battle's background from the four pictures of a named set, and shakes it. One picture
 * is laid out as ground running into the distance, and the other three stand upright behind one
 * another. Changing the set throws away the old sprites and textures before the new ones are made.
 * Shakes run on the layer itself, so ground and backdrops move as one.
 */
#include "game/features/battle/view/BackLayer.h"

#include "game/features/battle/view/Shakes.h"
#include "game/render/MeshSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Easing.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"

using namespace engine;
using zadurodi::ShakeAction;

namespace QVN {
namespace {

constexpr int PresetTag = 0;
constexpr int PictureCount = 4;
constexpr int GroundPicture = 1, GroundOrder = 3;
/// Enough rows for the picture to follow the perspective.
constexpr int GroundRows = 1024;

struct Backdrop {
    int picture;
    float anchorY, scale, z;
    int order;
};
// The deeper a picture stands, the lower its order, so that nearer ones cover it: picture 3 at
// -2000 has order 1, picture 4 at -1600 has 2, picture 2 at -1173.5 has 3.
constexpr Backdrop Backdrops[] = {
    {2, 0, 1.20917f, -1173.5f, 3},
    {4, 0, 1.97333f, -1600, 2},
    {3, 0.075f, 1.97333f, -2000, 1},
};

IntervalAction* jolt(float reach)
{
    std::vector<IntervalAction*> moves;
    // The places are absolute, one frame each. A reach of 6 goes to (0, 6), (0, -6), (6, 0), (-6,
    // 0) and back to (0, 0). Without the last step the layer would stay off centre, and a layer
    // resting anywhere but at the origin would be moved there.
    for (const Vec2 place : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0), Vec2(0, 0)})
        moves.push_back(act::moveTo(director().getFrameInterval(), place * reach));
    return act::sequence(moves);
}

IntervalAction* rumble()
{
    auto* swell = ShakeAction::create(0.4f, 5, 10);
    swell->setEaseType(zadurodi::ShakeActionEaseType::Growing);
    // The two parts, 0.4 and 0.6, together last as long as the plain shakes, which are given 1.
    return act::sequence({act::ease(swell, easing::bounceIn), ShakeAction::create(0.6f, 7, 14)});
}

IntervalAction* actionOf(BackShake preset)
{
    switch (preset) {
    case BackShake::Faint: return ShakeAction::create(1, 2);
    case BackShake::Light: return ShakeAction::create(1, 4);
    case BackShake::Heavy: return ShakeAction::create(1, 16);
    case BackShake::Vertical: return ShakeAction::create(1, 0, 16);
    case BackShake::Horizontal: return ShakeAction::create(1, 16, 0);
    case BackShake::Rumble: return rumble();
    case BackShake::SmallJolt: return jolt(6);
    case BackShake::MediumJolt: return jolt(18);
    case BackShake::LargeJolt: return jolt(36);
    }
    // Reached only by a value that is none of the presets. The empty delay still gives the caller
    // an action to run.
    return act::delay(0);
}

std::string pathOf(const std::string& name, int picture)
{
    return "bgs/" + name + "/bg" + std::to_string(picture) + ".png";
}

} // namespace

// Takes its paths from pathOf, as the sprites do, so what is listed here is what gets drawn:
// "p_1_1" gives bgs/p_1_1/bg1.png up to bg4.png. An empty name gives the default set.
std::vector<std::string> BackLayer::picturesOf(const std::string& name)
{
    std::vector<std::string> pictures;
    for (int picture = 1; picture <= PictureCount; ++picture)
        pictures.push_back(pathOf(name.empty() ? DefaultSet : name, picture));
    return pictures;
}

void BackLayer::setBGString(const std::string& name)
{
    // Once a set stands, an empty name keeps it: after "p_1_1", a wave without a name still shows
    // "p_1_1". Asking for the same set again does not rebuild it either.
    if (_isBuilt && (name.empty() || name == _bgName))
        return;
    // A wave without a background of its own has had the default set downloaded.
    showSet(name.empty() ? _bgName : name);
}

void BackLayer::showSet(const std::string& name)
{
    // Has to come before the new name is stored, because the old name is needed to find the
    // textures to drop. The sprites that use them go first.
    if (_isBuilt) {
        removeAllChildren();
        for (int picture = 1; picture <= PictureCount; ++picture)
            textures().remove(pathOf(_bgName, picture));
    }
    _bgName = name;
    _layGround();
    _standBackdrops();
    // Still for most frames, and in software the ground's many rows cost as much as the rest of a battle.
    setCachesDrawing(true);
    _isBuilt = true;
}

void BackLayer::_layGround()
{
    auto* ground = Helper::MeshSprite::create(pathOf(_bgName, GroundPicture), 1, GroundRows);
    // Without its picture the ground is left out, and the backdrops are still put up.
    if (!ground)
        return;
    const Size window = director().getWinSize();
    // This camera is never added to the scene. It only lends its view matrix, whose inverse takes
    // the corners from the resting camera's space into the world's.
    Camera* camera = Camera::createPerspective(RestingCamera::FieldOfView, window.width / window.height, 1, 100000);
    camera->setPosition3D(RestingCamera::Eye);
    camera->lookAt(Vec3(0));
    ground->setPositionByScreenQuad({-600, -1280, -1000}, {600, -1280, -1000}, {-600, 268, -40000}, {600, 268, -40000},
                                    glm::inverse(camera->getViewMatrix()));
    ground->setCameraMask(getCameraMask());
    addChild(ground, GroundOrder);
}

void BackLayer::_standBackdrops()
{
    for (const Backdrop& backdrop : Backdrops) {
        Sprite* sprite = Sprite::create(pathOf(_bgName, backdrop.picture));
        sprite->setAnchorPoint({0.5f, backdrop.anchorY});
        sprite->setScale(backdrop.scale);
        sprite->setPosition3D({0, 0, backdrop.z});
        // The mask is copied from the layer as the sprite is made, so the layer should have its
        // own before a set is shown.
        sprite->setCameraMask(getCameraMask());
        addChild(sprite, backdrop.order);
    }
}

void BackLayer::shake(BackShake preset)
{
    // Ends a preset that is still running, so that two of them do not pull the layer about at
    // once.
    stopActionsByTag(PresetTag);
    runAction(act::tagged(PresetTag, actionOf(preset)));
}

void BackLayer::shake(int type, float strength, float duration)
{
    stopShake(this);
    startShake(this, type, strength, duration);
}

} // namespace QVN
