// Flat things in the battle's 3D space. Both nodes take their rotation as radians.
#pragma once

#include "platform/engine/scene/Node.h"

namespace QVN::Helper {

/// A node whose place follows from the camera that draws it, and is worked out anew in each visit.
class CameraBoundNode : public engine::Node {
public:
    const engine::Mat4& getNodeToParentTransform() const override { return _nodeToParent; }
    /// Where a point of the content was in the window when the node was last drawn.
    engine::Vec2 convertPosLocalToScreen(engine::Vec2 position) const;

protected:
    /// Takes the place in the camera's space that the subclass has chosen.
    void placeInView(const engine::Mat4& inView, const engine::Mat4& view, const engine::Mat4& projection,
                     const engine::Mat4& parentTransform);

private:
    engine::Mat4 _nodeToParent{1}, _modelViewProjection{1};
};

/// Drawn one unit a pixel at the point of the window where the camera sees the node's own position.
class AnchorNode : public CameraBoundNode {
public:
    static AnchorNode* create() { return engine::make<AnchorNode>(); }
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform) override;
};

/// Keeps its parent's origin and scale but always faces the camera. A camera that skips it skips its children too.
class CameraGazer : public CameraBoundNode {
public:
    static CameraGazer* create() { return engine::make<CameraGazer>(); }
    void visit(engine::Renderer& renderer, const engine::Mat4& parentTransform) override;
};

} // namespace QVN::Helper
