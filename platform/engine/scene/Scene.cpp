/*
 * Sizes a scene to the window and draws its whole tree once for each visible camera, in the order
 * `getCameras` gives.
 */
#include "platform/engine/scene/Scene.h"

#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"

#include <algorithm>

namespace engine {

Scene::Scene() : _defaultCamera(Camera::createOrthographic(director().getWinSize(), -FlatDepth, FlatDepth))
{
    setContentSize(director().getWinSize());
}

Camera* Scene::getDefaultCamera() const
{
    return _defaultCamera;
}

std::vector<Camera*> Scene::getCameras() const
{
    auto cameras = _cameras;
    // Sorts a copy, so `_cameras` keeps its own order and equal depths stay in it.
    std::ranges::stable_sort(cameras, {}, &Camera::getDepth);
    cameras.push_back(_defaultCamera);
    return cameras;
}

void Scene::render(Renderer& renderer)
{
    const auto cameras = getCameras();
    // The references keep each camera alive until the loop ends, even if a visit removes it.
    for (Camera* camera : std::vector<Ref<Camera>>(cameras.begin(), cameras.end()))
        if (camera->isVisible())
            renderer.renderPass(camera, camera->getCameraFlag(), camera->getViewProjectionMatrix(),
                                [&] { visit(renderer, Mat4(1)); });
}

} // namespace engine
