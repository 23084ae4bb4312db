/*
 * Turns layout documents into .csb files. All documents are collected into one map first, since a
 * layout may nest one from another document; only then is each entry compiled in an attempt of its
 * own. A layout's tree is read and placed on first request, by its own compilation or by another
 * layout that nests it, and kept in the map for later requests. Compiling adds the timeline to the
 * placed tree and hands the encoded file to the plan.
 */
#include "tools/content/layouts/Layouts.h"

#include "tools/content/layouts/Box.h"

#include <algorithm>

namespace content {
namespace {

struct Layout {
    Value source;
    std::shared_ptr<const Scope> scope;
    std::optional<Box> root;
    std::vector<Need> needs;
    // Set while the tree is being read, which is how nested() recognises a layout that leads back
    // to itself.
    bool isUnderway = false;
};

engine::LayoutNode finished(const Box& box)
{
    engine::LayoutNode node = box.node;
    for (const Box& child : box.children)
        node.children.push_back(finished(child));
    return node;
}

/// The node on which the game runs the timeline.
Box& clipRootOf(Box& root, const Value& path)
{
    Box* box = &root;
    // The path is walked one name at a time: "a/b" means the child b of the root's child a. An
    // empty path has no names and leaves the root itself.
    for (const auto& name : std::filesystem::path(path.text(""))) {
        const auto child = std::ranges::find_if(box->children, [&](const Box& each) { return each.node.name == name; });
        if (child == box->children.end())
            path.fail("no node lies at \"" + path.text() + "\"");
        box = &*child;
    }
    return *box;
}

class Layouts {
public:
    explicit Layouts(Plan& plan) : _plan(plan) {}

    void plan()
    {
        _plan.forEachDocument("layouts", [&](const Document& document) { collect(document); });
        for (auto& [name, layout] : _layouts)
            _plan.attempt([&] { compile(name, layout); });
    }

private:
    void collect(const Document& document)
    {
        const std::filesystem::path name = outputPathOf(document.path, ".csb");
        if (!document.root.has("layouts"))
            return declare(name, document.root, document);
        document.root.allowKeys({"layouts"});
        for (const Value& item : document.root["layouts"].items()) {
            const auto path = name.parent_path() / (item.required("file").text() + ".csb");
            declare(path.lexically_normal(), item.without({"file"}), document);
        }
    }

    void declare(const std::string& name, const Value& source, const Document& document)
    {
        // insert leaves an existing entry alone, so the first description stays and the message
        // can tell where it is.
        if (const auto [other, isNew] = _layouts.insert({name, {source, document.scope}}); !isNew)
            source.fail(name + " is already described at " + other->second.source.where().text());
    }

    LayoutContext contextOf(const Layout& layout)
    {
        return {_plan, *layout.scope, [this](const Value& name) -> const Box& { return nested(name); }};
    }

    const Box& nested(const Value& name)
    {
        const auto found = _layouts.find(name.text());
        if (found == _layouts.end())
            name.fail("unknown layout \"" + name.text() + "\"");
        if (found->second.isUnderway)
            name.fail(name.text() + " would contain itself");
        return rootOf(found->second);
    }

    Box& rootOf(Layout& layout)
    {
        if (layout.root)
            return *layout.root;
        LayoutContext context = contextOf(layout);
        layout.isUnderway = true;
        // Clears the mark on leaving by an exception too; otherwise a layout that failed once
        // would later be reported as containing itself.
        const std::unique_ptr<Layout, void (*)(Layout*)> leave(&layout, [](Layout* left) { left->isUnderway = false; });
        Box root = readBox(layout.source.without({"clips", "clipRoot"}), context);
        place(root);
        layout.needs = std::move(context.needs);
        // The reference stays good because the map gets no new entries once compiling has begun.
        return layout.root.emplace(std::move(root));
    }

    void compile(const std::string& name, Layout& layout)
    {
        Box& root = rootOf(layout);
        LayoutContext context = contextOf(layout);
        // The tree's needs are copied, not moved, and the clips add theirs to the copy.
        context.needs = layout.needs;
        const Value clips = layout.source["clips"];
        engine::LayoutFile file;
        file.timeline = compileClips(clips, clipRootOf(root, layout.source["clipRoot"]), context);
        file.root = finished(root);
        // With "layout" present the clip name is not checked here against this file's own clips.
        if (const Value loop = layout.source["loop"];
            !loop.isNull() && !layout.source.has("layout") && !clips.has(loop.text()))
            loop.fail("there is no clip \"" + loop.text() + "\"");
        _plan.addFile(layout.source.where(), "res/" + name, file.encode(), std::move(context.needs));
    }

    Plan& _plan;
    std::map<std::string, Layout> _layouts;
};

} // namespace

void planLayouts(Plan& plan)
{
    Layouts(plan).plan();
}

} // namespace content
