/*
 * Builds a skeleton and its drawings from a description of parts. The constructor first lists all
 * parts, doubling the paired ones, and then gives each its bones and, if it has drawings, a slot.
 * Parts and slots keep the drawing order, whereas bones are ordered parent first. Bones and pivots
 * grow together, so one index is good for both.
 */
#include "tools/content/skeletons/Figure.h"

#include "tools/content/language/Functions.h"
#include "tools/content/skeletons/Drawing.h"

#include <algorithm>

namespace content {

using engine::Vec2;

Figure::Figure(const Value& description, const Scope& scope) : scale(description["scale"].real(1))
{
    if (description.has("offset"))
        offset = pairOf(description["offset"]);
    // The root already has bone 0, which ends the recursion in addBones.
    parts.push_back({.name = "root", .baseName = "root", .bones = {0}});
    skeleton.bones.push_back({.name = "root"});
    pivots.emplace_back(0);

    const Value colors = description["colors"];
    for (const Value& source : description.required("parts").items()) {
        source.allowKeys({"name", "on", "at", "pair", "bend", "sway", "draw", "looks"});
        const std::string name = source.required("name").text();
        FigurePart part{.name = name, .baseName = name, .source = source};
        if (source.has("draw"))
            part.looks[PlainLook] = drawShapes(source["draw"], colors, scope, name);
        for (const auto& [look, shapes] : source["looks"].entries())
            part.looks[look] = drawShapes(shapes, colors, scope, name + "-" + look);
        // The mirrored "_l" twin comes first and is thus drawn behind "_r". Both keep the base
        // name, by which their children find the right side.
        if (source["pair"].flag(false)) {
            parts.push_back(part);
            parts.back().name += "_l";
            parts.back().isMirrored = true;
            part.name += "_r";
        }
        parts.push_back(part);
    }
    for (FigurePart& part : parts) {
        addBones(part, 0);
        if (part.looks.empty())
            continue;
        part.slot = int32_t(skeleton.slots.size());
        skeleton.slots.push_back({part.name, part.bones[0], part.looks.contains(PlainLook) ? PlainLook : ""});
    }
}

/// Parts are listed in drawing order, so a parent may have to get its bones first.
void Figure::addBones(FigurePart& part, size_t depth)
{
    if (!part.bones.empty())
        return;
    const std::string parentName = part.source["on"].text("root");
    // A paired hand on "arm" finds the arm of its own side; an unpaired part finds "arm_r", the
    // one not mirrored.
    const auto parent = std::ranges::find_if(parts, [&](const FigurePart& other) {
        return other.name == parentName || (other.baseName == parentName && other.isMirrored == part.isMirrored);
    });
    if (parent == parts.end())
        part.source.fail("there is no part \"" + parentName + "\"");
    // A chain of parents longer than the list must contain a loop.
    if (depth > parts.size())
        part.source.fail("\"" + part.name + "\" hangs on itself");
    addBones(*parent, depth + 1);

    Value::List joints = part.source["bend"].items();
    joints.insert(joints.begin(), part.source.required("at"));
    int32_t above = parent->bones.back();
    for (const Value& joint : joints) {
        // Pivots are absolute, while a bone stores its distance from its parent's. With scale 2
        // and no offset, at [10, 0] and a bend at [10, -20] give pivots 20,0 and 20,-40, and the
        // second bone is at 0,-40. The offset is added after mirroring, so it moves both sides the
        // same way.
        const Vec2 pivot = pairOf(joint) * Vec2(part.isMirrored ? -scale : scale, scale) + offset;
        const std::string suffix = part.bones.empty() ? "" : "_" + std::to_string(part.bones.size());
        skeleton.bones.push_back({part.name + suffix, above, {.position = pivot - pivots[above]}});
        above = int32_t(pivots.size());
        part.bones.push_back(above);
        pivots.push_back(pivot);
    }
}

std::string Figure::markup(const std::string& look) const
{
    std::string markup;
    for (const FigurePart& part : parts) {
        // A part without the wanted look shows its plain one, and is left out if it has neither.
        const auto shown = part.looks.find(part.looks.contains(look) ? look : PlainLook);
        if (shown != part.looks.end())
            markup += part.isMirrored ? "<g transform=\"scale(-1 1)\">" + shown->second + "</g>" : shown->second;
    }
    return markup;
}

} // namespace content
