// Collects what nodes draw and sends it to GL in as few calls as it can.
//
// Commands run when their pass is flushed, by global z and then in the order given. There is no depth test. Triangles
// are transformed here, so every program sees world-space vertices and applies only the pass's view-projection.
// Triangles that lie wholly outside the view or have no area are dropped, and so is a command whose every pixel a later
// opaque upright rectangle paints over, with no custom command between them; of a command of one upright rectangle in a
// flat view, the ends that such rectangles paint over across its whole width or height are cut off. A quad of the
// standard program, whose blend leaves a pixel alone where the texture is all zero, is trimmed to the texels that add
// anything; the rows of such a quad's texture that hold no transparent texel, when they cover much of the view, are
// drawn as a part of their own without blending, which costs less and hides what is under them. A plain white texture
// under the standard program is drawn with the colour program, which paints the same without reading it. A command of
// the same material as an earlier one joins it, when nothing drawn in between covers any of its pixels and no custom
// command stands between them: pictures that do not overlap look the same in either order. The window is cleared when
// the first pass of a frame that draws anything is flushed, unless the viewport is the whole window and what it draws
// first paints over every pixel of it. Such a backdrop is flushed to the driver at once when the rest of the last frame
// that had one took the main thread long enough (see sendBackdrop), so that a driver that paints on threads of its own
// (the software one) paints it while the rest is sent. No other flush comes early: in that driver each further scene
// costs more than the work it lets start sooner. A call whose every pixel centre lies on a texel centre, one texel a
// pixel, samples nearest, which shows the same and costs the driver less; such a draw joins only its like, so that a
// scaled or turned picture of the same texture does not make its whole call sample linearly. Layers given together
// (`drawLayers`) that each cover much of the window are painted in one pass where they can be summed there: an opaque
// or solid-colour
// first, and light added or pictures blended over it, each sampled with its own mapping and masked to its own quad
// (which takes a quad that shows all of its texture). Where the pass starts on what the window holds, it adds the
// stack's sum to what the stack keeps of the window, so it takes only stacks whose layers' clamps that cannot change:
// no layer that keeps a share after one that may go beyond white, and no light added after a picture where the window
// may be translucent; over boxes of other pictures, a further pass there goes on from such a layer. It shows what
// drawing them one by one shows, but for rounding, since the sum is rounded and clamped once. Such a pass is hidden,
// and hides, as a draw; it never joins another.
#pragma once

#include "platform/engine/core/Object.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/PassKind.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Camera;
class DrawingCache;
class Texture;
namespace layers {
struct Sight;
struct Stack;
} // namespace layers

/// How far a flat projection sees to either side of z = 0.
inline constexpr float FlatDepth = 100000;

class Renderer {
public:
    struct Statistics {
        unsigned drawCalls = 0;
        unsigned vertices = 0;
    };

    /// Where a draw may touch, in normalised device coordinates.
    struct Bounds {
        Vec2 min{-HUGE_VALF}, max{HUGE_VALF};
        bool overlaps(const Bounds& other, Vec2 margin) const;
        bool contains(const Bounds& other) const;
        float area() const;
        Bounds united(const Bounds& other) const;
    };

