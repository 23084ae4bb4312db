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
    /// Whether something lies over the place of the progress on the screen that is shown now, which then hides it;
    /// unset, it always shows.
    void setCovered(std::function<bool()> covered) { _covered = std::move(covered); }

private:
    bool load();

    engine::Ref<engine::Node> _layer;
    engine::LoadingBar* _bar = nullptr;
    engine::Text* _text = nullptr;
    engine::Node* _progress = nullptr;
    std::function<bool()> _covered;
};

} // namespace QVN::Model::Assets
