/*
 * Fills the places that layouts keep for a hunter's figure, one animated and one still. Binding
 * removes the dummy and builds the node that holds the figure; the setters bind first if need be,
 * then pass the hunter's looks on.
 */
#include "game/ui/hunters/AvatarHolderViews.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "platform/engine/scene/ClippingNode.h"

namespace QVN::View {

using engine::Node;

namespace {

/// An avatar's origin is mid-body.
constexpr float FeetToOrigin = 170;

void removeDummy(Node* holder)
{
    if (Node* dummy = holder->getChildByName("_dummy"))
        dummy->removeFromParent();
}

} // namespace

void AvatarHolderView::bind()
{
    removeDummy(this);
    _avatarView = AvatarView::create();
    if (!_avatarView)
        return;
    addChild(_avatarView);
    _avatarView->play(IdleMotion);
    // The body's middle goes to y = 170, which brings the feet to 0, the holder's origin.
    _avatarView->setPosition(0, FeetToOrigin);
    // A colour set before binding reached only the holder, as there was no figure yet, so it is
    // handed on here.
    _avatarView->setColor(getColor());
}

AvatarView* AvatarHolderView::getAvatarView() const
{
    lazyInit();
    return _avatarView;
}

void AvatarHolderView::setAvatarParam(const AvatarViewParam& param)
{
    if (getAvatarView())
        _avatarView->setAvatarParam(param);
}

void AvatarHolderView::setPlayerAvatarParam()
{
    setAvatarParam(Model::HunterModel::getInstance()->GetHunter());
}

void AvatarHolderView::setAvatarAnimation(const std::string& motion)
{
    if (getAvatarView())
        _avatarView->play(motion);
}

void AvatarHolderView::setColor(engine::Color color)
{
    LayoutView::setColor(color);
    Maybe::setColor(_avatarView, color);
}

void AvatarThumbnailHolderView::bind()
{
    cascadeColorAndOpacity();
    removeDummy(this);
    // The Ref keeps the mask alive between leaving its parent and joining the clipping node.
    if (const engine::Ref<Node> mask = optionalChild("_mask")) {
        mask->removeFromParent();
        auto* clip = engine::ClippingNode::create(mask);
        clip->setAlphaThreshold(0);
        _content = clip;
    } else {
        _content = Node::create();
    }
    // Tint and fade have to pass through this node in between, or the thumbnail would not follow
    // the holder.
    _content->setCascadeColorEnabled(true);
    _content->setCascadeOpacityEnabled(true);
    addChild(_content);
}

void AvatarThumbnailHolderView::setAvatarParam(const Model::Dto::HunterLiteDto& hunter)
{
    _replaceThumbnail(AvatarThumbnailView::create(hunter));
}

void AvatarThumbnailHolderView::setAvatarParam(const Model::Dto::HunterDto& hunter)
{
    _replaceThumbnail(AvatarThumbnailView::create(hunter));
}

void AvatarThumbnailHolderView::setPlayerAvatarParam()
{
    setAvatarParam(Model::HunterModel::getInstance()->GetHunter());
}

void AvatarThumbnailHolderView::_replaceThumbnail(Node* thumbnail)
{
    // _content is null until bind has run.
    lazyInit();
    _content->removeAllChildren();
    if (thumbnail)
        _content->addChild(thumbnail);
}

} // namespace QVN::View
