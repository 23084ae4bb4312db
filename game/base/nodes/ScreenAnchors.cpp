/*
 * Places flat content by the camera that is drawing it. Each visit picks a place in the camera's
 * space and hands it to placeInView, which stores it relative to the parent, and Node::visit
 * follows with that result. The projected matrix is kept as well, for convertPosLocalToScreen.
 */
#include "game/base/nodes/ScreenAnchors.h"

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace QVN::Helper {
namespace {

Vec2 toWindow(const Vec4& clip)
{
    // In an 800 by 600 window, clip (1, -1) with w 2 becomes (0.5, -0.5) and lands at (600, 150).
    return (Vec2(clip) / clip.w + 1.f) * director().getWinSize().center();
}

Mat4 viewOf(const Renderer& renderer)
{
    return renderer.getCamera() ? renderer.getCamera()->getViewMatrix() : Mat4(1);
}

Mat4 projectionOf(const Renderer& renderer)
{
    // Without a camera the view is the identity, so the whole view-projection has to stand in
    // here.
    return renderer.getCamera() ? renderer.getCamera()->getProjectionMatrix() : renderer.getViewProjection();
}

/// The z in front of a perspective camera at which one unit covers one pixel.
float pixelDepth(const Mat4& projection)
{
    const Mat4 inverse = glm::inverse(projection);
    // This z makes corner come out with w 1, so it needs no division. inverse[2].w is 0 for a flat
    // projection, so only a perspective one may come here.
    const float z = (1 - (inverse[0].w + inverse[1].w + inverse[3].w)) / inverse[2].w;
    const Vec4 corner = inverse * Vec4(1, 1, z, 1);
    const Vec2 half = director().getWinSize().center();
    // With half (400, 300), a corner of (0.8, 0.6, -1) gives 500 times -1, a depth of -500.
    return std::sqrt((half.x / corner.x) * (half.y / corner.y)) * corner.z;
}

} // namespace

Vec2 CameraBoundNode::convertPosLocalToScreen(Vec2 position) const
{
    return toWindow(_modelViewProjection * Vec4(position, 0, 1));
}

void CameraBoundNode::placeInView(const Mat4& inView, const Mat4& view, const Mat4& projection,
                                  const Mat4& parentTransform)
{
    // A parent scaled to 0 has no inverse, so the matrices of the last visit stay.
    if (glm::determinant(parentTransform) == 0)
        return;
    const Mat4 own = glm::rotate(glm::scale(inView, {getScaleX(), getScaleY(), 1}), getRotation(), {0, 0, 1});
    // Undoes the parent and the view in advance: view * parentTransform * _nodeToParent gives own
    // back.
    _nodeToParent = glm::inverse(view * parentTransform) * own;
    _modelViewProjection = projection * own;
}

void AnchorNode::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (renderer.accepts(getCameraMask())) {
        const Mat4 view = viewOf(renderer), projection = projectionOf(renderer);
        Vec4 origin = view * parentTransform * Vec4(getPosition3D(), 1);
        // A flat camera shows one unit a pixel wherever the node stands.
        if (renderer.getCamera() && renderer.getCamera()->isPerspective())
            origin = Vec4(toWindow(projection * origin) - director().getWinSize().center(), pixelDepth(projection), 1);
        placeInView({Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0), origin}, view, projection, parentTransform);
    }
    Node::visit(renderer, parentTransform);
}

void CameraGazer::visit(Renderer& renderer, const Mat4& parentTransform)
{
    if (!renderer.accepts(getCameraMask()))
        return;
    const Mat4 view = viewOf(renderer);
    Mat4 facing = view * parentTransform;
    for (int axis = 0; axis < 3; ++axis) {
        // Only the length of each axis is kept, which drops the turning but not the scale.
        const float length = glm::length(Vec3(facing[axis]));
        facing[axis] = Vec4(0, 0, 0, facing[axis].w);
        facing[axis][axis] = length;
    }
    placeInView(facing, view, projectionOf(renderer), parentTransform);
    Node::visit(renderer, parentTransform);
}

} // namespace QVN::Helper
