/*
 * Turns lines of text into SVG markup with fills, patches, shading and outlines. The Painter first
 * reads all input into a flat list of shapes, each holding finished outlines of points, and only
 * then writes markup, because a shape has to know the patches that follow it. Ovals, tubes and
 * mirrored halves become plain points early, so groups can move, scale and turn them all alike. Y
 * points up throughout and is flipped only where a point is written into a path.
 */
#include "tools/content/skeletons/Drawing.h"

#include "platform/engine/core/Planar.h"
#include "tools/content/language/Functions.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <sstream>

namespace content {
namespace {

using engine::Vec2;

// For solid shapes. A stroke is centred on its path, so half of it lies outside the shape.
constexpr float OutlineWidth = 5;
constexpr float ThinOutlineWidth = 3.5f;
constexpr float DeepestShade = 24;
constexpr const char* OutlineColor = "#1c1428";
constexpr const char* ShadePaint = R"(fill="#2a1458" fill-opacity=".27")";
constexpr const char* LightPaint = R"(fill="#fffbe0" fill-opacity=".28")";

// Solid has shading and the thick outline, Inked an outline of the shape's own width, and Flat
// none. Patch is drawn only inside the shape before it, Line is an open stroke, and Glow fades
// outward.
enum class Style { Solid, Inked, Flat, Patch, Line, Glow };

// The third number is a tube's half-width at this point, or the turn in degrees when the point
// holds an oval's radii. Plain outlines ignore it.
struct Point {
    Vec2 at{0};
    float radius = 0;
    bool isCorner = false;
};
using Outline = std::vector<Point>;

// The width matters only to Inked and Line. There are several outlines when a shape or its group
// is paired; each is painted on its own.
struct Shape {
    Style style = Style::Solid;
    std::string color;
    float opacity = 1;
    float width = ThinOutlineWidth;
    std::vector<Outline> outlines;
};

Outline mirrored(Outline outline)
{
    for (Point& point : outline)
        point.at.x = -point.at.x;
    return outline;
}

Outline withOtherHalf(Outline half)
{
    // The mirrored points are added backwards, so the outline runs on down the other side. Points
    // at x = 0 are shared by both halves and not repeated: 0,300 80,260 60,120 0,100 gains -60,120
    // and -80,260, six points in all.
    const Outline other = mirrored(half);
    std::copy_if(other.rbegin(), other.rend(), std::back_inserter(half), [](Point point) { return point.at.x != 0; });
    return half;
}

/// The radii's third number turns the oval clockwise.
Outline ovalOf(const Point& centre, const Point& radii)
{
    constexpr int Steps = 12;
    // The direction of the first radius after the turn. At 90 degrees it is 0,-1, so the first
    // radius points straight down.
    const Vec2 across(std::cos(glm::radians(radii.radius)), -std::sin(glm::radians(radii.radius)));
    Outline outline;
    for (int step = 0; step < Steps; ++step) {
        const float angle = glm::radians(360.f * step / Steps);
        outline.push_back({centre.at + across * radii.at.x * std::cos(angle) +
                           Vec2(-across.y, across.x) * radii.at.y * std::sin(angle)});
    }
    return outline;
}

/// Round a spine whose points have radii. An end without a radius is a spike.
Outline tubeOf(const Outline& spine)
{
    // Goes up the left side and back down the right. The spine 0,0,10 100,0,10 gives -8.5,0 0,10
    // 100,10 108.5,0 100,-10 0,-10.
    Outline left, right;
    for (size_t index = 0; index < spine.size(); ++index) {
        const auto& [at, radius, isCorner] = spine[index];
        const bool isFirst = index == 0, isLast = index + 1 == spine.size();
        // Between the ends the direction is taken from neighbour to neighbour, which keeps the
        // sides even through a bend; an end has just one neighbour. Two neighbours at the same
        // place would have no direction to normalise.
        const Vec2 along = glm::normalize(spine[isLast ? index : index + 1].at - spine[isFirst ? 0 : index - 1].at);
        const Vec2 side = Vec2(-along.y, along.x) * radius;
        if (radius == 0) {
            left.push_back({at, 0, true});
            continue;
        }
        // The extra point beyond each end rounds the cap.
        if (isFirst)
            left.push_back({at - along * radius * 0.85f});
        left.push_back({at + side});
        right.push_back({at - side});
        if (isLast)
            left.push_back({at + along * radius * 0.85f});
    }
    left.insert(left.end(), right.rbegin(), right.rend());
    return left;
}

std::string spelled(Vec2 point)
{
    // Rounded to tenths, with Y negated for SVG. The trailing space separates the point from the
    // next.
    return spell(std::round(point.x * 10) / 10.0) + " " + spell(std::round(-point.y * 10) / 10.0) + " ";
}

/// A smooth curve through the points, which bends sharply only at corners.
std::string pathOf(const Outline& points, bool isClosed, Vec2 shift = Vec2(0))
{
    const int count = int(points.size());
    // A closed path wraps around, while an open one repeats its end points, so that its first and
    // last tangents follow the end segments.
    const auto at = [&](int index) {
        return points[isClosed ? (index + count) % count : std::clamp(index, 0, count - 1)];
    };
    // The control point beside one point on the way to another. It lies parallel to the line
    // between the point's two neighbours, at 0.35 of the segment's length, so the handles on both
    // sides are in line and the curve runs smoothly. In 0,0 100,0 100,100 the middle point's
    // handle toward the last is at 124.7,24.7.
    const auto handle = [&](int index, int toward) {
        const Vec2 chord = at(toward).at - at(index).at;
        const Vec2 tangent = at(toward).at - at(2 * index - toward).at;
        // The tangent is zero when both neighbours coincide, as in a closed path of two points,
        // and could not be normalised.
        const bool isSharp = at(index).isCorner || glm::length(tangent) == 0;
        return at(index).at + shift + (isSharp ? Vec2(0) : glm::normalize(tangent) * glm::length(chord) * 0.35f);
    };
    std::string path = "M" + spelled(points[0].at + shift);
    for (int index = 0; index < (isClosed ? count : count - 1); ++index)
        path += "C" + spelled(handle(index, index + 1)) + spelled(handle(index + 1, index)) +
                spelled(at(index + 1).at + shift);
    return isClosed ? path + "Z" : path;
}

/// Four times the area over the perimeter: a circle's diameter, or twice a band's width.
float thicknessOf(const Outline& outline)
{
    float doubleArea = 0, perimeter = 0;
    Vec2 last = outline.back().at;
    // Starting from the last point closes the outline. The sum is negative for one direction of
    // travel, hence the abs below: a square of side 100 gives 2 * 20000 / 400 = 100.
    for (const Point& point : outline) {
        doubleArea += last.x * point.at.y - last.y * point.at.x;
        perimeter += glm::distance(last, point.at);
        last = point.at;
    }
    return perimeter > 0 ? 2 * std::abs(doubleArea) / perimeter : 0;
}

std::string element(const std::string& path, const std::string& attributes)
{
    return "<path d=\"" + path + "\" " + attributes + "/>";
}

std::string stroke(const std::string& color, float width)
{
    return "stroke=\"" + color + "\" stroke-width=\"" + spell(width) +
           R"(" stroke-linejoin="round" stroke-linecap="round")";
}

std::string fillOf(const Shape& shape)
{
    return "fill=\"" + shape.color + "\" opacity=\"" + spell(shape.opacity) + "\" ";
}

// Call read before markup. Colours and scope are held by reference and must outlive the painter.
class Painter {
public:
    Painter(const Value& colors, const Scope& scope, std::string idPrefix)
        : _colors(colors), _scope(scope), _idPrefix(std::move(idPrefix))
    {
    }

