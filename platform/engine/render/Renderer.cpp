#include "platform/engine/render/Renderer.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Camera.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr size_t MostVerticesPerCall = 65536;
constexpr int StencilBits = 8;

Program* alphaTestProgram()
{
    static const auto& program = *new Ref<Program>(Program::create(Program::StandardVertexShader, R"(
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main()
{
    if (texture2D(u_texture, v_texCoord).a <= u_threshold)
        discard;
    gl_FragColor = v_fragmentColor;
})"));
    return program;
}

void setViewport(Renderer::Viewport viewport, bool painting)
{
    // An empty viewport lets custom commands run in a hidden frame without touching a pixel.
    glViewport(viewport.x, viewport.y, painting ? viewport.width : 0, painting ? viewport.height : 0);
}

/// Passes only where the first `depth` stencil bits are all set.
void testStencil(int depth)
{
    if (depth == 0)
        return glDisable(GL_STENCIL_TEST);
    const GLuint bits = (1u << depth) - 1;
    glStencilFunc(GL_EQUAL, bits, bits);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

} // namespace

void Renderer::drawQuad(const Material& material, const Quad& quad, const Mat4& transform, float globalZ)
{
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    drawTriangles(material, std::array{quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight}, indices,
                  transform, globalZ);
}

void Renderer::drawTriangles(const Material& given, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                             const Mat4& transform, float globalZ)
{
    if (!_painting || indices.empty())
        return;
    Material material = given;
    if (!material.texture)
        material.texture = Texture::white();
    if (_pass.stencilProgram || !material.program)
        material.program = _pass.stencilProgram ? _pass.stencilProgram : Program::standard();

    const Command* last = _commands.size() > _firstOpenCommand ? &_commands.back() : nullptr;
    if (!last || last->material != material || last->globalZ != globalZ ||
        last->vertexCount + vertices.size() > MostVerticesPerCall) {
        _commands.push_back({globalZ, material, _vertices.size(), 0, _indices.size(), 0});
        _inUse.emplace_back(material.texture);
        _inUse.emplace_back(material.program);
    }
    Command& command = _commands.back();
    for (const uint16_t index : indices)
        _indices.push_back(static_cast<uint16_t>(command.vertexCount + index));
    for (const Vertex& vertex : vertices)
        _vertices.push_back({transformPoint(transform, vertex.position), vertex.color, vertex.uv});
    command.vertexCount += vertices.size();
    command.indexCount += indices.size();
}

void Renderer::addCustom(std::function<void()> command, float globalZ)
{
    _commands.push_back({.globalZ = globalZ, .custom = std::move(command)});
}

void Renderer::pushScissor(const Rect& area, const Mat4& transform)
{
    const Mat4 toClip = _pass.viewProjection * transform;
    std::optional<Rect> bounds;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec4 clip = toClip * Vec4(area.origin + corner * area.size.vec(), 0, 1);
        const Vec2 unit = clip.w > 0 ? glm::clamp((Vec2(clip) / clip.w + 1.f) / 2.f, 0.f, 1.f) : Vec2(0);
        const Rect pixel(glm::round(unit * Vec2(_viewport.width, _viewport.height)) + Vec2(_viewport.x, _viewport.y),
                         {});
        bounds = bounds ? bounds->united(pixel) : pixel;
    }
    if (!_pass.scissors.empty()) {
        const Viewport outer = _pass.scissors.back();
        bounds = bounds->intersection(Rect(outer.x, outer.y, outer.width, outer.height));
    }
    _pass.scissors.push_back(
        {int(bounds->minX()), int(bounds->minY()), int(bounds->size.width), int(bounds->size.height)});
    applyScissor();
}

void Renderer::popScissor()
{
    _pass.scissors.pop_back();
    applyScissor();
}

void Renderer::applyScissor()
{
    if (!_painting)
        return;
    if (_pass.scissors.empty())
        return addCustom([] { glDisable(GL_SCISSOR_TEST); });
    addCustom([box = _pass.scissors.back()] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    });
}

void Renderer::drawMasked(const std::function<void()>& stencil, float alphaThreshold, bool inverted,
                          const std::function<void()>& content)
{
    const int depth = _pass.stencilDepth;
    if (!_painting || depth == StencilBits)
        return content();

    // Each level of nesting owns one bit. The test never passes, so the stencil's pixels only write that bit.
    Program* program = alphaThreshold < 1 ? alphaTestProgram() : nullptr;
    addCustom([=] {
        const GLuint bit = 1u << depth;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(inverted ? bit : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_NEVER, bit, bit);
        glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
        if (program)
            program->setUniform("u_threshold", alphaThreshold);
    });
    _pass.stencilProgram = program;
    stencil();
    _pass.stencilProgram = nullptr;

    addCustom([=] { testStencil(depth + 1); });
    _pass.stencilDepth = depth + 1;
    content();
    _pass.stencilDepth = depth;
    addCustom([=] { testStencil(depth); });
}

void Renderer::renderPass(const Camera* camera, const Mat4& viewProjection, const std::function<void()>& visit)
{
    Pass outer = std::exchange(_pass, {.camera = camera, .viewProjection = viewProjection});
    if (camera)
        _pass.cameraFlag = camera->getCameraFlag();
    const size_t outerFirst = std::exchange(_firstOpenCommand, _commands.size());
    const size_t vertices = _vertices.size(), indices = _indices.size(), held = _inUse.size();

    visit();
    flush(_firstOpenCommand);

    _vertices.resize(vertices);
    _indices.resize(indices);
    _inUse.resize(held);
    _firstOpenCommand = outerFirst;
    _pass = std::move(outer);
}

void Renderer::renderOffscreen(unsigned framebuffer, Viewport viewport, const Mat4& viewProjection,
                               const std::function<void()>& visit)
{
    const unsigned outerFramebuffer = std::exchange(_framebuffer, framebuffer);
    const Viewport outerViewport = std::exchange(_viewport, viewport);
    const bool wasPainting = std::exchange(_painting, true);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    setViewport(_viewport, _painting);

    renderPass(nullptr, viewProjection, visit);

    _framebuffer = outerFramebuffer;
    _viewport = outerViewport;
    _painting = wasPainting;
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    setViewport(_viewport, _painting);
}

void Renderer::flush(size_t firstCommand)
{
    const std::span pass(_commands.begin() + firstCommand, _commands.end());
    if (!std::ranges::is_sorted(pass, {}, &Command::globalZ))
        std::ranges::stable_sort(pass, {}, &Command::globalZ);
    // By index and by value: a custom command may start a pass of its own.
    for (size_t i = firstCommand; i < _commands.size(); ++i)
        execute(Command(std::move(_commands[i])));
    _commands.resize(firstCommand);
}

void Renderer::execute(const Command& command)
{
    if (command.custom)
        return command.custom();
    if (command.indexCount == 0)
        return;
    command.material.program->use();
    gl::bindTexture(command.material.texture->getName());
    gl::setBlendFunc(command.material.blend);
    gl::setVertices(&_vertices[command.firstVertex]);
    glDrawElements(GL_TRIANGLES, command.indexCount, GL_UNSIGNED_SHORT, &_indices[command.firstIndex]);
    countDraw(command.indexCount);
}

void Renderer::beginFrame(Viewport viewport, bool painting)
{
    _viewport = viewport;
    _painting = painting;
    _statistics = {};
    setViewport(viewport, painting);
    if (!painting)
        return;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::countDraw(unsigned vertices)
{
    ++_statistics.drawCalls;
    _statistics.vertices += vertices;
}

Renderer& renderer()
{
    static Renderer& instance = *new Renderer;
    return instance;
}

} // namespace engine
