// A hidden overlay of numbered text lines. A screen that wants to show it adds the layer and makes it visible.
#pragma once

#include "game/base/Singleton.h"
#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Layer;
} // namespace engine

class DebugLayerManager : public QVN::Helper::Singleton<DebugLayerManager> {
public:
    /// Makes the layer, unless it exists.
    void init();
    engine::Layer* getLayer();

    /// Adds a line on a coloured band below the others and returns its index.
    int registerKey(engine::Rgba color, const std::string& text);
    /// Ignores an unknown index.
    void updateLog(int index, const std::string& text);

    /// Hides the layer and takes it out of its scene.
    void replaceScene();
    /// The same, and forgets all lines.
    void cleanReplaceScene();

private:
    engine::Ref<engine::Layer> _layer;
    std::vector<engine::Ref<engine::Label>> _lines;
};
