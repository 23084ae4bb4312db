// Finding nodes, and deciding whether a touch may reach one.
#pragma once

#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/scene/Node.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Touch;
}

namespace QVN::Helper {

/// The layout's root, or null when it is no `T`. `T` is the class or a pointer to it.
template <class T>
std::remove_pointer_t<T>* createNodeWithFile(const std::string& file)
{
    return engine::loadLayoutAs<std::remove_pointer_t<T>>(file);
}

/// A base for a node, such as a sub-scene, that keeps touches from its children while it is not active.
class TouchGate {
public:
    virtual bool isActive() const = 0;

protected:
    ~TouchGate() = default;
};

namespace NodeHelper {
namespace Detail {
engine::Node* findChild(engine::Node* node, std::string_view path, char separator, bool (*fits)(engine::Node*));
}

/// The descendant at a path of names, read from offset `start`. Null, and a miss, when a step is missing or the node is
/// no `T`. `T` is the class or a pointer to it.
template <class T = engine::Node>
std::remove_pointer_t<T>* getChildByName(engine::Node* node, std::string_view path, char separator = '/',
                                         size_t start = 0)
{
    using Result = std::remove_pointer_t<T>*;
    const auto fits = [](engine::Node* found) { return dynamic_cast<Result>(found) != nullptr; };
    return dynamic_cast<Result>(
        Detail::findChild(node, start < path.size() ? path.substr(start) : "", separator, fits));
}

/// False for a hidden node, a closed gate, and a clipping panel that the touch lies outside of.
bool isPropagateTouchEventToChild(engine::Node* node, const engine::Touch* touch);
/// Whether `node` and all its ancestors let the touch through.
bool touchEventReachChild(engine::Node* node, const engine::Touch* touch);

} // namespace NodeHelper
} // namespace QVN::Helper
