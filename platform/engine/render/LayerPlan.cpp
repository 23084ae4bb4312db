#include "platform/engine/render/LayerPlan.h"

#include <algorithm>
#include <cmath>

namespace engine::layers {
namespace {

/// A layer smaller than this share of the first one's area costs more in the pieces that it cuts the pass into than
/// its own pass does.
constexpr float LeastShare = 0.2f;
/// A pass is cut around a layer only where that spares sampling it over at least this share of the pass.
constexpr float LeastCut = 0.15f;
/// Other pictures between the layers of a pass, which it paints around, cover at most this share of it in one box.
constexpr float MostAround = 0.6f;
/// Boxes of such pictures that one pass paints around.
constexpr size_t MostBoxes = 3;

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

} // namespace engine::layers
