// The geometry of summing large layers in passes (see the top of Renderer.h): which of the layers given together one
// stack takes and which boxes of other pictures it paints around, then the rectangles that each of its passes draws.
// It is pure: it reads what the renderer makes of each layer (`Sight`) and decides, drawing nothing, so that it can be
// tested alone. The rule it keeps: a stack shows what drawing its layers one by one shows, but for rounding.
#pragma once

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace engine::layers {

using Bounds = Renderer::Bounds;

/// Pictures that one pass samples (as many as every driver samples at once), and layers that it sums.
inline constexpr size_t MostPictures = 8, MostLayers = 8;

/// What a layer gives its pass.
struct Part {
    Ref<Texture> texture; ///< Null for a solid colour.
    Texture::Filter filter = Texture::Filter::Linear;
    Vec4 colour{0};
    /// What is under it keeps this share of itself; of a layer blended over it, one minus the alpha that it adds.
    float keep = 1;
    bool over = false;
    /// Its texture coordinates as affine functions of the window's normalised coordinates.
    Vec3 u{0}, v{0};
    bool masked = false;
};

/// Where a layer draws, and what it shows when a pass can sum it.
struct Sight {
    Part part;
    Bounds bounds;
    std::optional<Bounds> rectangle;
    float area = 0;
    bool empty = false, summable = false;
    /// No colour that it adds goes beyond its alpha, so that blended over what is there it stays within white.
    bool within = false;
    /// Its quad shows its whole texture, so that a mask to the texture's coordinates masks it to its quad.
    bool whole = false;
    /// Of a layer of the pass: how many boxes of other pictures come before it, and where it was given.
    size_t after = 0, index = 0;
};

/// The first layers given, as one stack paints them: its layers in passes, and between them boxes around the other
/// pictures, which are drawn as they are. The first pass covers the region, each further one the box before it.
struct Stack {
    Bounds region;
    std::vector<Sight> joined;
    std::vector<Bounds> boxes;
    std::vector<size_t> boxed; ///< The last picture in each box; they come in order.
    size_t taken = 0;          ///< How many of the given layers it paints, itself or around.
};

/// What `see` makes of a layer is what the window shows of it; `mostVaryings` is what the driver hands from the
/// vertices to the fragments. None when fewer than two layers can be summed from the first.
std::optional<Stack> planStack(std::span<const Renderer::Layer> layers,
                               const std::function<Sight(const Renderer::Layer&)>& see, size_t mostVaryings);

/// Of each pass, the rectangles that it draws, by the set of the stack's layers that each samples (one bit each). The
/// rectangles of a pass lie apart, within its region or box.
using Pieces = std::map<unsigned, std::vector<Bounds>>;
std::vector<Pieces> piecesOf(const Stack& stack);

} // namespace engine::layers
