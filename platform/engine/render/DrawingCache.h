// What a part of the scene drew in the last frame, and the picture that it made, so that a frame which draws exactly
// the same again shows the picture in one quad. A texture whose texels changed in place draws otherwise, though its
// address is the same.
//
// Only draws that blend as one layer over another (opaque or premultiplied) are kept, since only those may be painted
// apart first and laid over the rest later; scissors between them are kept too. The picture holds the pixels that the
// draws may touch, as the frame it was drawn for has them, and is shown one texel a pixel, only over the squares that
// hold a draw: opaque, when one of its draws paints every pixel of it. It is painted into a target and shown from a
// copy (see RenderTarget::copyInto), by its texels alone (see Program::uncoloured).
//
// The picture outlives a change that passes: scenery that is shaken for a few frames and comes back where it was
// shows its picture again at once, instead of being drawn whole and painted afresh.
#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Renderer.h"

#include <vector>

namespace engine {

class DrawingCache {
public:
    /// The frame's draws, as the renderer holds them: transformed into the world.
    struct Draw {
        Material material;
        /// Of its texture, whose texels may change in place while its address and the draws stay the same.
        unsigned revision = 0;
        float globalZ;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        /// Draws nothing, and sets the scissor to this box in the window's pixels, or lifts it.
        bool clips = false;
        std::optional<Renderer::Viewport> scissor;
    };

    /// Whether these are the draws of the last frame, seen the same way.
    bool repeats(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws, std::span<const Vertex> vertices,
                 std::span<const uint16_t> indices) const;
    /// Whether the picture was painted for exactly these draws, seen the same way; they become the last frame's.
    bool shows(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws, std::span<const Vertex> vertices,
               std::span<const uint16_t> indices);
    /// Keeps the draws, which need a new picture; the picture stays for the draws that it was painted for.
    void remember(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                  std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    void forget();

    /// The last frame's draws, which a new picture is painted for.
    const std::vector<Draw>& draws() const { return _seen.draws; }
    const std::vector<Vertex>& vertices() const { return _seen.vertices; }
    const std::vector<uint16_t>& indices() const { return _seen.indices; }
    const Mat4& viewProjection() const { return _seen.viewProjection; }

    /// Null until it is painted. Its rows run bottom-up.
    Texture* picture() const { return _current ? _picture.get() : nullptr; }
    /// A target of the given size, to paint the picture into; null if there can be none.
    RenderTarget* newPicture(Vec2 pixels);
    /// Takes what was painted into the target as the picture, of which the pixels from `low` up to `high` show.
    void finishPicture(Vec2 low, Vec2 high);
    /// Whether every pixel of the picture that shows came out opaque, so that it may be shown without blending.
    bool isOpaque() const { return _opaque; }
    /// Where the picture is shown, in pixels of the viewport: the parts that hold what was drawn.
    const std::vector<Renderer::Viewport>& pieces() const { return _pieces; }
    void setPieces(std::vector<Renderer::Viewport> pieces) { _pieces = std::move(pieces); }

private:
    /// Draws as a frame had them, and the textures and programs that they name by address, held while they are kept.
    struct Drawn {
        Mat4 viewProjection{0};
        Vec2 pixels{0};
        std::vector<Draw> draws;
        std::vector<Vertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<Ref<Object>> held;

        bool equals(const Mat4& viewProjection, Vec2 pixels, std::span<const Draw> draws,
                    std::span<const Vertex> vertices, std::span<const uint16_t> indices) const;
        void clear();
    };

    /// The last frame's draws, unless they were those of the picture.
    Drawn _seen;
    /// The draws that the picture was painted for.
    Drawn _painted;
    Ref<RenderTarget> _canvas;
    Ref<Texture> _picture;
    std::vector<Renderer::Viewport> _pieces;
    bool _current = false;
    bool _opaque = false;
};

} // namespace engine