    void read(const Value& shapes)
    {
        if (shapes.isText())
            return _shapes.push_back(shapeOf(shapes));
        if (shapes.isMap())
            return readGroup(shapes);
        for (const Value& item : shapes.items())
            read(item);
    }

    std::string markup()
    {
        std::string markup;
        for (size_t index = 0; index < _shapes.size(); ++index) {
            for (const Outline& outline : _shapes[index].outlines)
                markup += painted(_shapes[index], outline, patchesAfter(index));
        }
        return markup;
    }

private:
    void readGroup(const Value& group)
    {
        group.allowKeys({"at", "scale", "turn", "pair", "draw"});
        const Vec2 place = group.has("at") ? pairOf(group["at"]) : Vec2(0);
        const Vec2 scale = group.has("scale") ? pairOf(group["scale"]) : Vec2(1);
        const size_t first = _shapes.size();
        read(group.required("draw"));
        // Runs after the inner shapes are read, so nested groups apply from the inside out. Stroke
        // widths are not scaled.
        for (Shape& shape : std::span(_shapes).subspan(first)) {
            for (Outline& outline : std::exchange(shape.outlines, {})) {
                // Scales, turns, then moves. The mirror image is made last, across x = 0 of the
                // surrounding drawing and not of the group: with at [50, 0] and scale [2, 2], the
                // point 10,0 lands at 70,0 and its twin at -70,0.
                for (Point& point : outline)
                    point.at = place + engine::rotated(point.at * scale, group["turn"].real(0));
                shape.outlines.push_back(outline);
                if (group["pair"].flag(false))
                    shape.outlines.push_back(mirrored(outline));
            }
        }
    }

