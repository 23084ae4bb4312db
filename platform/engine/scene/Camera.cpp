/*
 * Keeps a projection and a turn of its own on top of the node's placement, and lists itself with
 * its scene while on stage. The view is the inverse of the node's world transform, so moving a
 * parent moves the view too.
 */
#include "platform/engine/scene/Camera.h"

#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera* Camera::createPerspective(float fieldOfViewDegrees, float aspect, float near, float far)
{
    auto* camera = make<Camera>();
    camera->setPerspective(fieldOfViewDegrees, aspect, near, far);
    return camera;
}

Camera* Camera::createOrthographic(Size size, float near, float far)
{
    auto* camera = make<Camera>();
    camera->setOrthographic(size, near, far);
    return camera;
}

void Camera::setPerspective(float fieldOfViewDegrees, float aspect, float near, float far)
{
    _projection = glm::perspective(glm::radians(fieldOfViewDegrees), aspect, near, far);
}

void Camera::setOrthographic(Size size, float near, float far)
{
    _projection = glm::ortho(0.f, size.width, 0.f, size.height, near, far);
}

void Camera::lookAt(Vec3 target, Vec3 up)
{
    const Vec3 direction = target - getPosition3D();
    // The cross product is zero when the target is the camera's own position or lies straight
    // along `up`. No turn follows from either, and lookAt would yield NaNs, so the old one stays.
    if (glm::cross(direction, up) == Vec3(0))
        return;
    // lookAt gives the turn from the world to the camera. For a pure rotation the transpose is the
    // inverse, which is the camera's own turn.
    _orientation = glm::transpose(glm::lookAt(Vec3(0), direction, up));
    _transformDirty = true;
}

Mat4 Camera::getViewMatrix() const
{
    return glm::inverse(getNodeToWorldTransform());
}

Vec2 Camera::project(Vec3 world) const
{
    const Vec4 clip = getViewProjectionMatrix() * Vec4(world, 1);
    // Clip coordinates run from -1 to 1: in a window 640 wide, 0.5 becomes 1.5 * 320 = 480. This
    // holds for points in front of the camera.
    return (Vec2(clip) / clip.w + 1.f) * director().getWinSize().center();
}

const Mat4& Camera::getNodeToParentTransform() const
{
    if (_transformDirty)
        _transform = Node::getNodeToParentTransform() * _orientation;
    return _transform;
}

void Camera::onEnter()
{
    Node::onEnter();
    // Remembered so that onExit leaves the same list that was joined here.
    if ((_scene = getScene()))
        _scene->_cameras.push_back(this);
}

void Camera::onExit()
{
    if (Scene* scene = std::exchange(_scene, nullptr))
        std::erase(scene->_cameras, this);
    Node::onExit();
}

} // namespace engine
