#pragma once

#include "platform/engine/core/Object.h"

#include <functional>

namespace engine {
class LoadingBar;
class Node;
class Text;
} // namespace engine

namespace QVN::Model::Assets {

/// The bar that shows above every scene while assets download.
class AssetProgressLayer {
public:
    AssetProgressLayer();
    ~AssetProgressLayer();

    void setVisible(bool visible);
    /// A total of 0 shows an empty bar and no text.
    void setProgress(unsigned done, unsigned total);
    /// Whether the counter would cover nothing on the screen that is shown now; unset, it always shows.
    void setCounterFits(std::function<bool()> fits) { _counterFits = std::move(fits); }

private:
    bool load();

    engine::Ref<engine::Node> _layer;
    engine::LoadingBar* _bar = nullptr;
    engine::Text* _text = nullptr;
    engine::Node* _counter = nullptr;
    std::function<bool()> _counterFits;
};

} // namespace QVN::Model::Assets
