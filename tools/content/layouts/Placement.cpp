// Each axis is settled on its own: first how long a box is, then where it starts. Y points up, as in the engine, but
// columns and grids run from the top.
#include "tools/content/language/Functions.h"
#include "tools/content/layouts/Box.h"
#include "tools/content/pictures/Picture.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Vec2;

constexpr Vec2 ScreenSize{640, 1136};
// The values serve as indices into Vec2, Keys and two-value lists, so X must stay 0 and Y 1.
enum Axis { X, Y };
constexpr Axis Axes[] = {X, Y};

struct AxisKeys {
    // The low end is the one with the smaller coordinate, hence bottom and not top for Y.
    const char *extent, *low, *high, *position, *flow;
};
constexpr AxisKeys Keys[] = {{"width", "left", "right", "x", "row"}, {"height", "bottom", "top", "y", "column"}};

struct Span {
    float start = 0;
    float length = 0;
};

/// The distances that a box keeps from the two ends of its room.
struct Edges {
    // An empty end means that the box is not tied to it, which differs from a distance of 0.
    std::optional<float> low, high;

    float sum() const { return low.value_or(0) + high.value_or(0); }
};

// A distance stated under the edge's own key wins over "at" with its margin. With "at: top-left"
// and a margin of 10 and 20, the X axis gets low = 10 and the Y axis high = 20, while the opposite
// ends stay empty. "center" ties neither end.
Edges edgesOf(const Box& box, Axis axis)
{
    const Value& source = box.source;
    const std::string at = source["at"].text("center");
    constexpr std::string_view Places[] = {"center",   "left",      "right",       "top",         "bottom",
                                           "top-left", "top-right", "bottom-left", "bottom-right"};
    // The edges are found by substring below, so a misspelling such as "stop" would pass for "top"
    // without this check.
    if (!std::ranges::count(Places, at))
        source["at"].fail("\"at\" takes center, an edge such as top, or a corner such as top-left");
    const auto edge = [&](const char* key) -> std::optional<float> {
        if (source.has(key))
            return source[key].real();
        if (at.find(key) != at.npos)
            return source.has("margin") ? pairOf(source["margin"])[axis] : 0;
        return std::nullopt;
    };
    return {edge(Keys[axis].low), edge(Keys[axis].high)};
}

// Unlike edgesOf, this fills both ends, with the default insets if no padding is stated;
// placeChildren relies on that when it reads the low end unchecked.
Edges paddingOf(const Box& box, Axis axis)
{
    const engine::Insets insets = box.source.has("padding") ? insetsOf(box.source["padding"]) : engine::Insets();
    return axis == X ? Edges{insets.left, insets.right} : Edges{insets.bottom, insets.top};
}

/// A number, "fill", "40%", or null.
Value statedExtent(const Box& box, Axis axis)
{
    // The axis's own key goes before "size", and a single size value counts for both axes.
    if (box.source.has(Keys[axis].extent))
        return box.source[Keys[axis].extent];
    const Value size = box.source["size"];
    if (size.isList() && size.items().size() != 2)
        size.fail("a size is one value or two");
    return size.isList() ? size.items()[axis] : size;
}

bool flowsAlong(const Box& box, Axis axis)
{
    return box.source.has(Keys[axis].flow);
}

// Tells whether the box lays its children out itself, in a row, a column or a grid.
bool arranges(const Box& box)
{
    return flowsAlong(box, X) || flowsAlong(box, Y) || box.source.has("grid");
}

template <class B>
std::vector<B*> flowOf(B& box)
{
    std::vector<B*> flow;
    for (B& child : box.children) {
        // Floating children take no part in the flow, so they neither lengthen the box nor use up
        // a cell.
        if (arranges(box) && !child.source["float"].flag(false))
            flow.push_back(&child);
    }
    return flow;
}

