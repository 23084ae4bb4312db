#pragma once

#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Scene.h"

#include <functional>

namespace support {

/// The real engine without a display, showing an empty scene. Locations are window coordinates, y up.
class Stage {
public:
    Stage();
    ~Stage();

    engine::Scene* scene() const;
    template <class T>
    T* add(T* node, engine::Vec2 position)
    {
        node->setPosition(position);
        return add(node);
    }
    template <class T>
    T* add(T* node)
    {
        scene()->addChild(node);
        return node;
    }

    /// Frames of 1/30 s, each after outstanding requests and jobs have finished.
    void frames(int count = 1);
    /// Returns whether the condition came true within `limit` frames.
    bool runUntil(const std::function<bool()>& condition, int limit = 900);

    void press(engine::Vec2 location);
    void moveTo(engine::Vec2 location);
    void lift();
    void tap(engine::Vec2 location);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);

    /// Paints the present state.
    engine::Image picture();
    engine::Color colorAt(engine::Vec2 location);

private:
    engine::Vec2 _finger{0};
};

} // namespace support
