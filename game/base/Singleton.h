#pragma once

#include <memory>

namespace QVN::Helper {

/// Base of a process-wide object: made on first use, from any thread, and deleted at exit.
template <class T>
class Singleton {
public:
    static T* getInstance()
    {
        static const std::unique_ptr<T> instance(new T);
        return instance.get();
    }
};

} // namespace QVN::Helper
