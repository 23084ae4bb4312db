#pragma once

#include "platform/engine/render/Image.h"
#include "platform/engine/render/Texture.h"

#include <functional>

namespace engine {

class Renderer;

/// A texture to draw into, one unit a pixel, at any time. Its rows run bottom-up, and it may outlive the target.
class RenderTarget : public Object {
public:
    static RenderTarget* create(int width, int height, Texture::Format format = Texture::Format::Rgba8);
    ~RenderTarget() override;

    /// Clears, lets `visit` draw, and flushes.
    void render(Rgba clearColor, const std::function<void(Renderer&)>& visit);
    /// The same, seen through another view-projection than the target's own pixels.
    void render(Rgba clearColor, const Mat4& viewProjection, const std::function<void(Renderer&)>& visit);
    Texture* getTexture() const { return _texture; }
    /// Premultiplied RGBA, top row first.
    Image readPixels() const;
    /// Whether every pixel of the box is opaque, its rows counted bottom-up as drawn; false for a box that reaches
    /// outside the target. Reads the box alone, as it was drawn.
    bool isOpaqueWithin(int x, int y, int width, int height) const;
    /// Copies what was drawn into a texture of the same size, rows as they are. The driver spends much on the first
    /// draw of each frame from a texture that a framebuffer draws into, and nothing of the kind on such a copy.
    void copyInto(Texture& texture) const;

private:
    Ref<Texture> _texture;
    unsigned _framebuffer = 0;
};

} // namespace engine