    /// A rectangle of pixels in the framebuffer that is bound.
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Viewport&) const = default;
    };

    void drawQuad(const Material& material, const Quad& quad, const Mat4& transform, float globalZ = 0);
    void drawTriangles(const Material& material, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       const Mat4& transform, float globalZ = 0);
    /// A picture as `drawQuad` takes it.
    struct Layer {
        Material material;
        Quad quad;
        Mat4 transform{1};
        float globalZ = 0;
    };
    /// Draws each as `drawQuad` would, in order; consecutive layers may be painted in one pass (see the top).
    void drawLayers(std::span<const Layer> layers);
    /// The driver builds code of its own on the first draw of each kind of summed pass, which stalls that frame: the
    /// start of the next painted frame builds these, so that a screen can ask for those that it will paint while it
    /// loads. A screen keeps them in its content, as takeKindsPainted() gives them.
    void warmUp(std::span<const PassKind> kinds);
    struct KindDrawn {
        PassKind kind;
        bool warmedUp = false; ///< Its first draw was the warm-up's.
    };
    /// Each kind of summed pass painted so far, in the order first painted.
    static const std::vector<KindDrawn>& kindsDrawn();
    /// Each kind of summed pass painted since the last call, but by the warm-up, in the order first painted since: what
    /// a screen paints, to keep in its content.
    static std::vector<PassKind> takeKindsPainted();
    /// For raw GL, through GlState.h. It runs in hidden frames too, where it may skip its drawing.
    void addCustom(std::function<void()> command, float globalZ = 0);

    /// Until the matching pop, draws only inside the upright bounds of `area`. Scissors nest.
    void pushScissor(const Rect& area, const Mat4& transform);
    void popScissor();
    /// Draws `content` only where `stencil` leaves pixels with more alpha than the threshold (1: any pixel).
    void drawMasked(const std::function<void()>& stencil, float alphaThreshold, bool inverted,
                    const std::function<void()>& content);

    /// Runs `visit`. When it draws just what it drew in the last such call, and all of it blends as a layer (within
    /// scissors, but no other custom command), the cache's picture of it is drawn in its place.
    void drawCached(DrawingCache& cache, const std::function<void()>& visit);

    /// Starts a pass, runs `visit`, and flushes. A camera's pass draws the masks that hold its flag. Passes may nest.
    void renderPass(const Camera* camera, uint16_t cameraFlag, const Mat4& viewProjection,
                    const std::function<void()>& visit);
    /// A pass without a camera, which draws every mask.
    void renderPass(const Mat4& viewProjection, const std::function<void()>& visit);
    /// The same into another framebuffer, also outside a frame or in a hidden one.
    void renderOffscreen(unsigned framebuffer, Viewport viewport, const Mat4& viewProjection,
                         const std::function<void()>& visit);

    /// The camera of the pass in progress; null for the notification node and for render targets.
    const Camera* getCamera() const { return _pass.camera; }
    bool accepts(uint16_t cameraMask) const { return _pass.cameraFlag & cameraMask; }
    const Mat4& getViewProjection() const { return _pass.viewProjection; }
    /// False in a hidden frame: a node may then skip work that only makes pixels.
    bool isPainting() const { return _painting; }

    /// Clears the statistics, and the window before the frame's first draw. `wholeWindow` is false when the viewport
    /// leaves bars of the window beside it, which only the clear paints.
    void beginFrame(Viewport viewport, bool painting, bool wholeWindow = true);
    /// Clears the window of a frame that drew nothing.
    void endFrame();
    const Statistics& getStatistics() const { return _statistics; }
    void countDraw(unsigned vertices);