// Absolute, because a mirrored box takes as much room as an unmirrored one.
float scaleOf(const Box& box, Axis axis)
{
    return box.node.common.scale ? std::abs((*box.node.common.scale)[axis]) : 1;
}

/// How many cells a grid has along an axis.
int cellCount(const Box& box, Axis axis)
{
    const int columns = box.source["grid"].integer();
    if (columns < 1)
        box.source["grid"].fail("a grid needs at least one column");
    // Rows are rounded up so that a last, partly filled one counts: 7 children in 3 columns give
    // (7 + 2) / 3 = 3 rows.
    return axis == X ? columns : (int(flowOf(box).size()) + columns - 1) / columns;
}

float gapOf(const Box& box, Axis axis)
{
    // The value of "row" or "column" is itself the gap between the children; a grid takes its gap
    // from "gap".
    if (flowsAlong(box, axis))
        return box.source[Keys[axis].flow].real();
    return box.source.has("gap") ? pairOf(box.source["gap"])[axis] : 0;
}

// Declared ahead because the lengths are worked out recursively: a box that hugs its children asks
// for their footprints, which ask for their own extents.
std::optional<float> ownExtent(const Box& box, Axis axis);

/// With its scale and margins.
std::optional<float> footprint(const Box& box, Axis axis)
{
    const auto extent = ownExtent(box, axis);
    // Margins are not scaled: an extent of 100 at scale 0.5 with a left distance of 10 makes 60.
    return extent ? std::optional(*extent * scaleOf(box, axis) + edgesOf(box, axis).sum()) : std::nullopt;
}

/// What just holds the arranged children; nothing when one of them wants whatever there is.
std::optional<float> huggingExtent(const Box& box, Axis axis)
{
    const auto flow = flowOf(box);
    float sum = 0, largest = 0;
    bool anyFills = false;
    for (const Box* child : flow) {
        const auto extent = footprint(*child, axis);
        // A child whose length depends on the room adds nothing to the sum but is remembered,
        // since a box cannot hug something that waits for the box's own length.
        anyFills |= !extent;
        sum += extent.value_or(0);
        largest = std::max(largest, extent.value_or(0));
    }
    // A row is as high as its highest child, which those that fill then match.
    const bool isRowHeight = axis == Y && flowsAlong(box, X) && largest > 0;
    if (anyFills && !isRowHeight)
        return std::nullopt;
    // Across a row or column there is one cell, so no gap is counted there. Along it the lengths
    // are summed: three children of 100 with a gap of 10 and a padding of 5 at both ends make 300
    // + 20 + 10 = 330. In a grid all cells are as large as the largest child. Without children
    // only the padding is left.
    const int cells = box.source.has("grid") ? cellCount(box, axis) : flowsAlong(box, axis) ? int(flow.size()) : 1;
    return (flowsAlong(box, axis) ? sum : largest * cells) + gapOf(box, axis) * std::max(0, cells - 1) +
           paddingOf(box, axis).sum();
}

/// The length that a box has whatever its room; nothing when it depends on the room.
std::optional<float> ownExtent(const Box& box, Axis axis)
{
    // The order of the cases matters. A stated length goes first, and "fill" or a percentage
    // already means that the room decides. Next, a box tied to both ends is stretched between
    // them. Only then do arranged children count, and last the natural size of a picture or text.
    const Value stated = statedExtent(box, axis);
    if (!stated.isNull())
        return stated.isNumber() ? std::optional(stated.real()) : std::nullopt;
    if (const Edges edges = edgesOf(box, axis); edges.low && edges.high)
        return std::nullopt;
    if (arranges(box))
        return huggingExtent(box, axis);
    // Sliced pictures are made to stretch, and a wrapping text takes its width from the room, so
    // their natural size does not bind them.
    if (!box.natural || box.node.own.slices || (axis == X && box.node.own.wrap.value_or(false)))
        return std::nullopt;
    const Vec2 natural = box.natural->vec();
    const Axis other = axis == X ? Y : X;
    const bool keepsShape = box.node.own.image && statedExtent(box, other).isNumber();
    // An image with only the other side stated keeps its proportions: 200 by 100 with a height of
    // 50 becomes round(200 * 50 / 100) = 100 wide.
    return keepsShape ? std::round(natural[axis] * statedExtent(box, other).real() / natural[other]) : natural[axis];
}

