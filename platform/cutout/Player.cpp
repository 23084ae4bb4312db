/*
 * Plays motions on a set of part sprites. update turns time into frames, runs the callbacks of the
 * frames it passes in order, and then calls pose, which samples the rig at the current frame and
 * hands each sprite its share; visit draws them. _motion points into _data, and _rig names an
 * entry of _partsByRig, so both are let go before the data. A callback may stop, seek or start
 * another motion: each of these raises _playback, and the frame loop gives up when that number has
 * changed.
 */
#include "platform/cutout/Player.h"

#include "platform/cutout/PlayerManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Planar.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"

#include <algorithm>
#include <typeinfo>

namespace ss {
namespace {

/// Keeps a sum of frame times from falling just short of a whole frame.
constexpr float FrameTolerance = 1e-3f;
/// Bounds the work of one update, whatever time it is given.
constexpr float MostFramesPerUpdate = 10000;
constexpr int DefaultFramesPerSecond = 30;

engine::BlendFunc blendFuncOf(cutout::Blend blend)
{
    switch (blend) {
    case cutout::Blend::Normal: break;
    case cutout::Blend::Additive: return engine::BlendFunc::Additive;
    case cutout::Blend::Multiply: return engine::BlendFunc::Multiply;
    case cutout::Blend::Screen: return engine::BlendFunc::Screen;
    }
    return engine::BlendFunc::Premultiplied;
}

float snapped(float frame)
{
    const float whole = std::round(frame);
    // 2.9996 becomes 3, while 2.99 stays as it is.
    return std::abs(frame - whole) < FrameTolerance ? whole : frame;
}

UserData userDataOf(const cutout::UserDataKey& key)
{
    // The flags tell a missing value from a real 0 or an empty text.
    const int flags = (key.integer ? UserData::FLAG_INTEGER : 0) | (key.text ? UserData::FLAG_STRING : 0);
    return {key.frame, flags, key.integer.value_or(0), key.text.value_or("")};
}

} // namespace

bool Player::init(ResourceManager* resourceManager)
{
    _resourceManager = resourceManager;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return resourceManager != nullptr;
}

void Player::setData(const std::string& dataKey)
{
    const auto data = _resourceManager->findData(dataKey);
    // Setting the same data again leaves its motion running.
    if (data && data == _data)
        return;
    releaseData();
    _data = data;
    if (!_data)
        return engine::reportMiss("motion data", dataKey);
    selectRig(0);
    pose();
}

void Player::releaseData()
{
    // Comes first, because it looks up the current rig in _partsByRig to hide it, and because
    // _motion must not outlive the data.
    releaseAnime();
    for (const auto& [rig, parts] : _partsByRig)
        for (const PartNodes& part : parts)
            part.sprite->removeFromParent();
    _partsByRig.clear();
    _data.reset();
}

void Player::replaceTexture(const std::string& dataKey, const std::string& cellMapName, engine::Texture* texture,
                            float textureScale)
{
    // Remembered only if the manager accepted the change.
    if (_resourceManager->changeTexture(dataKey, cellMapName, texture, textureScale))
        _replacements[dataKey + '/' + cellMapName] = texture;
}

void Player::getUsedTexture(std::vector<engine::Texture*>& textures) const
{
    textures.clear();
    if (!_data)
        return;
    for (const ResourceSet::Picture& picture : _data->pictures)
        if (picture.shown && std::ranges::find(textures, picture.shown) == textures.end())
            textures.push_back(picture.shown);
}

bool Player::isAnimePackExist(const std::string& animation) const
{
    return _data && _data->findMotion(animation);
}

void Player::play(const std::string& animation, int loops, int startFrame)
{
    playIfAble(animation, loops, startFrame);
}

bool Player::playIfAble(const std::string& animation, int loops, int startFrame)
{
    const cutout::Motion* motion = _data ? _data->findMotion(animation) : nullptr;
    // A miss leaves the current motion playing.
    if (!motion) {
        engine::reportMiss("motion", animation);
        return false;
    }
    _motion = motion;
    // 0 or less loops endlessly: update compares after counting up from 0, so _loopsDone never
    // equals 0 there.
    _loops = std::max(loops, 0);
    _loopsDone = 0;
    _playing = true;
    _paused = false;
    selectRig(motion->rig);
    seek(startFrame);
    return true;
}

void Player::stop()
{
    _playing = false;
    // Tells a running update that a callback has stopped the player.
    ++_playback;
}

void Player::releaseAnime()
{
    stop();
    _motion = nullptr;
    _frame = 0;
    selectRig(NoRig);
}

const std::string& Player::getPlayAnimeName() const
{
    static const std::string none;
    return _motion ? _motion->name : none;
}

void Player::setFrameNo(int frame)
{
    if (_motion)
        seek(frame);
}

int Player::getMaxFrame() const
{
    return _motion ? _motion->frameCount : 0;
}

int Player::getAnimeFPS() const
{
    return _motion ? _motion->framesPerSecond : DefaultFramesPerSecond;
}

void Player::seek(int frame)
{
    // The frame itself is still to run: its callbacks come with the next update, not from here.
    _nextFrameToRun = std::clamp(frame, 0, _motion->frameCount - 1);
    _frame = float(_nextFrameToRun);
    ++_playback;
    pose();
}

void Player::update(float seconds)
{
    if (!_playing || _paused)
        return;
    // A callback may drop the last other reference to the player.
    const engine::Ref<Player> alive = this;
    // Without skipping, a long gap moves the motion on by one frame interval at most.
    if (!_skipsFrames)
        seconds = std::min(seconds, engine::director().getFrameInterval());

    const int frameCount = _motion->frameCount;
    // The lower bound keeps a motion from running backwards, even with a negative _step.
    float target = snapped(_frame + std::clamp(seconds * _step * getAnimeFPS(), 0.f, MostFramesPerUpdate));
    // With 10 frames, all of them run, _frame at 9.5 and one frame to advance, target is 10.5.
    // Nothing is left to run before the end, so the loop is counted, target becomes 0.5, frame 0
    // runs, and the pose is taken at 0.5.
    while (runFramesUpTo(std::min(int(target), frameCount - 1))) {
        if (target < frameCount) {
            _frame = target;
            return pose();
        }
        if (++_loopsDone == _loops)
            return finish();
        target -= frameCount;
        _nextFrameToRun = 0;
    }
}

/// False when a callback has paused or redirected the player.
bool Player::runFramesUpTo(int lastFrame)
{
    const unsigned playback = _playback;
    while (_nextFrameToRun <= lastFrame) {
        _frame = float(_nextFrameToRun);
        // The number goes up before the callbacks run, so a seek from one of them is not
        // overwritten.
        runFrame(_nextFrameToRun++);
        if (_playback != playback || _paused) {
            // Shows the frame the callback left the player at; the rest of the elapsed time is
            // dropped.
            pose();
            return false;
        }
    }
    return true;
}

void Player::runFrame(int frame)
{
    // Copied first, because a callback may change the lists or drop the data.
    std::vector<std::function<void()>> due;
    for (const cutout::UserDataKey& key : _motion->userData)
        if (key.frame == frame && _onUserData)
            due.push_back([this, callback = _onUserData, data = userDataOf(key)] { callback(this, &data); });
    for (const FrameAction& action : _frameActions)
        if (action.frame == frame && action.motionName == _motion->name && action.action)
            due.push_back([frame, run = action.action] { run(frame); });

    // A stop, a seek or a new motion drops the calls still due. A pause does not, because this
    // frame will not run again on resuming.
    const unsigned playback = _playback;
    for (const auto& call : due)
        if (_playback == playback)
            call();
}

void Player::finish()
{
    _playing = false;
    _frame = float(_motion->frameCount - 1);
    pose();
    // Comes last and from a copy, because the callback may replace itself, play another motion or
    // release the data.
    if (const PlayEndCallback callback = _onPlayEnd)
        callback(this);
}

void Player::addFrameAction(int frame, const std::function<void(int)>& action, const std::string& motionName, int tag)
{
    _frameActions.push_back({frame, action, motionName, tag});
}

void Player::removeFrameActions(int tag)
{
    // Calls already gathered for the frame being run still happen.
    std::erase_if(_frameActions, [tag](const FrameAction& action) { return action.tag == tag; });
}

int Player::indexOfPart(const std::string& name) const
{
    if (_rig == NoRig)
        return NoPart;
    const std::vector<cutout::Part>& parts = _data->file->rigs[_rig].parts;
    const auto found = std::ranges::find(parts, name, &cutout::Part::name);
    return found == parts.end() ? NoPart : int(found - parts.begin());
}

CustomSprite* Player::getSpriteData(int partIndex) const
{
    if (_rig == NoRig)
        return nullptr;
    const std::vector<PartNodes>& parts = _partsByRig.at(_rig);
    // A negative index turns into a huge size_t and gives null too.
    return size_t(partIndex) < parts.size() ? parts[partIndex].sprite.get() : nullptr;
}

// Kept by name, so it holds in whichever rig has such a part. The motion's own visibility still
// applies: a part shows only if both allow it.
void Player::setPartVisible(const std::string& name, bool visible)
{
    if (visible)
        _hiddenParts.erase(name);
    else
        _hiddenParts.insert(name);
    pose();
}

/// The parts of the other rigs stay, hidden, so that what the game has hung on them is there when they return.
void Player::selectRig(int rig)
{
    if (rig == _rig)
        return;
    if (_rig != NoRig)
        for (const PartNodes& part : _partsByRig.at(_rig))
            part.sprite->setVisible(false);
    _rig = rig;
    // Built on first use. The parts get their visibility from the pose that has to follow.
    if (rig != NoRig && !_partsByRig.contains(rig))
        _partsByRig.emplace(rig, buildParts(rig));
}

std::vector<Player::PartNodes> Player::buildParts(int rig)
{
    std::vector<PartNodes> parts;
    for (const cutout::Part& part : _data->file->rigs[rig].parts) {
        PartNodes& nodes = parts.emplace_back(PartNodes{createCustomSprite(), nullptr});
        nodes.sprite->setName(part.name);
        nodes.sprite->setBlendFunc(blendFuncOf(part.blend));
        if (part.nestedMotion != cutout::None) {
            nodes.nested = createSSPlayer(_resourceManager);
            // Set directly, since setData would select rig 0; poseNested selects the rig of the
            // nested motion.
            nodes.nested->_data = _data;
            nodes.sprite->addChild(nodes.nested);
        }
        nodes.sprite->setCameraMask(getCameraMask());
        addChild(nodes.sprite);
    }
    return parts;
}

void Player::pose()
{
    if (_rig == NoRig)
        return;
    const cutout::Rig& rig = _data->file->rigs[_rig];
    const std::vector<PartNodes>& parts = _partsByRig.at(_rig);
    // One buffer shared by the players, so its content holds only until another one poses.
    std::vector<cutout::PartPose>& poses = SS5Manager::getInstance()->getPoseBuffer();
    cutout::samplePose(rig, _motion, _frame, poses);
    _posedRevision = _data->revision;

    const int count = int(parts.size());
    for (int index = 0; index < count; ++index) {
        CustomSprite& sprite = *parts[index].sprite;
        sprite.setPose(poses[index], *_data);
        sprite.setVisible(poses[index].visible && !_hiddenParts.contains(rig.parts[index].name));
        // The place stays below count, so it settles ties and never outweighs the order: with 5
        // parts, order 1 at place 2 gives 7, and order 2 at place 0 gives 10.
        sprite.setLocalZOrder(poses[index].order * count + index);
    }
    // Afterwards, because they use the same buffer.
    for (int index = 0; index < count; ++index)
        if (Player* nested = parts[index].nested)
            nested->poseNested(_data->file->motions[rig.parts[index].nestedMotion], _frame / getAnimeFPS());
}

// Follows the parent's time without running frames, so no user data or frame actions are reported
// from here.
void Player::poseNested(const cutout::Motion& motion, float seconds)
{
    _motion = &motion;
    // The parent's frame 45 at 30 a second is 1.5 s, which is frame 30 at 20 a second and wraps to
    // 6 in a motion of 24 frames. Snapping comes before wrapping, so that 23.9999 gives 0 and not
    // the end of the loop.
    _frame = std::fmod(snapped(seconds * motion.framesPerSecond), float(motion.frameCount));
    selectRig(motion.rig);
    pose();
}

const engine::Mat4& Player::getNodeToParentTransform() const
{
    if (!isFlippedX() && !isFlippedY())
        return Sprite::getNodeToParentTransform();
    const engine::Vec2 mirror(isFlippedX() ? -1 : 1, isFlippedY() ? -1 : 1);
    // Multiplied on the right, so the mirroring happens first, about the player's own origin. The
    // result is a member because a reference to it is returned.
    _mirroredTransform = Sprite::getNodeToParentTransform() * engine::planarTransform({0, 0}, 0, mirror);
    return _mirroredTransform;
}

void Player::visit(engine::Renderer& renderer, const engine::Mat4& parentTransform)
{
    // A pose takes its pictures from _data, so a new revision calls for a new pose before drawing.
    // A hidden player puts this off until it is shown.
    if (isVisible() && _data && _posedRevision != _data->revision)
        pose();
    if (!isVisible() || cachesDrawing() || !renderer.isPainting())
        return Sprite::visit(renderer, parentTransform);
    // Parts that are one picture each go to the renderer together, which may paint large ones in one pass.
    const engine::Mat4 transform = parentTransform * getNodeToParentTransform();
    std::vector<engine::Renderer::Layer> layers;
    // Called before anything else draws, so that the gathered parts stay behind what follows them.
    const auto paintLayers = [&] {
        renderer.drawLayers(layers);
        layers.clear();
    };
    inDrawingOrder(
        [&](engine::Node* child) {
            // A kind of part that draws in a way of its own is left to do so.
            auto* part = typeid(*child) == typeid(CustomSprite) ? static_cast<CustomSprite*>(child) : nullptr;
            if (!part || !part->getChildren().empty() || !part->getInternalChildren().empty() ||
                part->cachesDrawing() || part->getSliceInsets() != engine::Insets{}) {
                paintLayers();
                return child->visit(renderer, transform);
            }
            // These parts do not go through visit, so their visibility and camera mask are checked
            // here.
            if (!part->isVisible() || !renderer.accepts(part->getCameraMask()))
                return;
            if (std::optional<engine::Renderer::Layer> layer =
                    part->getLayer(transform * part->getNodeToParentTransform()))
                layers.push_back(std::move(*layer));
        },
        [&] {
            paintLayers();
            if (renderer.accepts(getCameraMask()))
                draw(renderer, transform);
        });
    // Paints the parts gathered since the last call.
    paintLayers();
}

} // namespace ss
