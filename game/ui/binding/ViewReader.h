// How the layout loader comes by the game's view classes.
#pragma once

#include "platform/engine/layout/ObjectFactory.h"

#include <string>
#include <typeinfo>

namespace QVN {
namespace Helper {

/// Keeps the one object of the class `Reader`, which makes a `View` in its `createNode`.
template <class Reader, class View>
class BaseProjectNodeReaderHelper : public engine::NodeReader {
public:
    static engine::NodeReader* getInstance()
    {
        if (!_instance)
            _instance = new Reader;
        return _instance;
    }
    static void destroyInstance() { delete std::exchange(_instance, nullptr); }

private:
    static inline Reader* _instance = nullptr;
};

/// The reader of nearly every view: it makes a `T` and applies the file's common properties.
template <class T>
class ProjectNodeReaderHelper : public BaseProjectNodeReaderHelper<ProjectNodeReaderHelper<T>, T> {
public:
    engine::Node* createNode(const engine::LayoutNode& options) override
    {
        engine::Node* node = T::createFromWidgetReader();
        if (node)
            this->setProperties(node, options);
        return node;
    }
};

namespace WidgetReader {

/// Makes nothing, so a layout may hold a "BaseMenuLayer" that only its designer sees.
class BaseMenuLayerReader : public BaseProjectNodeReaderHelper<BaseMenuLayerReader, void> {};

} // namespace WidgetReader

/// Registers `instance` under the class's name, without namespaces, plus "Reader".
void registerReader(const std::type_info& viewClass, engine::ObjectFactory::InstanceFunction instance);

} // namespace Helper

template <class T, class Reader = Helper::ProjectNodeReaderHelper<T>>
void registerView()
{
    Helper::registerReader(typeid(T), Reader::getInstance);
}

} // namespace QVN
