// The GL driver may build its code for a drawing state (program, blend, texture format and sides, filter, target) the
// first time a draw uses it, inside that draw on the main thread, for tens of milliseconds. Drawing each state the game
// uses once, a few a frame while the splash shows, moves that cost out of the frames that the player watches.
#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

#include <span>

namespace engine {

struct DrawingState {
    bool colourProgram = false; ///< The colour program rather than the standard one.
    BlendFunc blend;
    Texture::Format format = Texture::Format::Rgba8;
    Texture::Filter filter = Texture::Filter::Linear;
    /// Of the texture: the driver tells apart only whether each is a power of two.
    int width = 3, height = 3;
    bool offscreen = false; ///< Into a render target rather than the window.
    /// The standard program without the vertex colour, as still pictures are shown, rather than the standard one.
    bool uncoloured = false;
};

/// The states that the game's screens draw with.
std::span<const DrawingState> drawingStates();

/// Draws the next `count` states after `next`, and advances it; true once every state is drawn. No pixel changes: a
/// blend that keeps what a blank texel covers draws the blank texture one texel a pixel (as upright pictures are
/// drawn, which the driver builds for apart); an opaque one draws a sliver of a triangle that covers no pixel's
/// centre. It draws in hidden frames too, and outside a frame.
bool warmUpDrawing(size_t& next, size_t count = 1);

} // namespace engine
