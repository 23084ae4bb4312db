#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

/// Draws the nodes of its scene whose mask holds its flag, in painter's order. It looks along its own -z.
class Camera : public Node {
public:
    static constexpr uint16_t DefaultFlag = 1;

    static Camera* createPerspective(float fieldOfViewDegrees, float aspect, float near, float far);
    /// Shows the rectangle from the camera's position to that position plus `size`.
    static Camera* createOrthographic(Size size, float near, float far);

    void setPerspective(float fieldOfViewDegrees, float aspect, float near, float far);
    void setOrthographic(Size size, float near, float far);
    bool isPerspective() const { return _projection[2][3] != 0; }
    /// Turns the camera, from where it now stands, to a point of its parent's space.
    void lookAt(Vec3 target, Vec3 up = {0, 1, 0});

    void setCameraFlag(uint16_t flag) { _flag = flag; }
    uint16_t getCameraFlag() const { return _flag; }
    void setDepth(int depth) { _depth = depth; }
    int getDepth() const { return _depth; }

    const Mat4& getProjectionMatrix() const { return _projection; }
    Mat4 getViewMatrix() const;
    Mat4 getViewProjectionMatrix() const { return _projection * getViewMatrix(); }
    /// A world point in window coordinates.
    Vec2 project(Vec3 world) const;

    const Mat4& getNodeToParentTransform() const override;
    void onEnter() override;
    void onExit() override;

private:
    Mat4 _projection{1}, _orientation{1};
    uint16_t _flag = DefaultFlag;
    int _depth = 0;
    Scene* _scene = nullptr;
};

} // namespace engine
