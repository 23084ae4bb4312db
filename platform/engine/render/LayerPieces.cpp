// The tiling of a planned stack's passes into rectangles, each of which samples just the layers that reach it. Pure
// geometry, as the plan itself.
#include "platform/engine/render/LayerPlan.h"

#include <algorithm>

namespace engine::layers {
namespace {

/// A pass is cut around a layer only where that spares sampling it over at least this share of the pass.
constexpr float LeastCut = 0.15f;

} // namespace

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
