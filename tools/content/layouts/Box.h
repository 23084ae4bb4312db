// A node of a layout while it is being compiled: what was written, what the engine will read, and where it lies.
#pragma once

#include "platform/engine/layout/LayoutFile.h"
#include "tools/content/build/Plan.h"

namespace content {

struct Box {
    Value source;
    engine::LayoutNode node; ///< Without children until the tree is finished.
    std::vector<Box> children;

    /// The size of its picture, text or nested layout.
    std::optional<engine::Size> natural;
    engine::Vec2 anchor{0, 0};
    engine::Vec2 size{0, 0};

    bool isText() const { return node.kind == engine::NodeKind::Text || node.kind == engine::NodeKind::BitmapText; }
};

/// What a layout can refer to, and the record of what it did.
struct LayoutContext {
    const Plan& plan;
    const Scope& scope;
    /// The placed root of another layout.
    std::function<const Box&(const Value& name)> nested;
    std::vector<Need> needs;

    /// Fails on a name that is neither a picture nor a sheet's frame.
    engine::ImageSource image(const Value& name);
    std::string file(const Value& name);
};

/// Reads a node and its children, all but their places.
Box readBox(const Value& source, LayoutContext& context);

/// Sizes and places the whole tree, and dissolves the nameless groups that served only for that.
void place(Box& root);

/// Compiles `clips` for a placed tree. It may give names to nameless nodes on the way to those it moves.
engine::TimelineData compileClips(const Value& clips, Box& root, LayoutContext& context);

} // namespace content
