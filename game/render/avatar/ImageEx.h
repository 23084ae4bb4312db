#pragma once

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Image.h"

#include <functional>

namespace engine {
class Texture;
}

namespace QVN {

/// An image that is decoded, and perhaps trimmed by a mask, off the main thread.
class ImageEx : public engine::Object, public engine::Image {
public:
    /// Runs on the main thread. The image is empty when it could not be decoded, and lasts until the frame ends.
    using Callback = std::function<void(ImageEx*)>;

    static void createImageAsync(const std::string& path, const Callback& callback);
    static void createMaskedImageAsync(const std::string& path, bool isEdge, const std::string& maskPath,
                                       const Callback& callback);

    /// Where the mask is black, every byte becomes 0, or in the edge form 255. A mask of another size does nothing.
    void applyMask(ImageEx* mask) { applyMask(mask, false); }
    void applyMaskEdge(ImageEx* mask) { applyMask(mask, true); }
    void applyMask(ImageEx* mask, bool isEdge);

    /// With five bits a colour and one of alpha. Null for an empty image.
    engine::Texture* createTexture() const;
};

} // namespace QVN
