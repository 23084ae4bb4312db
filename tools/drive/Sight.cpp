#include "tools/drive/Sight.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <typeindex>
#include <unordered_map>

using namespace engine;

namespace drive {
namespace {

using Visitor = std::function<void(Node&, int depth)>;

void walk(Node* node, int depth, const Visitor& visit)
{
    if (!node || !node->isVisible())
        return;
    visit(*node, depth);
    node->inDrawingOrder([&](Node* child) { walk(child, depth + 1, visit); }, [] {});
}

void walkAll(const Visitor& visit)
{
    walk(director().getRunningScene(), 0, visit);
    walk(director().getNotificationNode(), 0, visit);
}

const Camera* cameraOf(const Node& node)
{
    const Camera* last = nullptr;
    if (const Scene* scene = node.getScene())
        for (const Camera* camera : scene->getCameras())
            if (camera->getCameraFlag() & node.getCameraMask())
                last = camera;
    return last;
}

/// A widget's inner label repeats the widget's text.
std::string ownTextOf(const Node& node)
{
    const std::string text = node.describeText();
    return node.getParent() && node.getParent()->describeText() == text ? "" : text;
}

/// A screen's own class, or its name when a shared class shows it; the engine's bare scene is none.
std::string screenNameOf(const Node& node)
{
    for (const std::string& name : {node.getName(), classNameOf(node)})
        if (name.ends_with("Scene") && name != "Scene")
            return name;
    return "";
}

} // namespace

std::vector<std::string> visibleScreens()
{
    std::vector<std::string> names;
    walkAll([&](Node& node, int) {
        if (std::string name = screenNameOf(node); !name.empty())
            names.push_back(std::move(name));
    });
    return names;
}

std::string identityOf(const Node& node)
{
    const Node* screen = node.getParent();
    while (screen && screenNameOf(*screen).empty())
        screen = screen->getParent();
    return (screen ? screenNameOf(*screen) : "") + "/" + node.getName() + "/" + classNameOf(node) + "/" +
           node.describeText();
}

std::string classNameOf(const Node& node)
{
    static std::unordered_map<std::type_index, std::string> known;
    std::string& name = known[typeid(node)];
    if (name.empty()) {
        const std::unique_ptr<char, void (*)(void*)> full(
            abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
        name = full.get();
        name.resize(std::min(name.find('<'), name.size()));
        name.erase(0, name.rfind(':') + 1);
    }
    return name;
}

Rect windowRectOf(const Node& node)
{
    const Size size = node.getContentSize();
    std::optional<Rect> bounds;
    const auto include = [&](const Rect& rect) { bounds = bounds ? bounds->united(rect) : rect; };
    if (size == Size())
        for (const Node* child : node.getChildren())
            if (const Rect rect = child->isVisible() ? windowRectOf(*child) : Rect(); !rect.isEmpty())
                include(rect);
    if (bounds)
        return *bounds;

    const Mat4 transform = node.getNodeToWorldTransform();
    const Camera* camera = cameraOf(node);
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Vec3 world = transformPoint(transform, Vec3(corner * size.vec(), 0));
        include({camera ? camera->project(world) : Vec2(world), {}});
    }
    return *bounds;
}

std::vector<Node*> findByPath(const std::string& path)
{
    std::optional<std::vector<Node*>> scope;
    std::istringstream steps(path);
    for (std::string step; std::getline(steps, step, '/');) {
        std::optional<size_t> index;
        if (const size_t open = step.rfind('['); open != std::string::npos && step.ends_with(']')) {
            index = std::strtoul(&step[open + 1], nullptr, 10);
            step.resize(open);
        }
        std::vector<Node*> found;
        const Visitor collect = [&](Node& node, int depth) {
            if ((depth > 0 || !scope) && (node.getName() == step || classNameOf(node) == step) &&
                std::ranges::find(found, &node) == found.end())
                found.push_back(&node);
        };
        if (scope)
            for (Node* parent : *scope)
                walk(parent, 0, collect);
        else
            walkAll(collect);
        if (index)
            found = *index < found.size() ? std::vector{found[*index]} : std::vector<Node*>();
        scope = std::move(found);
    }
    return scope.value_or(std::vector<Node*>());
}

std::vector<Node*> findByText(const std::string& text)
{
    const Rect window({0, 0}, director().getWinSize());
    std::vector<Node*> found;
    walkAll([&](Node& node, int) {
        if (ownTextOf(node).find(text) != std::string::npos && node.getDisplayedOpacity() > 0 &&
            window.intersects(windowRectOf(node)))
            found.push_back(&node);
    });
    std::ranges::stable_sort(found, {}, [&](const Node* node) { return node->describeText() == text; });
    return found;
}

void printTree(std::ostream& out)
{
    walkAll([&](Node& node, int depth) {
        std::string text = ownTextOf(node);
        if (node.getName().empty() && text.empty() && node.getChildren().empty() && classNameOf(node) == "Sprite")
            return;
        std::ranges::replace(text, '\n', ' ');
        const Rect rect = windowRectOf(node);
        out << std::string(depth, ' ') << node.getName() << " <" << classNameOf(node) << "> "
            << format("%.0f,%.0f %.0fx%.0f", rect.minX(), rect.minY(), rect.size.width, rect.size.height)
            << (text.empty() ? "" : " \"" + text + '"') << '\n';
    });
    out.flush();
}

} // namespace drive