private:
    struct Command {
        float globalZ;
        Material material;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        std::function<void()> custom;
        size_t firstBounds = 0, boundsCount = 0; ///< In `_bounds`: one for each draw, or for a few at the end.
        /// The largest rectangle that one of its draws paints over whole.
        std::optional<Bounds> hides;
        /// Each of its pixels shows one texel whole, so that it may be sampled nearest.
        bool exact = true;
        /// A custom command that only sets the scissor to this box, or lifts it.
        bool clips = false;
        /// A custom command that paints only inside its bounds, blending as a draw does.
        bool paints = false;
        std::optional<Viewport> scissor;
    };
    /// Commands that are drawn as one, in the order of `members`.
    struct Group {
        std::vector<size_t> members;
        size_t vertexCount;
    };
    struct Pass {
        const Camera* camera = nullptr;
        uint16_t cameraFlag = 0xffff;
        Mat4 viewProjection{1};
        std::vector<Viewport> scissors;
        int stencilDepth = 0;
        Program* stencilProgram = nullptr;
        bool drawingStencil = false;
    };

    /// Keeps in `_visible` the triangles that may show.
    Bounds keepVisible(std::span<const Vertex> vertices, std::span<const uint16_t> indices, const Mat4& toClip);
    /// Where the last vertices kept visible, when they are two triangles that make an upright rectangle.
    std::optional<Bounds> uprightRectangle(std::span<const uint16_t> indices) const;
    /// Whether the triangles last kept visible show the texture one texel a pixel, upright or mirrored, with every
    /// pixel centre on a texel centre: nearest sampling then shows just what linear sampling does.
    bool landsOnTexels(std::span<const Vertex> vertices, const Texture& texture) const;
    void flush(size_t firstCommand);
    /// Lets the driver start on the frame's backdrop, when the rest of the last frame took long enough for it to pay.
    void sendBackdrop();
    void clearWindow();
    /// Whether the command paints every pixel of the viewport, whatever was there.
    bool paintsEveryPixel(const Command& command) const;
    /// Takes out the commands whose every pixel a later one paints over, and cuts the ends off those that they cover.
    void dropHidden(size_t firstCommand);
    /// Cuts off the ends of a command of one upright rectangle that the hiders paint over across all of it; false
    /// when nothing of it is left.
    bool cutUnder(Command& command, std::span<const Bounds> hiders);
    std::vector<Group> groupsOf(std::span<const Command> commands) const;
    bool overlap(std::span<const Command> commands, const Group& group, const Command& command, Vec2 margin) const;
    void execute(std::span<const Command> commands, const Group& group);
    void submit(const Material& material, const Vertex* vertices, std::span<const uint16_t> indices, bool exact);
    /// Rectangles apart, in pixels of the viewport between `low` and `high`, that hold every bounds from the first.
    std::vector<Viewport> piecesOf(size_t firstBounds, Vec2 low, Vec2 high) const;
    /// Paints the first layers in one pass if they can be summed there; how many it took, none when they cannot.
    size_t paintTogether(std::span<const Layer> layers);
    /// Where a layer draws in the pass, and what it shows there when a pass can sum it.
    layers::Sight sightOf(const Layer& layer);
    /// The stack as it paints from a picture of its opaque first layer and of the light added right over it that
    /// stayed as it was in the last frame; none when no such light stayed.
    std::optional<layers::Stack> startFromStill(const layers::Stack& stack);
    /// Queues the stack's passes, which `passes` paint in order, and between them the pictures of its boxes.
    void queue(std::span<const Layer> layers, const layers::Stack& stack, std::span<std::function<void()>> passes);
    /// Paints the cache's draws into its picture of the part `shown` of a viewport of `pixels`.
    void paint(DrawingCache& cache, Viewport shown, Vec2 pixels);
    void applyScissor();
    /// In the framebuffer's pixels; none lifts the scissor.
    static void clipTo(const std::optional<Viewport>& box);

    Pass _pass;
    Viewport _viewport;
    unsigned _framebuffer = 0;
    bool _painting = true;
    bool _clearPending = false;
    /// When the backdrop of the frame went to the driver, and how long the rest of the last such frame took to send.
    std::optional<std::chrono::steady_clock::time_point> _backdropSent;
    std::chrono::steady_clock::duration _sentAfterBackdrop{};
    bool _wholeWindow = true;
    int _caching = 0; ///< Within how many cached visits.
    size_t _firstOpenCommand = 0;
    std::vector<Command> _commands;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<Ref<Object>> _inUse;
    std::vector<Bounds> _bounds;
    std::vector<Vec4> _clip;
    /// Of each vertex in `_clip`: the planes of the view that it lies beyond, and where it falls on the screen.
    std::vector<uint8_t> _beyond;
    std::vector<Vec2> _placed;
    std::vector<uint16_t> _visible;
    std::vector<Bounds> _hiders;
    std::vector<bool> _hidden;
    std::vector<Vertex> _joinedVertices;
    std::vector<uint16_t> _joinedIndices;
    Statistics _statistics;
};

Renderer& renderer();

} // namespace engine
