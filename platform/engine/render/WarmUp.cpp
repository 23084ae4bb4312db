#include "platform/engine/render/WarmUp.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/RenderTarget.h"
#include "platform/engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <array>
#include <map>
#include <tuple>

namespace engine {
namespace {

using Format = Texture::Format;
using Filter = Texture::Filter;

// As logged from what the renderer submits over the screens of a whole session, pictures cached into render targets
// included. Blends that no screen uses are left out, since each state costs the driver tens of milliseconds.
constexpr std::array States{
    DrawingState{true, BlendFunc::Premultiplied},
    DrawingState{true, BlendFunc::Premultiplied, Format::Rgba8, Filter::Linear, 2, 2, true},
    DrawingState{false, BlendFunc::Opaque},
    DrawingState{false, BlendFunc::Opaque, Format::Rgba8, Filter::Nearest},
    DrawingState{false, BlendFunc::Additive},
    DrawingState{false, BlendFunc::Premultiplied},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Linear, 2, 2},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Linear, 3, 3, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Linear, 2, 2, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Nearest},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Nearest, 2, 2},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Nearest, 3, 3, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Nearest, 2, 2, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgb5A1},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgb5A1, Filter::Linear, 3, 3, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgb5A1, Filter::Linear, 2, 3},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgb5A1, Filter::Linear, 2, 3, true},
    DrawingState{false, BlendFunc::Opaque, Format::Rgba8, Filter::Nearest, 3, 3, false, true},
    DrawingState{false, BlendFunc::Premultiplied, Format::Rgba8, Filter::Nearest, 3, 3, false, true},
};

/// A blank texture of the format and sides, made once.
Texture& blankTexture(Format format, int width, int height)
{
    static auto& made = *new std::map<std::tuple<Format, int, int>, Ref<Texture>>;
    Ref<Texture>& texture = made[{format, width, height}];
    if (!texture) {
        static constexpr std::array<uint32_t, 9> blank{};
        texture = Texture::create(width, height, format, blank.data());
    }
    return *texture;
}

void drawOnce(const Vertex* vertices, size_t indexCount, int width, int height)
{
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    glViewport(0, 0, width, height);
    gl::setVertices(vertices);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, indices.data());
    renderer().countDraw(unsigned(indexCount));
}

/// The whole viewport, one texel a pixel, in `color`.
std::array<Vertex, 4> whole(Rgba color)
{
    return {Vertex{{-1, -1, 0}, color, {0, 0}}, Vertex{{1, -1, 0}, color, {1, 0}}, Vertex{{-1, 1, 0}, color, {0, 1}},
            Vertex{{1, 1, 0}, color, {1, 1}}};
}

// The driver builds apart for triangles in general and for upright pictures drawn one texel a pixel, so each state
// gets both: a sliver that covers no pixel's centre, and a rectangle that leaves its pixels as they are.
void draw(const DrawingState& state)
{
    static constexpr Rgba none{0, 0, 0, 0};
    static constexpr std::array<Vertex, 3> sliver{Vertex{{-1, -1, 0}, none}, Vertex{{-0.9f, -1, 0}, none},
                                                  Vertex{{-1, -0.9f, 0}, none}};
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    // A hidden frame's empty viewport would skip the draws before the driver builds anything.
    const int width = state.width, height = state.height;
    Program* program = state.colourProgram ? Program::colour()
                       : state.uncoloured  ? Program::uncoloured()
                                           : Program::standard();
    program->use();
    gl::setBlendFunc(state.blend);

    Texture* texture = &blankTexture(state.format, width, height);
    std::array<Vertex, 4> rectangle = whole(none);
    Ref<Texture> copy;
    if (state.colourProgram || state.blend == BlendFunc::Opaque) {
        // What is there already, painted again over itself: exact at 8 bits, and opaque for the colour program.
        std::array<Rgba, 9> pixels;
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        if (state.colourProgram) {
            rectangle = whole(pixels[0].a == 255 ? pixels[0] : none);
        } else if (state.format == Format::Rgba8) {
            copy = Texture::create(width, height, Format::Rgba8, pixels.data());
            texture = copy.get();
            rectangle = whole(Rgba{});
        } else {
            texture = nullptr;
        }
    }
    Texture& sampled = blankTexture(state.format, width, height);
    sampled.bindSampledWith(state.filter);
    drawOnce(sliver.data(), 3, width, height);
    if (texture) {
        texture->bindSampledWith(state.filter);
        drawOnce(rectangle.data(), 6, state.colourProgram ? 1 : width, state.colourProgram ? 1 : height);
        texture->bindSampledWith(texture->getFilter());
    }
    sampled.bindSampledWith(sampled.getFilter());
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

} // namespace

std::span<const DrawingState> drawingStates()
{
    return States;
}

bool warmUpDrawing(size_t& next, size_t count)
{
    static auto& target = *new Ref<RenderTarget>;
    for (const size_t end = std::min(next + count, States.size()); next < end; ++next) {
        const DrawingState& state = States[next];
        const auto command = [&state] { renderer().addCustom([&state] { draw(state); }); };
        if (!state.offscreen) {
            renderer().renderPass(Mat4{1}, command);
            continue;
        }
        if (!target)
            target = RenderTarget::create(4, 4);
        target->render({}, Mat4{1}, [&](Renderer&) { command(); });
    }
    return next == States.size();
}

} // namespace engine
