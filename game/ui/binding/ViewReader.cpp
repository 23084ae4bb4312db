/*
 * Builds the key under which the object factory keeps a view's reader from the view's C++ type.
 */
#include "game/ui/binding/ViewReader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace QVN::Helper {

void registerReader(const std::type_info& viewClass, engine::ObjectFactory::InstanceFunction instance)
{
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(viewClass.name(), nullptr, nullptr, nullptr), std::free);
    const std::string name = demangled.get();
    // For "QVN::View::ButtonView" the key is "ButtonViewReader"; without a colon, npos + 1 wraps
    // to 0 and the whole name stays.
    engine::ObjectFactory::instance().registerType(name.substr(name.rfind(':') + 1) + "Reader", instance);
}

} // namespace QVN::Helper
