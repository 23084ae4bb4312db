#include "platform/engine/render/LayerPlan.h"

#include <algorithm>
#include <cmath>

namespace engine::layers {
namespace {

/// A layer smaller than this share of the first one's area costs more in the pieces that it cuts the pass into than
/// its own pass does.
constexpr float LeastShare = 0.2f;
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

} // namespace engine::layers
