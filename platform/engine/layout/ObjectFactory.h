// How a layout's custom classes become nodes: the loader asks for the reader registered as the class name plus
// "Reader".
#pragma once

#include "platform/engine/core/Object.h"

#include <string>
#include <unordered_map>

namespace engine {

class Node;
struct LayoutNode;

class NodeReader : public Object {
public:
    /// A new autoreleased node with its properties applied. The loader adds the children afterwards, and leaves them
    /// out when this is null, as it is here.
    virtual Node* createNode(const LayoutNode& options);
    /// Applies the name, the custom property and the common properties that the file states.
    virtual void setProperties(Node* node, const LayoutNode& options);
};

class ObjectFactory {
public:
    /// Gives the one reader of a class, which the function's owner keeps alive.
    using InstanceFunction = NodeReader* (*)();

    static ObjectFactory& instance();

    /// The first registration of a name wins.
    void registerType(const std::string& name, InstanceFunction function) { _types.emplace(name, function); }
    bool isRegistered(const std::string& name) const { return _types.contains(name); }
    size_t typeCount() const { return _types.size(); }
    /// Null for an unknown name.
    NodeReader* reader(const std::string& name) const;

private:
    std::unordered_map<std::string, InstanceFunction> _types;
};

} // namespace engine
