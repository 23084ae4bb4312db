// How the layout loader comes by the game's view classes.
#pragma once

#include "platform/engine/layout/ObjectFactory.h"

#include <string>
#include <typeinfo>

namespace QVN {
namespace Helper {

/// The reader of nearly every view: it makes a `T` and applies the file's common properties.
template <class T>
class ProjectNodeReaderHelper : public engine::NodeReader {
public:
    static engine::NodeReader* getInstance()
    {
        if (!_instance)
            _instance = new ProjectNodeReaderHelper;
        return _instance;
    }
    static void destroyInstance() { delete std::exchange(_instance, nullptr); }

    engine::Node* createNode(const engine::LayoutNode& options) override
    {
        engine::Node* node = T::createFromWidgetReader();
        if (node)
            setProperties(node, options);
        return node;
    }

private:
    static inline ProjectNodeReaderHelper* _instance = nullptr;
};

/// Registers `instance` under the class's name, without namespaces, plus "Reader".
void registerReader(const std::type_info& viewClass, engine::ObjectFactory::InstanceFunction instance);

} // namespace Helper

template <class T, class Reader = Helper::ProjectNodeReaderHelper<T>>
void registerView()
{
    Helper::registerReader(typeid(T), Reader::getInstance);
}

} // namespace QVN
