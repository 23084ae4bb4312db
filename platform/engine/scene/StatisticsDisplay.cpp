/*
 * Counts frames and time across calls, and paints the resulting rate with the renderer's own
 * counters as rows of bar digits over a dark backdrop.
 */
#include "platform/engine/scene/StatisticsDisplay.h"

#include "platform/engine/render/Renderer.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float AveragingSeconds = 0.5f;
constexpr float Margin = 8, Advance = 18, LineHeight = 32;
// Room for seven digits and three lines: 16 + 126 = 142 wide and 8 + 96 = 104 high.
constexpr Rect Backdrop(0, 0, 2 * Margin + 7 * Advance, Margin + 3 * LineHeight);

/// The seven bars of a digit, clockwise from the top and then the middle one, and which of them each digit lights.
constexpr Rect Bars[] = {{0, 21, 13, 3}, {10, 12, 3, 12}, {10, 0, 3, 12},  {0, 0, 13, 3},
                         {0, 0, 3, 12},  {0, 12, 3, 12},  {0, 10.5, 13, 3}};
// Indexed by digit; bit n lights Bars[n]. The 0x06 of digit 1 sets bits 1 and 2, the two bars on
// the right.
constexpr uint8_t LitBars[] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

void drawNumber(Renderer& renderer, unsigned number, Vec2 corner)
{
    for (const char digit : std::to_string(number)) {
        for (size_t bar = 0; bar < std::size(Bars); ++bar) {
            if (LitBars[digit - '0'] >> bar & 1)
                renderer.drawQuad({}, Quad::of({corner + Bars[bar].origin, Bars[bar].size}, {}, Color::White), Mat4(1));
        }
        corner.x += Advance;
    }
}

} // namespace

void StatisticsDisplay::draw(Renderer& renderer, float seconds)
{
    ++_frames;
    _seconds += seconds;
    // 30 frames in 0.5 seconds show as 60. The figure stays 0 until the first interval is full.
    if (_seconds >= AveragingSeconds) {
        _framesPerSecond = std::lround(_frames / _seconds);
        _frames = 0;
        _seconds = 0;
    }

    // Copied before the backdrop and digits are drawn, so the display's own quads are not counted.
    const Renderer::Statistics drawn = renderer.getStatistics();
    renderer.drawQuad({}, Quad::of(Backdrop, {}, Rgba(0, 0, 0, 160)), Mat4(1));
    Vec2 corner(Margin);
    for (const unsigned figure : {_framesPerSecond, drawn.drawCalls, drawn.vertices}) {
        drawNumber(renderer, figure, corner);
        corner.y += LineHeight;
    }
}

} // namespace engine
