#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil draws. Without a stencil it shows nothing, or everything when inverted.
/// For an upright rectangle, `Renderer::pushScissor` is cheaper.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr);

    /// The stencil is placed like a child but is none.
    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil; }
    /// Only stencil pixels with more alpha than this count. At 1, the default, all of them do.
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Mat4& parentTransform) override;

private:
    Ref<Node> _stencil;
    float _alphaThreshold = 1;
    bool _inverted = false;
};

} // namespace engine
