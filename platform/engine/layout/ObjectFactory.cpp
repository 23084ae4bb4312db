/*
 * Gives custom classes a default reader and looks up registered readers by name, in one factory
 * that its callers share.
 */
#include "platform/engine/layout/ObjectFactory.h"

#include "platform/engine/layout/LayoutLoader.h"

namespace engine {

Node* NodeReader::createNode(const LayoutNode& /*options*/)
{
    return nullptr;
}

void NodeReader::setProperties(Node* node, const LayoutNode& options)
{
    applyCommonProperties(node, options);
}

ObjectFactory& ObjectFactory::instance()
{
    static ObjectFactory factory;
    return factory;
}

NodeReader* ObjectFactory::reader(const std::string& name) const
{
    const auto type = _types.find(name);
    // A name registered with a null function gives null too.
    return type != _types.end() && type->second ? type->second() : nullptr;
}

} // namespace engine
