#pragma once

#include "platform/engine/core/Object.h"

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

private:
    bool load();

    engine::Ref<engine::Node> _layer;
    engine::LoadingBar* _bar = nullptr;
    engine::Text* _text = nullptr;
};

} // namespace QVN::Model::Assets
