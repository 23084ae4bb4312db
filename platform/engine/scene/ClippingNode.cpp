/*
 * Masks the drawing of its children with a stencil node that is not among them, so this class
 * itself hands the stencil its enter, exit, clean-up, camera mask and transform. The checks of
 * isRunning and getParent leave a stencil with a parent elsewhere to that parent's care.
 */
#include "platform/engine/scene/ClippingNode.h"

#include "platform/engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(Node* stencil)
{
    // The Ref keeps the old stencil alive through its onExit. Setting the same parentless stencil
    // again on stage makes it exit and enter once more.
    const Ref<Node> old = std::exchange(_stencil, stencil);
    if (old && !old->getParent() && old->isRunning())
        old->onExit();
    if (stencil && isRunning() && !stencil->isRunning())
        stencil->onEnter();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil && !_stencil->isRunning())
        _stencil->onEnter();
}

void ClippingNode::onExit()
{
    Node::onExit();
    if (_stencil && !_stencil->getParent() && _stencil->isRunning())
        _stencil->onExit();
}

void ClippingNode::cleanup()
{
    Node::cleanup();
    if (_stencil)
        _stencil->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (!isVisible() || (!_stencil && !_inverted))
        return;
    const Mat4 transform = parentTransform * getNodeToParentTransform();
    if (!_stencil || !renderer.accepts(getCameraMask()))
        return visitContents(renderer, transform);
    // Copied at each visit, so the stencil follows later changes of this node's mask.
    _stencil->setCameraMask(getCameraMask());
    renderer.drawMasked([&] { _stencil->visit(renderer, transform); }, _alphaThreshold, _inverted,
                        [&] { visitContents(renderer, transform); });
}

} // namespace engine
