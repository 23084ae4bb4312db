// Large layers summed in one pass: a software driver pays for every pass over a pixel, whatever it adds there.
#include "platform/engine/render/Layers.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>

namespace engine::layers {
namespace {

/// Pictures that one pass samples (as many as every driver samples at once), and layers that it sums.
constexpr size_t MostPictures = 8, MostLayers = 8;
/// A layer smaller than this share of the first one's area costs more in the pieces that it cuts the pass into than
/// its own pass does.
constexpr float LeastShare = 0.2f;
/// A pass is cut around a layer only where that spares sampling it over at least this share of the pass.
constexpr float LeastCut = 0.15f;
/// Other pictures between the layers of a pass, which it paints around, cover at most this share of it in one box.
constexpr float MostAround = 0.6f;
/// Boxes of such pictures that one pass paints around.
constexpr size_t MostBoxes = 3;

/// Each layer is a sampled picture ('t') or a solid colour ('c'), masked to its quad ('m') or covering the pass, which
/// replaces what is there ('x'), adds to it ('a') or is blended over it ('o'): what is there then keeps one minus
/// the alpha that the layer adds.
struct Kind {
    std::vector<std::string> layers;
    /// The pass blends over what is in the window, which keeps there what the layers together keep of it; the alpha
    /// that the pass writes is one minus that share.
    bool writesKept = false;
    auto operator<=>(const Kind&) const = default;
};

bool samples(const std::string& layer)
{
    return layer[0] == 't';
}

bool masks(const std::string& layer)
{
    return layer.find('m') != std::string::npos;
}

/// Positions come in the window's normalised coordinates; each layer's texture coordinates follow from them. The
/// colours go to the fragments as varyings, which the software driver reads for less than uniforms.
std::string vertexShader(const Kind& kind)
{
    std::string varyings;
    const std::string count = std::to_string(kind.layers.size());
    std::string text = "    gl_Position = vec4(a_position.xy, 0.0, 1.0);\n    vec3 place = vec3(a_position.xy, 1.0);\n";
    for (size_t layer = 0; layer < kind.layers.size(); ++layer) {
        const std::string n = std::to_string(layer);
        varyings += "varying vec4 v_c" + n + ";\n";
        text += "    v_c" + n + " = u_colour[" + n + "];\n";
        if (samples(kind.layers[layer]) || masks(kind.layers[layer])) {
            varyings += "varying vec2 v_uv" + n + ";\n";
            text += "    v_uv" + n + " = vec2(dot(u_u[" + n + "], place), dot(u_v[" + n + "], place));\n";
        }
    }
    return "attribute vec4 a_position;\nuniform vec3 u_u[" + count + "], u_v[" + count + "];\nuniform vec4 u_colour[" +
           count + "];\n" + varyings + "void main()\n{\n" + text + "}\n";
}

std::string fragmentShader(const Kind& kind)
{
    const std::vector<std::string>& layers = kind.layers;
    std::string text;
    size_t pictures = 0;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const std::string n = std::to_string(layer);
        text += "varying vec4 v_c" + n + ";\n";
        if (samples(layers[layer]) || masks(layers[layer]))
            text += "varying vec2 v_uv" + n + ";\n";
        if (samples(layers[layer]))
            text += "uniform sampler2D u_t" + std::to_string(pictures++) + ";\n";
    }
    text += "float inside(vec2 uv)\n{\n    vec2 within = step(vec2(0.0), uv) * step(uv, vec2(1.0));\n"
            "    return within.x * within.y;\n}\nvoid main()\n{\n    vec4 sum = vec4(0.0), added;\n"
            "    float kept = 1.0;\n";
    pictures = 0;
    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const std::string& kindOf = layers[layer];
        const std::string n = std::to_string(layer), uv = "v_uv" + n;
        std::string added = "v_c" + n;
        if (samples(kindOf))
            added = "texture2D(u_t" + std::to_string(pictures++) + ", " + uv + ") * " + added;
        if (masks(kindOf))
            added += " * inside(" + uv + ")";
        text += "    added = " + added + ";\n";
        // Clamped as the framebuffer clamps each layer, which matters where a share of a sum beyond 1 is kept.
        if (kindOf.back() == 'x') {
            text += "    sum = added;\n";
            if (kind.writesKept)
                text += "    kept = 0.0;\n";
        } else if (kindOf.back() == 'a') {
            text += "    sum = min(added + sum, vec4(1.0));\n";
        } else {
            text += "    sum = min(added + (1.0 - added.a) * sum, vec4(1.0));\n";
            if (kind.writesKept)
                text += "    kept *= 1.0 - added.a;\n";
        }
    }
    return text +
           (kind.writesKept ? "    gl_FragColor = vec4(sum.rgb, 1.0 - kept);\n}\n" : "    gl_FragColor = sum;\n}\n");
}

struct JoinedProgram {
    Ref<Program> program;
    int colour = -1, u = -1, v = -1;
};

/// What the driver hands from the vertices to the fragments, at least what every driver does.
int mostVaryings()
{
    static const int most = [] {
        GLint vectors = 8;
        glGetIntegerv(GL_MAX_VARYING_VECTORS, &vectors);
        return std::max(int(vectors), 8);
    }();
    return most;
}

