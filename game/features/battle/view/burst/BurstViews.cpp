/*
 * Fills and animates the small views of a burst: the name frames, the join banner, a hunter's
 * portrait and its background. Methods that use nodes cached by bind() go through lazyInit()
 * first, directly or by way of takeAvatarNode(). CutinView passes its type on to CutinBGView,
 * whose updateView() picks the one node to show. CutinView::bind() also rebuilds part of the
 * layout, putting avatar and sparks under clipping nodes.
 */
#include "game/features/battle/view/burst/BurstViews.h"

#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/scene/ClippingNode.h"
#include "platform/engine/scene/ParticleSystem.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

using namespace engine;

// The frame is looked up only when there is one, so a name built from an empty element or from
// level 0 is never requested.
void showFrame(Sprite* sprite, bool hasFrame, const std::string& name)
{
    sprite->setVisible(hasFrame);
    if (hasFrame)
        sprite->setFrame(BattleSprites::path(name + ".png"));
}

void showSkill(Node* view, Attribution attribution, const std::string& name)
{
    const std::string element = AttributionUtil::getString(attribution);
    showFrame(childOf<Sprite>(view, "icon_element"), !element.empty(), "icon_attribute_" + element + "_30px");
    childOf<Text>(view, "skill_name")->setString(name);
}

// The clipper takes the stencil before the stencil leaves its parent, since the parent may hold
// the last reference. The caller must add the returned clipper to the tree.
ClippingNode* clipperOf(Node* stencil)
{
    ClippingNode* clipper = ClippingNode::create(stencil);
    stencil->removeFromParent();
    clipper->setAlphaThreshold(0);
    clipper->setCascadeOpacityEnabled(true);
    return clipper;
}

} // namespace

void VezuChanceView::await()
{
    lazyInit();
    playOnly("default");
    _thunder->stop();
}

void VezuChanceView::playIn(const std::function<void()>& done)
{
    lazyInit();
    // The thunder starts when the clip has ended, after `done`.
    playOnly("in", [this, done] {
        Maybe::call(done);
        _thunder->play();
    });
}

void BurstFrameView::updateView(const Param& param)
{
    showSkill(this, param.attribution, param.skillName);
}

void VezuBurstFrameView::updateView(const Param& param)
{
    showSkill(this, param.attribution, param.skillName);
    showFrame(child<Sprite>("level"), param.level > 0, "coopburst_level" + std::to_string(param.level));
}

void CutinBGView::bind()
{
    // The order must be that of `Attribution`, whose value updateView() uses as an index, with the
    // neutral one last.
    constexpr std::array names{"fire", "wind", "earth", "water", "light", "dark", "hagane", "dragon", "normal"};
    for (size_t index = 0; index < names.size(); ++index) {
        _normal[index] = childOf(child("normal"), names[index]);
        _mirrored[index] = childOf(child("mirror"), names[index]);
    }
    updateView();
}

void CutinBGView::updateView()
{
    lazyInit();
    const size_t neutral = _normal.size() - 1;
    // With nine names neutral is 8: an enabled value of 3 shows "water", while 12, or a negative
    // value turned into a huge size_t, falls back to 8.
    const size_t shown = enableType ? std::min(static_cast<size_t>(attribution), neutral) : neutral;
    for (size_t index = 0; index < _normal.size(); ++index) {
        Maybe::setVisible(_normal[index], !mirror && index == shown);
        Maybe::setVisible(_mirrored[index], mirror && index == shown);
    }
}

void CutinView::bind()
{
    _background = child<CutinBGView>("content/bg/base");
    _avatarParent = child("content/avatarHolder/clip/inner");

    // A layout cannot clip to a shape, so "clip" only stands in for the node that does.
    Node* standIn = child("content/avatarHolder/clip");
    ClippingNode* avatarClipper = clipperOf(child("content/mask/maskholder_avatar"));
    avatarClipper->setTag(standIn->getTag());
    avatarClipper->setName(standIn->getName());
    // Iterates over a copy, because moveChild() changes the list of children.
    for (Node* node : std::vector(standIn->getChildren()))
        moveChild(node, avatarClipper, 0);
    standIn->removeFromParent();
    child("content/avatarHolder")->addChild(avatarClipper);

    Node* emitter = child("content/emitterHolder/emitter");
    ParticleSystem* sparks = ParticleSystem::create("common/particle/particle_texture.plist");
    sparks->setScaleX(-1);
    sparks->setPositionType(ParticleSystem::PositionType::Grouped);
    emitter->addChild(sparks);
    ClippingNode* sparkClipper = clipperOf(child("content/mask/maskholder_particle"));
    moveChild(emitter, sparkClipper, 0);
    child("content/emitterHolder")->addChild(sparkClipper);
}

void CutinView::addAvatarNode(Node* avatar)
{
    // Detaches the former avatar and also binds the layout, without which _avatarParent would be
    // null.
    takeAvatarNode();
    _avatarNode.reset(avatar);
    if (avatar)
        moveChild(avatar, _avatarParent, 0);
}

Node* CutinView::takeAvatarNode()
{
    lazyInit();
    Node* avatar = _avatarNode.get();
    if (!avatar)
        return nullptr;
    // Keeps the avatar alive when its parent and then _avatarNode let go of it.
    avatar->retain();
    avatar->autorelease();
    avatar->removeFromParent();
    _avatarNode.reset();
    return avatar;
}

void CutinView::setType(Attribution attribution)
{
    lazyInit();
    _background->attribution = attribution;
    _background->updateView();
}

void CutinView::setEnableType(bool enable)
{
    lazyInit();
    _background->enableType = enable;
    _background->updateView();
}

} // namespace QVN::View