/// The share of the room that a percentage states.
std::optional<float> shareOf(const Box& box, Axis axis)
{
    const Value stated = statedExtent(box, axis);
    if (!stated.isText() || stated.text() == "fill")
        return std::nullopt;
    if (!stated.text().ends_with('%'))
        stated.fail("a length is a number, a percentage or \"fill\"");
    // atof stops at the percent sign, so "50%" gives 0.5.
    return float(std::atof(stated.text().c_str()) / 100);
}

/// A text without a size of its own takes that of its string, whatever the game puts into it.
bool adaptsToText(const Box& box)
{
    // Open means that nothing is stated and yet the length is known without the room; a text that
    // wraps or is stretched between two edges fails this on that axis.
    const auto isLeftOpen = [&](Axis axis) { return statedExtent(box, axis).isNull() && ownExtent(box, axis); };
    return box.isText() && isLeftOpen(X) && isLeftOpen(Y);
}

/// Texts are aligned with the edge they are put at, and grow away from it.
void settleAnchor(Box& box, bool isInRow)
{
    using engine::TextAlign;
    // A reference, so the alignment chosen here ends up in the node; one that the source states is
    // kept.
    auto& align = box.node.own.align;
    if (box.isText() && !align) {
        const Edges edges = edgesOf(box, X);
        const bool startsLeft = edges.low || (isInRow && !edges.high) || box.node.own.wrap.value_or(false);
        align = startsLeft ? TextAlign::Left : edges.high ? TextAlign::Right : TextAlign::Center;
    }
    if (box.isText())
        box.anchor.x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? 1 : 0.5f;
    // A stated anchor replaces both coordinates, but the alignment chosen above stays.
    if (box.source.has("anchor"))
        box.anchor = pairOf(box.source["anchor"]);
}

// Settles the length and then the position on one axis. The room is where the box may lie, while
// wholeLength is what a percentage refers to; in a row the first is the child's own slot and the
// second the whole row. The position must already hold a value, since it is written through.
void placeOnAxis(Box& box, Axis axis, Span room, float wholeLength)
{
    const Edges edges = edgesOf(box, axis);
    const float scale = scaleOf(box, axis);
    const auto share = shareOf(box, axis);
    // A box without a length of its own takes its share or fills the room between its edges,
    // rounded down to whole units: 50% of 640 is 320.
    box.size[axis] =
        ownExtent(box, axis).value_or(std::floor(share ? *share * wholeLength : room.length - edges.sum()));
    if (box.size[axis] < 0)
        box.source.fail(std::string("no room is left for this node's ") + Keys[axis].extent);

    const float length = box.size[axis] * scale;
    float start = room.start + (room.length - length) / 2;
    // A box tied to neither end stays centred. If it is tied to both, the low one decides where it
    // starts.
    if (edges.low)
        start = room.start + *edges.low;
    else if (edges.high)
        start = room.start + room.length - *edges.high - length;
    // A mirrored box extends from its anchor the other way. With anchor 0, scale -1, length 100
    // and start 50 the position is 50 + 100 * (1 - 0) = 150, and the box still covers 50 to 150.
    const bool isMirrored = box.node.common.scale && (*box.node.common.scale)[axis] < 0;
    // Corners on whole pixels keep edges and text sharp.
    const float position = std::floor(start) + length * (isMirrored ? 1 - box.anchor[axis] : box.anchor[axis]);
    // A stated x or y replaces the position worked out above, but the offset is added in either
    // case.
    const float offset = box.source.has("offset") ? pairOf(box.source["offset"])[axis] : 0;
    (*box.node.common.position)[axis] = box.source[Keys[axis].position].real(position) + offset;
}

