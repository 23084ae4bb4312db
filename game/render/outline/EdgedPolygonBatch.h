// All the pieces of one character for one frame, grouped into as few draw calls as their order allows.
//
// It draws them in up to two passes: the outline, when that is switched on, and then the character. Without the
// outline its draw calls join the renderer's queue, where they may share calls with what is drawn around them.
#pragma once

#include "game/render/outline/EdgeTexture.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/TexturePack.h"

#include <functional>
#include <span>
#include <unordered_map>

namespace engine {
class Object;
class Program;
class Renderer;
} // namespace engine

namespace QVN {

/// Makes a program current. Draw calls compare these by address, so one must outlive the batch's `draw`.
struct GeneralGLProgram {
    engine::Program* program = nullptr; ///< Null is the standard program.
    void operator()() const;
};

namespace Helper {

/// N is 2 for screens, which drops z, and 3 for perspective cameras.
template <int N>
engine::Vec3 pointApplyTransform(engine::Vec2 point, const engine::Mat4& transform)
{
    static_assert(N == 2 || N == 3);
    const engine::Vec3 moved = engine::transformPoint(transform, engine::Vec3(point, 0));
    return {moved.x, moved.y, N == 3 ? moved.z : 0};
}

} // namespace Helper

class EdgedPolygonBatch {
public:
    struct DrawCall {
        engine::Texture* texture;
        engine::BlendFunc blend;
        const GeneralGLProgram* program;
        size_t firstIndex;
        size_t firstVertex;
    };

    virtual ~EdgedPolygonBatch() = default;

    /// To add a piece: `mark`, then append its vertices, and its indices counted from the batch's first vertex.
    void mark(engine::Texture* texture, engine::BlendFunc blend, const GeneralGLProgram* program);
    std::vector<engine::Vertex>& vertices() { return _vertices; }
    std::vector<uint32_t>& triangles() { return _triangles; }
    const std::vector<DrawCall>& getDrawCalls() const { return _drawCalls; }

    void setEdgeVisible(bool visible) { _edgeVisible = visible; }
    bool getEdgeVisible() const { return _edgeVisible; }
    /// In texels.
    void setEdgeSize(float size) { _edgeSize = size; }
    float getEdgeSize() const { return _edgeSize; }
    void setEdgeColor(const engine::Vec4& color) { _edgeColor = color; }
    const engine::Vec4& getEdgeColor() const { return _edgeColor; }

    /// A texture that has none is given the one in its companion file, the first time that it is outlined.
    void addEdgeTexture(EdgeTexture* edgeTexture);
    void clearEdgeTextureMapping() { _edgeTextures.clear(); }

    /// Call inside a render command. Leaves the batch empty.
    void draw();
    /// Hands this frame's pieces to the renderer at `globalZ`, from one pack of their textures, so that they share a
    /// draw call. Drawing the outline needs a command of its own, which keeps `owner` (who holds the batch) alive until
    /// it has run.
    void queue(engine::Renderer& renderer, float globalZ, engine::Object* owner);
    void clearDrawCall();

private:
    void incrementDrawCall(engine::Texture* texture, engine::BlendFunc blend, const GeneralGLProgram* program);
    const EdgeTexture& edgeTextureOf(engine::Texture* texture);
    void drawOutlines();
    void drawTriangles(size_t call);
    /// Moves the draw calls into the pack, which it makes anew when one of their textures is not in it.
    void packTextures();
    /// Gives the call's triangles in runs whose indices fit in 16 bits, each with the vertex it counts from.
    void forEachRun(size_t call, const std::function<void(size_t firstVertex, size_t vertexCount)>& run);

    std::vector<DrawCall> _drawCalls;
    std::vector<engine::Vertex> _vertices;
    std::vector<uint32_t> _triangles;
    std::vector<uint16_t> _shortIndices;
    bool _edgeVisible = false;
    float _edgeSize = 3;
    engine::Vec4 _edgeColor{0, 0, 0, 1};
    std::unordered_map<engine::Texture*, Helper::ScopedRef<EdgeTexture>> _edgeTextures;
    engine::Ref<engine::TexturePack> _pack;
    std::vector<unsigned> _packedLastUsed; ///< By place in the pack, the frame in which it was drawn last.
    std::vector<engine::Texture*> _usedTextures;
    unsigned _frame = 0, _failedFrame = 0; ///< Frames are counted from 1.
};

template <int N>
class EdgedPolygonBatchImpl : public EdgedPolygonBatch {
public:
    /// Appends a piece's indices; its vertices must follow.
    void addTriangles(std::span<const uint16_t> indices)
    {
        for (const uint16_t index : indices)
            triangles().push_back(uint32_t(vertices().size() + index));
    }
    void addVertex(engine::Vec2 position, const engine::Mat4& transform, engine::Rgba color, engine::Vec2 uv)
    {
        vertices().push_back({Helper::pointApplyTransform<N>(position, transform), color, uv});
    }
};

/// Gives a character a batch of its own, and that batch's outline settings.
template <int N>
class EdgedCharacter {
public:
    void setEdgeVisible(bool visible) { _ownBatch.setEdgeVisible(visible); }
    bool getEdgeVisible() const { return _ownBatch.getEdgeVisible(); }
    void setEdgeSize(float size) { _ownBatch.setEdgeSize(size); }
    float getEdgeSize() const { return _ownBatch.getEdgeSize(); }
    void setEdgeColor(const engine::Vec4& color) { _ownBatch.setEdgeColor(color); }
    const engine::Vec4& getEdgeColor() const { return _ownBatch.getEdgeColor(); }

protected:
    EdgedPolygonBatchImpl<N> _ownBatch;
};

} // namespace QVN