    Shape shapeOf(const Value& line) const
    {
        std::istringstream words(line.text());
        std::string style, color;
        words >> style >> color;
        Shape shape;
        shape.style = Value(style, line.where())
                          .choice<Style>({{"solid", Style::Solid},
                                          {"inked", Style::Inked},
                                          {"flat", Style::Flat},
                                          {"patch", Style::Patch},
                                          {"line", Style::Line},
                                          {"glow", Style::Glow}});
        // The figure's own colours come before the palette.
        const engine::Rgba rgba = colorOf(_colors.has(color) ? _colors[color] : Value(color, line.where()), _scope);
        shape.color = "rgb(" + spell(rgba.r) + "," + spell(rgba.g) + "," + spell(rgba.b) + ")";
        shape.opacity = rgba.a / 255.f;

        std::set<std::string> forms;
        Outline points;
        for (std::string word; words >> word;) {
            Point point{.isCorner = word.ends_with('!')};
            // The count tells the words apart: "4" is a width, "80,260" a point and "80,260,12" a
            // point with a radius. Scanning stops at a final "!", which was noted above.
            const int numbers = std::sscanf(word.c_str(), "%f,%f,%f", &point.at.x, &point.at.y, &point.radius);
            // "sharp" turns only the points after it into corners, whereas the position of the
            // other form words does not matter.
            if (word == "sym" || word == "pair" || word == "oval" || word == "tube" || word == "sharp")
                forms.insert(word);
            else if (numbers == 1)
                shape.width = point.at.x;
            else if (numbers > 1)
                points.push_back({point.at, point.radius, point.isCorner || forms.contains("sharp")});
            else
                line.fail("\"" + word + "\" is neither a point nor one of: sym pair oval tube sharp");
        }
        if (points.size() < 2)
            line.fail("a shape needs at least two points");
        // An oval reads only its first two points, centre and radii.
        points = forms.contains("oval")   ? ovalOf(points[0], points[1])
                 : forms.contains("tube") ? tubeOf(points)
                                          : points;
        shape.outlines = {forms.contains("sym") ? withOtherHalf(points) : points};
        if (forms.contains("pair"))
            shape.outlines.push_back(mirrored(points));
        return shape;
    }

    std::string patchesAfter(size_t index) const
    {
        std::string markup;
        // Takes the unbroken run of patches after the shape; any other style ends it.
        while (++index < _shapes.size() && _shapes[index].style == Style::Patch) {
            for (const Outline& outline : _shapes[index].outlines)
                markup += element(pathOf(outline, true), fillOf(_shapes[index]));
        }
        return markup;
    }

    // The order is that of the layers: fill, then clipped patches and shading, then the outline,
    // which covers the clipped edge.
    std::string painted(const Shape& shape, const Outline& outline, const std::string& patches)
    {
        const std::string path = pathOf(outline, shape.style != Style::Line);
        const std::string filled = element(path, fillOf(shape));
        const auto edge = [&](float width) { return element(path, "fill=\"none\" " + stroke(OutlineColor, width)); };
        switch (shape.style) {
        case Style::Solid: return filled + within(path, patches + shading(outline)) + edge(OutlineWidth);
        case Style::Inked: return filled + within(path, patches) + edge(shape.width);
        case Style::Flat: return filled + within(path, patches);
        case Style::Line: return element(path, "fill=\"none\" " + stroke(shape.color, shape.width));
        case Style::Glow: return glow(path, shape);
        case Style::Patch: break;
        }
        return "";
    }

    /// A shape less a shifted copy of itself is a crescent along one side.
    static std::string shading(const Outline& outline)
    {
        // A thickness of 100 gives a depth of 17.
        const float depth = std::min(thicknessOf(outline) * 0.17f, DeepestShade);
        const auto crescent = [&](Vec2 shift, const std::string& paint) {
            return element(pathOf(outline, true) + pathOf(outline, true, shift), "fill-rule=\"evenodd\" " + paint);
        };
        // The copy for the shade moves up and to the left, leaving a dark crescent at the lower
        // right; the one for the light moves down and to the right, leaving a bright one at the
        // upper left. Even-odd filling also paints the part of the copy outside the shape, so the
        // result has to go through within.
        return crescent(Vec2(-0.6f, 1) * depth, ShadePaint) + crescent(Vec2(0.2f, -0.4f) * (depth + 4), LightPaint);
    }

    std::string within(const std::string& path, const std::string& markup)
    {
        if (markup.empty())
            return "";
        const std::string id = nextId();
        return "<clipPath id=\"" + id + "\">" + element(path, "") + "</clipPath><g clip-path=\"url(#" + id + ")\">" +
               markup + "</g>";
    }

    std::string glow(const std::string& path, const Shape& shape)
    {
        // A radial gradient spans the bounding box of its path by default, so the glow centres
        // itself on any outline.
        const std::string id = nextId();
        const std::string stop = "<stop stop-color=\"" + shape.color + "\" ";
        return "<radialGradient id=\"" + id + "\">" + stop + "offset=\".3\" stop-opacity=\".7\"/>" + stop +
               "offset=\"1\" stop-opacity=\"0\"/></radialGradient>" + element(path, "fill=\"url(#" + id + ")\"");
    }

    // The count starts anew with each painter, so drawings that share a document need different
    // prefixes.
    std::string nextId() { return _idPrefix + "-" + std::to_string(++_ids); }

    const Value& _colors;
    const Scope& _scope;
    std::string _idPrefix;
    std::vector<Shape> _shapes;
    int _ids = 0;
};

} // namespace

std::string drawShapes(const Value& shapes, const Value& colors, const Scope& scope, const std::string& idPrefix)
{
    Painter painter(colors, scope, idPrefix);
    painter.read(shapes);
    return painter.markup();
}

} // namespace content