/// One for each kind of stack, made when it is first drawn.
const JoinedProgram* programFor(const Kind& kind)
{
    static auto& made = *new std::map<Kind, JoinedProgram>;
    if (const auto found = made.find(kind); found != made.end())
        return found->second.program ? &found->second : nullptr;
    JoinedProgram& joined = made[kind];
    joined.program = Program::create(vertexShader(kind), fragmentShader(kind));
    if (!joined.program)
        return nullptr;
    Program& program = *joined.program;
    int pictures = 0;
    for (const std::string& layer : kind.layers)
        if (samples(layer)) {
            program.setUniform("u_t" + std::to_string(pictures), pictures);
            ++pictures;
        }
    joined.colour = program.getUniformLocation("u_colour");
    joined.u = program.getUniformLocation("u_u");
    joined.v = program.getUniformLocation("u_v");
    return &joined;
}

struct JoinedDraw {
    Kind kind;
    const JoinedProgram* program = nullptr;
    /// What is under the draw keeps this share of itself: 0, 1 or the same share everywhere; or, when it keeps a
    /// share that differs from pixel to pixel, the share that the draw writes as one minus its alpha.
    float keep = 1;
    bool keepsPerPixel = false;
    std::vector<Part> parts;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

/// The software driver builds code of its own on the first draw of each kind of pass, blended one way, over pictures
/// stored and sampled each their own way: tens of milliseconds, which a frame cannot spare.
struct Warmth {
    std::set<std::string> drawn;
    std::vector<Renderer::KindDrawn> inOrder;
    std::vector<std::string> asked;
    bool warming = false;
    std::map<std::tuple<Texture::Format, int, int>, Ref<Texture>> pictures;
};

Warmth& warmth()
{
    static auto& warmth = *new Warmth;
    return warmth;
}

char blendOf(const JoinedDraw& draw)
{
    return draw.keep == 0 ? 'x' : draw.keepsPerPixel ? 'o' : draw.keep == 1 ? 'a' : 'k';
}

constexpr std::string_view Formats = "r54i", Filters = "ln";

/// All that the driver's code for a draw depends on: "tx.rlpn tmo.4lpp co o kept" is a picture stored as Rgba8,
/// sampled linearly, its width a power of two and its height not, replacing what is there, one of 16 bits of colour
/// blended over it, and a solid colour blended over them; blended over the window, and writing what it keeps of it.
std::string nameOf(const JoinedDraw& draw)
{
    const auto power = [](int size) { return (size & (size - 1)) == 0 ? 'p' : 'n'; };
    std::string name;
    for (size_t layer = 0; layer < draw.parts.size(); ++layer) {
        name += draw.kind.layers[layer];
        if (const Texture* texture = draw.parts[layer].texture) {
            name += '.';
            name += Formats[size_t(texture->getFormat())];
            name += Filters[size_t(draw.parts[layer].filter)];
            name += power(texture->getWidth());
            name += power(texture->getHeight());
        }
        name += ' ';
    }
    name += blendOf(draw);
    return draw.kind.writesKept ? name + " kept" : name;
}

/// The draw that `name` names, over a point, which paints no pixel; none when the name is not one.
std::optional<JoinedDraw> warmingDraw(const std::string& name)
{
    std::vector<std::string> words;
    for (size_t start = 0; start < name.size();) {
        const size_t end = std::min(name.find(' ', start), name.size());
        words.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    JoinedDraw draw;
    draw.kind.writesKept = !words.empty() && words.back() == "kept";
    if (draw.kind.writesKept)
        words.pop_back();
    if (words.size() < 2 || words.back().size() != 1)
        return std::nullopt;
    switch (words.back()[0]) {
    case 'x': draw.keep = 0; break;
    case 'o': draw.keepsPerPixel = true; break;
    case 'a': break;
    case 'k': draw.keep = 0.5f; break;
    default: return std::nullopt;
    }
    words.pop_back();
    for (const std::string& word : words) {
        const size_t dot = word.find('.');
        const std::string layer = word.substr(0, dot);
        if (layer.size() < 2 || layer.size() > 3 || std::string_view("tc").find(layer[0]) == std::string::npos ||
            (layer.size() == 3 && layer[1] != 'm') || std::string_view("xao").find(layer.back()) == std::string::npos ||
            samples(layer) != (dot != std::string::npos))
            return std::nullopt;
        draw.kind.layers.push_back(layer);
        Part part;
        if (dot != std::string::npos) {
            const std::string stored = word.substr(dot + 1);
            const size_t format = Formats.find(stored.empty() ? '?' : stored[0]);
            if (stored.size() != 4 || format == std::string::npos || Filters.find(stored[1]) == std::string::npos)
                return std::nullopt;
            const int width = stored[2] == 'p' ? 2 : 3, height = stored[3] == 'p' ? 2 : 3;
            Ref<Texture>& picture = warmth().pictures[{Texture::Format(format), width, height}];
            if (!picture) {
                const std::vector<uint8_t> clear(size_t(width * height) * 4);
                picture = Texture::create(width, height, Texture::Format(format), clear.data());
            }
            part.texture = picture;
            part.filter = Texture::Filter(Filters.find(stored[1]));
        }
        draw.parts.push_back(part);
    }
    draw.program = programFor(draw.kind);
    if (!draw.program)
        return std::nullopt;
    draw.vertices.assign(3, Vertex{Vec3(0), Rgba(), Vec2(0)});
    draw.indices = {0, 1, 2};
    return draw;
}

void paintPass(const std::vector<JoinedDraw>& draws)
{
    for (const JoinedDraw& draw : draws) {
        Warmth& warm = warmth();
        if (std::string name = nameOf(draw); warm.drawn.insert(name).second)
            warm.inOrder.push_back({std::move(name), warm.warming});
        draw.program->program->use();
        std::array<Vec4, MostLayers> colours;
        std::array<Vec3, MostLayers> us, vs;
        int unit = 0;
        for (size_t layer = 0; layer < draw.parts.size(); ++layer) {
            const Part& part = draw.parts[layer];
            if (part.texture)
                part.texture->bindSampledWith(part.filter, unit++);
            colours[layer] = part.colour;
            us[layer] = part.u;
            vs[layer] = part.v;
        }
        const auto count = GLsizei(draw.parts.size());
        glUniform4fv(draw.program->colour, count, &colours[0][0]);
        glUniform3fv(draw.program->u, count, &us[0][0]);
        glUniform3fv(draw.program->v, count, &vs[0][0]);
        if (draw.keep == 0) {
            gl::setBlendFunc(BlendFunc::Opaque);
        } else if (draw.keepsPerPixel) {
            gl::setBlendFunc(BlendFunc::Premultiplied);
        } else if (draw.keep == 1) {
            gl::setBlendFunc(BlendFunc::Additive);
        } else {
            gl::setBlendFunc({BlendFactor::One, BlendFactor::ConstantAlpha});
            glBlendColor(0, 0, 0, draw.keep);
        }
        gl::setVertices(draw.vertices.data());
        glDrawElements(GL_TRIANGLES, GLsizei(draw.indices.size()), GL_UNSIGNED_SHORT, draw.indices.data());
        renderer().countDraw(unsigned(draw.indices.size()));
    }
}

/// Only once all of a pass is drawn: a texture that its pieces sample alike keeps its sampling from one to the next.
void restoreSampling(const std::vector<JoinedDraw>& draws)
{
    for (const JoinedDraw& draw : draws) {
        int unit = 0;
        for (const Part& part : draw.parts)
            if (part.texture)
                part.texture->bindSampledWith(part.texture->getFilter(), unit++);
    }
}

/// The draws of one pass, a program for each set of layers that its pieces sample; none when a program fails.
std::optional<std::vector<JoinedDraw>> drawsOf(const Stack& stack, const Pieces& pieces)
{
    std::vector<JoinedDraw> draws;
    for (const auto& [reached, rectangles] : pieces) {
        JoinedDraw draw;
        for (const Bounds& rectangle : rectangles) {
            const auto base = uint16_t(draw.vertices.size());
            for (const int corner : {0, 1, 2, 2, 1, 3})
                draw.indices.push_back(uint16_t(base + corner));
            for (const float y : {rectangle.max.y, rectangle.min.y})
                for (const float x : {rectangle.min.x, rectangle.max.x})
                    draw.vertices.push_back({Vec3(x, y, 0), Rgba(), Vec2(0)});
        }
        Kind kind;
        for (size_t layer = 0; layer < stack.joined.size(); ++layer) {
            if (!(reached & (1u << layer)))
                continue;
            const Part& part = stack.joined[layer].part;
            kind.layers.push_back(std::string(part.texture ? "t" : "c") + (part.masked ? "m" : "") +
                                  (part.keep == 0                ? 'x'
                                   : part.over || part.keep != 1 ? 'o'
                                                                 : 'a'));
            draw.parts.push_back(part);
            draw.keepsPerPixel = draw.keepsPerPixel || part.over;
            if (!part.over)
                draw.keep *= part.keep;
        }
        kind.writesKept = draw.keepsPerPixel && draw.keep != 0;
        draw.program = programFor(kind);
        draw.kind = std::move(kind);
        if (!draw.program)
            return std::nullopt;
        // A texture sampled twice in one draw is sampled one way; linear shows what nearest does where that is exact.
        for (Part& part : draw.parts)
            for (const Part& other : draw.parts)
                if (part.texture && part.texture == other.texture && part.filter != other.filter)
                    part.filter = Texture::Filter::Linear;
        draws.push_back(std::move(draw));
    }
    return draws;
}

/// A layer as a picture of still layers holds it: what it shows and where.
struct Held {
    Part part;
    unsigned revision = 0;
    Bounds bounds;

    explicit Held(const Sight& sight)
        : part(sight.part), revision(sight.part.texture ? sight.part.texture->getRevision() : 0), bounds(sight.bounds)
    {
    }
    bool operator==(const Held& other) const
    {
        const Part& one = part;
        const Part& two = other.part;
        return one.texture == two.texture && revision == other.revision && one.filter == two.filter &&
               one.colour == two.colour && one.keep == two.keep && one.over == two.over && one.u == two.u &&
               one.v == two.v && one.masked == two.masked && bounds.min == other.bounds.min &&
               bounds.max == other.bounds.max;
    }
};

/// The opaque first layer of a stack over the whole view and the light added right over it that stayed as it was,
/// painted once into a picture that the stack starts from while they stay so: added light sums in any order.
struct StillLayers {
    /// The first layer and the light added right over it in the last stack that began so, in this frame or the last.
    std::vector<Held> last;
    bool seen = false; ///< Such a stack was painted in this frame.
    /// What the picture shows, in a window of this size.
    std::vector<Held> shown;
    Renderer::Viewport viewport;
    Ref<RenderTarget> canvas;
    Ref<Texture> picture;
    bool used = false;
};

StillLayers& stillLayers()
{
    static auto& still = *new StillLayers;
    return still;
}

const Bounds Nowhere{Vec2(HUGE_VALF), Vec2(-HUGE_VALF)};

/// Of the first pass, and of each that goes on after the pictures of a box: where it starts on what the window holds,
/// the shader does not see what is under its layers. A layer's clamp then holds only when no layer before it that may
/// go beyond white (added light, or a colour above its alpha) is kept in a share; and where the share kept differs
/// from pixel to pixel, the pass writes one minus it as alpha, which is the window's own only where no light is added
/// in it or the window is opaque there already.
struct Start {
    bool onWindow = true, opaqueWindow = false, over = false, beyondWhite = false;
    /// A later pass covers all of its box, and takes the layers after it there.
    bool closed = false;
};

/// Takes the layers after the first one by one, as far as one stack can go.
class Planner {
public:
    Planner(const Sight& first, size_t mostVaryings)
        : _mostVaryings(mostVaryings), _first(first.area), _pictures(first.part.texture ? 1 : 0),
          _varyings(first.part.texture ? 2 : 1), _starts{{.onWindow = first.part.keep != 0,
                                                          .beyondWhite = first.part.keep == 1 || !first.within}},
          _stillOpaque(first.part.keep == 0)
    {
        const Bounds region{glm::max(first.rectangle->min, Vec2(-1)), glm::min(first.rectangle->max, Vec2(1))};
        _stack.region = region;
        _stack.joined = {first};
        _stack.taken = 1;
        _roomy = {region.min - 1e-4f, region.max + 1e-4f};
        _corners = {region.min, region.max, Vec2(region.min.x, region.max.y), Vec2(region.max.x, region.min.y)};
    }

    const Bounds& region() const { return _stack.region; }
    bool full() const { return _stack.joined.size() >= MostLayers; }

    /// False where the stack ends before the layer.
    bool take(Sight seen, size_t index, BlendFunc blend)
    {
        if (seen.empty) {
            if (!_inBox)
                _stack.taken = index + 1;
            return true;
        }
        const Bounds inView{glm::max(seen.bounds.min, Vec2(-1)), glm::min(seen.bounds.max, Vec2(1))};
        const bool covers = coversRegion(seen);
        // A layer that keeps the same share of what is under it everywhere must cover the pass; a solid colour that
        // does not is blended over as a picture is. An opaque one hides the pass instead.
        if (seen.summable && seen.part.keep != 1 && !covers)
            seen.part.over = true;
        const bool mapped = seen.part.texture || !covers;
        const bool joins = seen.summable && seen.part.keep != 0 && (covers || seen.whole) &&
                           _pictures + (seen.part.texture ? 1 : 0) <= MostPictures &&
                           _varyings + 1 + (mapped ? 1 : 0) <= _mostVaryings && seen.area >= LeastShare * _first &&
                           _roomy.contains(inView);
        if (joins)
            return join(std::move(seen), index, covers, mapped);
        return paintAround(seen, index, blend);
    }

    /// The stack, once every layer that it can take is taken; none when it sums fewer than two.
    std::optional<Stack> finish() &&
    {
        // Pictures after the last layer of the pass are drawn after it, as they come.
        while (!_stack.boxed.empty() && _stack.boxed.back() >= _stack.taken) {
            _stack.boxes.pop_back();
            _stack.boxed.pop_back();
        }
        if (_stack.joined.size() < 2)
            return std::nullopt;
        return std::move(_stack);
    }

private:
    Bounds clipped(const Bounds& bounds) const
    {
        return {glm::max(bounds.min, region().min), glm::min(bounds.max, region().max)};
    }

    bool coversRegion(const Sight& seen) const
    {
        return (seen.rectangle && seen.rectangle->contains(region())) ||
               (seen.whole && std::ranges::all_of(_corners, [&](Vec2 corner) {
                    const Vec2 uv(glm::dot(seen.part.u, Vec3(corner, 1)), glm::dot(seen.part.v, Vec3(corner, 1)));
                    return glm::all(glm::greaterThanEqual(uv, Vec2(0))) && glm::all(glm::lessThanEqual(uv, Vec2(1)));
                }));
    }

    /// The passes up to the last box, which a layer of the pass goes on in.
    std::span<Start> open() { return std::span(_starts.begin(), _stack.boxes.size() + 1); }

    bool join(Sight seen, size_t index, bool covers, bool mapped)
    {
        const bool light = seen.part.keep == 1 && !seen.part.over, keepsLess = !light;
        const auto clashes = [&](const Start& start) {
            return !start.closed && start.onWindow &&
                   ((keepsLess && start.beyondWhite) || (light && start.over && !start.opaqueWindow));
        };
        // Where it cannot go on in a pass over a box, as a flash over the added light over the machine, a further
        // pass around those boxes starts on what is there after them, as after a box of pictures.
        if (std::ranges::any_of(open(), clashes)) {
            if (clashes(_starts[0]) || _stack.boxes.size() == MostBoxes)
                return false;
            Bounds around = Nowhere;
            for (size_t box = 0; box < _stack.boxes.size(); ++box)
                if (clashes(_starts[box + 1])) {
                    around = around.united(_stack.boxes[box]);
                    _starts[box + 1].closed = true;
                }
            _stack.boxes.push_back(around);
            _stack.boxed.push_back(_stack.boxed.back());
            _starts.push_back({.opaqueWindow = _stillOpaque});
        }
        for (Start& start : open())
            if (!start.closed) {
                start.over = start.over || seen.part.over;
                start.beyondWhite = start.beyondWhite || light || !seen.within;
            }
        seen.part.masked = !covers;
        seen.bounds = clipped(seen.bounds);
        seen.after = _stack.boxes.size();
        seen.index = index;
        _pictures += seen.part.texture ? 1 : 0;
        _varyings += 1 + (mapped ? 1 : 0);
        _stack.joined.push_back(std::move(seen));
        _inBox = false;
        _stack.taken = index + 1;
        return true;
    }

    /// Anything else that stays within a box of modest size is painted around; what lies wholly outside the pass
    /// touches none of its pixels.
    bool paintAround(const Sight& seen, size_t index, BlendFunc blend)
    {
        if (!std::isfinite(seen.bounds.min.x) || !std::isfinite(seen.bounds.max.x) ||
            (!_inBox && _stack.boxes.size() == MostBoxes))
            return false;
        const Bounds shown = clipped(seen.bounds);
        const Bounds own = glm::all(glm::lessThan(shown.min, shown.max)) ? shown : Nowhere;
        const Bounds box = _inBox ? _stack.boxes.back().united(own) : own;
        if (box.min.x < box.max.x && box.area() > MostAround * region().area())
            return false;
        if (!_inBox) {
            _stack.boxes.emplace_back();
            _stack.boxed.emplace_back();
            _starts.emplace_back();
            _inBox = true;
        }
        _stack.boxes.back() = box;
        _stack.boxed.back() = index;
        // Over an opaque first layer, pictures that blend over or add keep the window opaque.
        _stillOpaque = _stillOpaque && (blend == BlendFunc::Premultiplied || blend == BlendFunc::Additive);
        _starts.back().opaqueWindow = _stillOpaque;
        return true;
    }

    Stack _stack;
    size_t _mostVaryings;
    float _first;  ///< The first layer's area.
    Bounds _roomy; ///< The region with slack for the rounding of corners that meet its edge.
    std::array<Vec2, 4> _corners;
    /// Pictures that the pass samples, and varyings that it takes: a colour, and texture coordinates where it samples
    /// or is masked, for each layer.
    size_t _pictures, _varyings;
    std::vector<Start> _starts;
    bool _stillOpaque;
    bool _inBox = false;
};

} // namespace

std::optional<Stack> planStack(std::span<const Renderer::Layer> layers,
                               const std::function<Sight(const Renderer::Layer&)>& see, size_t mostVaryings)
{
    // Most pictures blend in a way that no pass can start from; they are told apart before anything is measured.
    const Material& opening = layers[0].material;
    const bool solid = !opening.texture || opening.texture->isPlainWhite() ||
                       (opening.texture->isOpaque() && layers[0].quad.topLeft.color.a == 255);
    if (opening.blend != BlendFunc::Opaque && opening.blend != BlendFunc::Additive &&
        !(opening.blend == BlendFunc::Premultiplied && solid))
        return std::nullopt;
    const Sight first = see(layers[0]);
    if (!first.summable || !first.rectangle)
        return std::nullopt;
    Planner planner(first, mostVaryings);
    if (!glm::all(glm::lessThan(planner.region().min, planner.region().max)))
        return std::nullopt;
    for (size_t next = 1; next < layers.size() && !planner.full(); ++next)
        if (layers[next].globalZ != layers[0].globalZ ||
            !planner.take(see(layers[next]), next, layers[next].material.blend))
            break;
    return std::move(planner).finish();
}

std::vector<Pieces> piecesOf(const Stack& stack)
{
    const Bounds& region = stack.region;
    // The pass is cut along the edges of masked layers, so that each piece samples only the layers that reach it;
    // not for a layer that reaches nearly all of it, whose few more samples cost less than another draw. It is cut
    // along the boxes too, inside which it stops before their pictures and goes on after them.
    std::vector<float> xs{region.min.x, region.max.x}, ys{region.min.y, region.max.y};
    const auto cutAlong = [&](const Bounds& bounds) {
        xs.insert(xs.end(), {bounds.min.x, bounds.max.x});
        ys.insert(ys.end(), {bounds.min.y, bounds.max.y});
    };
    std::vector<Bounds> reaches;
    for (const Sight& seen : stack.joined) {
        Bounds reach = seen.bounds;
        if (seen.part.masked && reach.area() > (1 - LeastCut) * region.area())
            reach = region;
        if (seen.part.masked && reach.area() < region.area())
            cutAlong(reach);
        reaches.push_back(reach);
    }
    for (const Bounds& box : stack.boxes)
        if (box.min.x < box.max.x)
            cutAlong(box);
    for (std::vector<float>* cuts : {&xs, &ys}) {
        std::ranges::sort(*cuts);
        cuts->erase(std::ranges::unique(*cuts).begin(), cuts->end());
    }
    const auto within = [](const Bounds& bounds, Vec2 point) {
        return glm::all(glm::lessThan(bounds.min, point)) && glm::all(glm::lessThan(point, bounds.max));
    };
    // For each pass (the first, then one after each box) and each piece, the set of layers that it draws.
    const std::vector<Bounds>& boxes = stack.boxes;
    const size_t columns = xs.size() - 1, rows = ys.size() - 1;
    std::vector<std::vector<unsigned>> sets(boxes.size() + 1, std::vector<unsigned>(columns * rows));
    for (size_t row = 0; row < rows; ++row) {
        for (size_t column = 0; column < columns; ++column) {
            const Vec2 centre((xs[column] + xs[column + 1]) / 2, (ys[row] + ys[row + 1]) / 2);
            for (size_t pass = 0; pass < sets.size(); ++pass) {
                if (pass > 0 && !within(boxes[pass - 1], centre))
                    continue;
                // Up to the next box that holds the piece.
                size_t until = pass + 1;
                while (until <= boxes.size() && !within(boxes[until - 1], centre))
                    ++until;
                unsigned reached = 0;
                for (size_t layer = 0; layer < stack.joined.size(); ++layer) {
                    const Sight& seen = stack.joined[layer];
                    if (seen.after >= pass && seen.after < until &&
                        (!seen.part.masked || within(reaches[layer], centre)))
                        reached |= 1u << layer;
                }
                sets[pass][row * columns + column] = reached;
            }
        }
    }
    // Pieces of one set next to each other along a row make one rectangle, and so do such runs of the same columns
    // in the rows after it: fewer triangles, whose edges cost the driver more than their insides.
    std::vector<Pieces> passes(sets.size());
    for (size_t pass = 0; pass < sets.size(); ++pass) {
        struct Run {
            size_t first, end, top;
            unsigned set;
        };
        std::vector<Run> open, next;
        const auto close = [&](const Run& run, size_t bottom) {
            passes[pass][run.set].push_back({Vec2(xs[run.first], ys[run.top]), Vec2(xs[run.end], ys[bottom])});
        };
        for (size_t row = 0; row <= rows; ++row) {
            next.clear();
            for (size_t column = 0; row < rows && column < columns;) {
                const unsigned set = sets[pass][row * columns + column];
                size_t end = column + 1;
                while (end < columns && sets[pass][row * columns + end] == set)
                    ++end;
                if (set) {
                    const auto above = std::ranges::find_if(
                        open, [&](const Run& run) { return run.first == column && run.end == end && run.set == set; });
                    next.push_back(above != open.end() ? *above : Run{column, end, row, set});
                    if (above != open.end())
                        above->set = 0;
                }
                column = end;
            }
            for (const Run& run : open)
                if (run.set)
                    close(run, row);
            std::swap(open, next);
        }
    }
    return passes;
}

void warmUp()
{
    // A share of a frame at a time, in the order asked, so that a loading screen stays smooth and what a show paints
    // first is built first.
    constexpr auto Budget = std::chrono::milliseconds(8);
    Warmth& warm = warmth();
    const auto start = std::chrono::steady_clock::now();
    auto next = warm.asked.begin();
    warm.warming = true;
    for (; next != warm.asked.end() && std::chrono::steady_clock::now() - start < Budget; ++next)
        if (!warm.drawn.contains(*next))
            if (std::optional<JoinedDraw> draw = warmingDraw(*next)) {
                const std::vector<JoinedDraw> draws{std::move(*draw)};
                paintPass(draws);
                restoreSampling(draws);
            }
    warm.warming = false;
    warm.asked.erase(warm.asked.begin(), next);
    if (warm.asked.empty())
        warm.pictures.clear();
}

void endFrame(bool painted)
{
    // What a painted frame did not paint is not kept for later.
    StillLayers& still = stillLayers();
    if (!painted)
        return;
    if (!std::exchange(still.seen, false))
        still.last.clear();
    if (!std::exchange(still.used, false)) {
        still.canvas = nullptr;
        still.picture = nullptr;
        still.shown.clear();
    }
}

} // namespace engine::layers