/// `along` is measured in reading order: from the left, or from the top.
Span cellAt(Axis axis, Span room, float along, float length)
{
    // In a room from 0 to 100, a piece of 30 that begins 10 along starts at 10 on X, and at 100 -
    // 10 - 30 = 60 on Y.
    return {axis == X ? room.start + along : room.start + room.length - along - length, length};
}

void placeFlow(Box& parent, Axis axis, Span room)
{
    enum class Justify { Start, Center, End, Spread };
    const auto flow = flowOf(parent);
    // The slot that a child needs, margins included; nothing for a child that fills.
    const auto lengthOf = [&](const Box& box) {
        const auto share = shareOf(box, axis);
        return share ? *share * room.length + edgesOf(box, axis).sum() : footprint(box, axis);
    };
    float gap = gapOf(parent, axis);
    // What remains after the gaps and all children of known length. Fillers share it evenly.
    float spare = room.length - gap * (float(flow.size()) - 1);
    int fillers = 0;
    for (const Box* child : flow) {
        spare -= lengthOf(*child).value_or(0);
        fillers += !lengthOf(*child);
    }
    Justify justify = axis == X ? Justify::Center : Justify::Start;
    if (parent.source.has("justify"))
        justify = parent.source["justify"].choice<Justify>({{"start", Justify::Start},
                                                            {"center", Justify::Center},
                                                            {"end", Justify::End},
                                                            {"spread", Justify::Spread}});
    // Fillers use up the spare length, which leaves nothing for "justify" to distribute.
    const float unused = fillers ? 0 : spare;
    float along = justify == Justify::Center ? unused / 2 : justify == Justify::End ? unused : 0;
    // Three children of 60 in a room of 300 without a gap leave 120, so the gap becomes 60 and
    // they start at 0, 120 and 240. A single child would mean a division by zero and stays at the
    // start.
    if (justify == Justify::Spread && flow.size() > 1)
        gap += unused / float(flow.size() - 1);
    for (Box* child : flow) {
        // The argument of value_or is worked out even without fillers, hence the max.
        const float length = lengthOf(*child).value_or(spare / float(std::max(1, fillers)));
        placeOnAxis(*child, axis, cellAt(axis, room, along, length), room.length);
        along += length + gap;
    }
}

void placeGrid(Box& parent, Axis axis, Span room)
{
    const int columns = cellCount(parent, X);
    const float gap = gapOf(parent, axis);
    // The pitch is a cell with its gap. Adding one gap to the room makes up for the last cell
    // having none: with 320, a gap of 10 and 3 columns it is 330 / 3 = 110, and a cell is 100.
    const float pitch = (room.length + gap) / float(std::max(1, cellCount(parent, axis)));
    int index = 0;
    for (Box* child : flowOf(parent)) {
        // Cells fill up row by row: with 3 columns, index 4 is the second column of the second
        // row.
        const int cell = axis == X ? index % columns : index / columns;
        placeOnAxis(*child, axis, cellAt(axis, room, pitch * float(cell), pitch - gap), pitch - gap);
        ++index;
    }
}

// Replaces a child that does nothing but place others by its own children, so that the file has
// fewer nodes. They take its position in the list, which keeps the order of the nodes.
void dissolveGroups(Box& parent)
{
    std::vector<Box> children;
    for (Box& child : parent.children) {
        // Holds only the child's placement; a node that differs from it in anything else, such as
        // a name, is kept, and so is one marked as animated.
        engine::LayoutNode bare;
        bare.common = {
            .position = child.node.common.position, .size = child.node.common.size, .anchor = child.node.common.anchor};
        if (child.node != bare || child.source.has("animated")) {
            children.push_back(std::move(child));
            continue;
        }
        // Grandchildren are placed from the group's low corner. With position 100, anchor 0.5 and
        // size 40 that corner is at 80, so a grandchild at 10 moves to 90.
        for (Box& grandchild : child.children) {
            *grandchild.node.common.position += *child.node.common.position - child.anchor * child.size;
            children.push_back(std::move(grandchild));
        }
    }
    parent.children = std::move(children);
}

