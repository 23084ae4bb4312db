#pragma once

#include "platform/engine/scene/Node.h"

namespace engine {

class Camera;

/// The root of what the director shows. Its default camera is not one of its children.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();

    Camera* getDefaultCamera() const;
    /// In order of drawing: by depth, then as they entered, the default camera last.
    std::vector<Camera*> getCameras() const;
    /// One pass for each visible camera.
    void render(Renderer& renderer);

private:
    friend class Camera;

    Ref<Camera> _defaultCamera;
    std::vector<Camera*> _cameras;
};

} // namespace engine
