// Process-wide objects, made on first use and deleted at exit, each registered with the one `ProcessReset`.
#pragma once

#include "platform/engine/core/ProcessReset.h"

#include <memory>

namespace QVN::Helper {

using engine::ProcessReset;

/// Base of a process-wide object: made on first use, from any thread, and deleted at exit.
template <class T>
class Singleton {
public:
    static T* getInstance()
    {
        static const std::unique_ptr<T> instance(&ProcessReset::add(*new T));
        return instance.get();
    }
};

} // namespace QVN::Helper