namespace engine {

using namespace layers;

void Renderer::warmUp(std::span<const std::string> kinds)
{
    std::vector<std::string>& asked = warmth().asked;
    asked.insert(asked.end(), kinds.begin(), kinds.end());
}

const std::vector<Renderer::KindDrawn>& Renderer::kindsDrawn()
{
    return warmth().inOrder;
}

void Renderer::drawLayers(std::span<const Layer> layers)
{
    if (!_painting)
        return;
    // Into a picture, the alpha that one pass leaves may differ; a cached visit keeps draws of its own.
    const bool joins = _framebuffer == 0 && _caching == 0 && !_pass.drawingStencil && !_pass.stencilProgram;
    for (size_t next = 0; next < layers.size();) {
        const size_t painted = joins ? paintTogether(layers.subspan(next)) : 0;
        if (painted > 0) {
            next += painted;
            continue;
        }
        const Layer& layer = layers[next++];
        drawQuad(layer.material, layer.quad, layer.transform, layer.globalZ);
    }
}

size_t Renderer::paintTogether(std::span<const Layer> layers)
{
    const std::optional<Stack> stack = planStack(
        layers, [this](const Layer& layer) { return sightOf(layer); }, size_t(mostVaryings()));
    if (!stack)
        return 0;
    const std::optional<Stack> fromStill = startFromStill(*stack);
    const Stack& painted = fromStill ? *fromStill : *stack;
    std::vector<std::function<void()>> passes;
    for (const Pieces& pieces : layers::piecesOf(painted)) {
        std::optional<std::vector<JoinedDraw>> draws = drawsOf(painted, pieces);
        if (!draws)
            return 0;
        passes.emplace_back([draws = std::move(*draws)] {
            paintPass(draws);
            restoreSampling(draws);
        });
    }
    queue(layers, *stack, passes);
    return stack->taken;
}

void Renderer::queue(std::span<const Layer> layers, const Stack& stack, std::span<std::function<void()>> passes)
{
    // Each pass, and after it the pictures of the next box, as they would have been drawn.
    std::vector<bool> inPass(stack.taken);
    for (const Sight& seen : stack.joined)
        inPass[seen.index] = true;
    const bool opaque = stack.joined[0].part.keep == 0;
    size_t next = 1;
    for (size_t pass = 0; pass < passes.size(); ++pass) {
        _commands.push_back({.globalZ = layers[0].globalZ,
                             .custom = std::move(passes[pass]),
                             .firstBounds = _bounds.size(),
                             .boundsCount = 1,
                             .hides = pass == 0 && opaque ? std::optional(stack.region) : std::nullopt,
                             .paints = true});
        _bounds.push_back(pass == 0 ? stack.region : stack.boxes[pass - 1]);
        if (pass == stack.boxed.size())
            break;
        for (; next <= stack.boxed[pass]; ++next)
            if (!inPass[next])
                drawQuad(layers[next].material, layers[next].quad, layers[next].transform, layers[next].globalZ);
    }
}

std::optional<Stack> Renderer::startFromStill(const Stack& stack)
{
    StillLayers& still = stillLayers();
    const Sight& first = stack.joined[0];
    // Over the whole view, the picture shows one texel a pixel.
    if (first.part.keep != 0 || stack.region.min != Vec2(-1) || stack.region.max != Vec2(1))
        return std::nullopt;
    std::vector<Held> now{Held(first)};
    for (size_t layer = 1; layer < stack.joined.size(); ++layer) {
        const Sight& sight = stack.joined[layer];
        if (sight.after != 0 || sight.part.keep != 1 || sight.part.over)
            break;
        now.emplace_back(sight);
    }
    // Of that light, what the last such stack added too.
    std::vector<size_t> kept;
    std::vector<Held> shown{now[0]};
    if (!still.last.empty() && still.last[0] == now[0])
        for (size_t layer = 1; layer < now.size(); ++layer)
            if (std::ranges::find(still.last.begin() + 1, still.last.end(), now[layer]) != still.last.end()) {
                kept.push_back(layer);
                shown.push_back(now[layer]);
            }
    still.last = std::move(now);
    still.seen = true;
    if (kept.empty())
        return std::nullopt;

    if (shown != still.shown || still.viewport != _viewport || !still.picture) {
        Stack held{.region = stack.region, .joined = {first}};
        for (const size_t layer : kept)
            held.joined.push_back(stack.joined[layer]);
        const std::optional<std::vector<JoinedDraw>> draws = drawsOf(held, layers::piecesOf(held)[0]);
        if (!draws)
            return std::nullopt;
        if (!still.canvas || still.viewport != _viewport)
            still.canvas = RenderTarget::create(_viewport.width, _viewport.height);
        if (!still.canvas)
            return std::nullopt;
        still.viewport = _viewport;
        still.canvas->render({}, [&](Renderer& target) {
            target.addCustom([&] {
                paintPass(*draws);
                restoreSampling(*draws);
            });
        });
        // A new picture each time, since a pass of this frame may already show the last one; and a copy, which the
        // driver samples for less than what a framebuffer draws into.
        still.picture = Texture::create(_viewport.width, _viewport.height, Texture::Format::Rgba8, nullptr);
        still.picture->setFilter(Texture::Filter::Nearest);
        still.canvas->copyInto(*still.picture);
        still.shown = std::move(shown);
    }
    still.used = true;

    Sight picture = first;
    picture.part = {.texture = still.picture,
                    .filter = Texture::Filter::Nearest,
                    .colour = Vec4(1),
                    .keep = 0,
                    .u = Vec3(0.5f, 0, 0.5f),
                    .v = Vec3(0, 0.5f, 0.5f)};
    Stack painted = stack;
    painted.joined = {picture};
    for (size_t layer = 1; layer < stack.joined.size(); ++layer)
        if (!std::ranges::binary_search(kept, layer))
            painted.joined.push_back(stack.joined[layer]);
    return painted;
}

Sight Renderer::sightOf(const Layer& layer)
{
    // A flat colour over an affine picture of the standard program, which keeps all, none or a fixed share of what is
    // under it, can be summed.
    const Material& given = layer.material;
    const bool trims = given.texture && (!given.program || given.program == Program::standard()) &&
                       (given.blend == BlendFunc::Additive || given.blend == BlendFunc::Premultiplied);
    const Quad quad = trims ? layer.quad.trimmedTo(*given.texture) : layer.quad;
    if (quad.topLeft.position == quad.bottomRight.position)
        return Sight{.empty = true};
    static constexpr std::array<uint16_t, 6> indices{0, 1, 2, 2, 1, 3};
    const std::array vertices{quad.topLeft, quad.bottomLeft, quad.topRight, quad.bottomRight};
    Sight seen;
    seen.bounds = keepVisible(vertices, indices, _pass.viewProjection * layer.transform);
    if (_visible.empty())
        return Sight{.empty = true};
    const Vec2 low = glm::max(seen.bounds.min, Vec2(-1)), high = glm::min(seen.bounds.max, Vec2(1));
    seen.area = glm::max(high - low, Vec2(0)).x * glm::max(high - low, Vec2(0)).y;

    Material material = given;
    if (!material.texture)
        material.texture = Texture::white();
    if (!material.program)
        material.program = Program::standard();
    if (material.program == Program::standard() && material.texture->isPlainWhite())
        material.program = Program::colour();
    if (material.program != Program::standard() && material.program != Program::colour())
        return seen;
    const Rgba colour = quad.topLeft.color;
    if (quad.bottomLeft.color != colour || quad.topRight.color != colour || quad.bottomRight.color != colour)
        return seen;
    if (material.texture->isOpaque() && colour.a == 255 &&
        (material.blend == BlendFunc::Premultiplied || material.blend == BlendFunc::Straight))
        material.blend = BlendFunc::Opaque;
    Part& part = seen.part;
    if (material.blend == BlendFunc::Opaque)
        part.keep = 0;
    else if (material.blend == BlendFunc::Additive)
        part.keep = 1;
    else if (material.blend == BlendFunc::Premultiplied && material.program == Program::colour())
        part.keep = 1 - float(colour.a) / 255;
    else if (material.blend == BlendFunc::Premultiplied)
        part.over = true;
    else
        return seen;

    // The same depth at every corner: the window's coordinates are then affine in the picture's.
    std::array<Vec2, 4> place;
    for (size_t corner = 0; corner < 4; ++corner) {
        const Vec4& clip = _clip[corner];
        if (clip.w <= 0 || std::abs(clip.w - _clip[0].w) > 1e-6f * _clip[0].w)
            return seen;
        place[corner] = Vec2(clip) / clip.w;
    }
    const glm::mat2 across(place[2] - place[0], place[1] - place[0]);
    const glm::mat2 texels(vertices[2].uv - vertices[0].uv, vertices[1].uv - vertices[0].uv);
    const auto near = [](Vec2 one, Vec2 other, float slack) {
        return glm::all(glm::lessThanEqual(glm::abs(one - other), Vec2(slack)));
    };
    if (glm::determinant(across) == 0 || !near(place[3], place[2] + place[1] - place[0], 1e-4f) ||
        !near(vertices[3].uv, vertices[2].uv + vertices[1].uv - vertices[0].uv, 1e-5f))
        return seen;
    const glm::mat2 map = texels * glm::inverse(across);
    const Vec2 origin = vertices[0].uv - map * place[0];
    part.u = Vec3(map[0][0], map[1][0], origin.x);
    part.v = Vec3(map[0][1], map[1][1], origin.y);
    part.colour = Vec4(colour.r, colour.g, colour.b, colour.a) / 255.f;
    if (material.program == Program::standard()) {
        part.texture = material.texture;
        part.filter =
            material.texture->getFilter() == Texture::Filter::Linear && landsOnTexels(vertices, *material.texture)
                ? Texture::Filter::Nearest
                : material.texture->getFilter();
    }
    seen.within =
        std::max({colour.r, colour.g, colour.b}) <= colour.a && (!part.texture || part.texture->isWithinAlpha());
    // A mask to the texture's coordinates keeps a layer to its quad only where the quad shows all of the texture;
    // trimmed, it leaves out only texels that add nothing.
    const Quad& shown = layer.quad;
    const std::array corners{shown.topLeft.uv, shown.bottomLeft.uv, shown.topRight.uv, shown.bottomRight.uv};
    seen.whole =
        std::ranges::all_of(
            corners,
            [](Vec2 uv) { return glm::all(glm::lessThan(glm::min(glm::abs(uv), glm::abs(uv - 1.f)), Vec2(1e-6f))); }) &&
        glm::round(corners[0]) + glm::round(corners[3]) == Vec2(1) &&
        glm::round(corners[1]) + glm::round(corners[2]) == Vec2(1);
    seen.rectangle = _visible.size() == indices.size() ? uprightRectangle(indices) : std::nullopt;
    seen.area = std::min(std::abs(glm::determinant(across)), seen.area);
    seen.summable = true;
    return seen;
}

} // namespace engine