/// What a scroll's children lie in: at least the box, as stated, or on an axis stated as "fit" just what holds them.
Vec2 innerOf(Box& box)
{
    if (!box.node.own.innerSize)
        return box.size;
    Vec2 inner = box.node.own.innerSize->vec();
    const Value stated = box.source["inner"];
    for (const Axis axis : Axes) {
        if (!stated.isList() || !stated.items()[axis].isText())
            continue;
        // Children whose length depends on the room count as 0 here, because the room is what is
        // being measured.
        inner[axis] = 0;
        for (const Box& child : box.children)
            inner[axis] = std::max(inner[axis], footprint(child, axis).value_or(0));
        inner[axis] += paddingOf(box, axis).sum();
    }
    box.node.own.innerSize = engine::Size(inner);
    return glm::max(box.size, inner);
}

// Expects the parent's own size and anchor to be settled. Children get their size on both axes
// before their own children are placed in them, so the work goes down the tree.
void placeChildren(Box& parent)
{
    if (!adaptsToText(parent))
        parent.node.common.size = engine::Size(parent.size);
    parent.node.common.anchor = parent.anchor;

    for (Box& child : parent.children) {
        // placeOnAxis writes into this position and reads the anchor, so both must be set before
        // it runs.
        child.node.common.position = Vec2(0, 0);
        settleAnchor(child, flowsAlong(parent, X));
    }
    const Vec2 inner = innerOf(parent);
    for (const Axis axis : Axes) {
        const Edges padding = paddingOf(parent, axis);
        const Span room{*padding.low, inner[axis] - padding.sum()};
        // Across a row or column the children do not share the room: each is placed in the whole
        // of it, like the children of a plain box.
        const bool isArranged = parent.source.has("grid") || flowsAlong(parent, axis);
        for (Box& child : parent.children) {
            // Floating children ignore the padding and the flow and are placed in the full inner
            // size.
            if (child.source["float"].flag(false))
                placeOnAxis(child, axis, {0, inner[axis]}, inner[axis]);
            else if (!isArranged)
                placeOnAxis(child, axis, room, room.length);
        }
        if (parent.source.has("grid"))
            placeGrid(parent, axis, room);
        else if (isArranged)
            placeFlow(parent, axis, room);
    }
    for (Box& child : parent.children)
        placeChildren(child);
    // Comes last, since the grandchildren's positions within a group must be known before they can
    // be shifted, and deeper groups are already dissolved by then.
    dissolveGroups(parent);
}

} // namespace

void place(Box& root)
{
    settleAnchor(root, false);
    root.node.common.position = Vec2(0, 0);
    // A root is measured against the screen even if it is to be nested, so one that fills becomes
    // 640 by 1136.
    for (const Axis axis : Axes)
        placeOnAxis(root, axis, {0, ScreenSize[axis]}, ScreenSize[axis]);
    // A root's place is its owner's business, unless it asks for one on the screen.
    constexpr std::string_view PlaceKeys[] = {"at", "left", "right", "top", "bottom", "x", "y", "offset"};
    if (std::ranges::none_of(PlaceKeys, [&](std::string_view key) { return root.source.has(key); })) {
        // Cleared only now, because placeOnAxis needed a position to write to.
        root.node.common.position.reset();
        // Owners put a root by its corner, whatever kind it is.
        if (!root.source.has("anchor"))
            root.anchor = {0, 0};
    }
    // The anchor is written to the node in here, so it has to be final by now.
    placeChildren(root);
}

} // namespace content
