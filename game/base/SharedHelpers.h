// Bases for objects that live in a shared pointer, such as view models.
#pragma once

#include <memory>
#include <utility>

namespace QVN::Helper {

/// Gives `weak_from_this()`, which is what `weakly` needs. It works once a shared pointer owns the object, so not yet
/// in the constructor.
template <class T>
class enable_smartptr_from_this : public std::enable_shared_from_this<T> {
};

template <class T>
class CreateSharedHelper {
public:
    template <class... Arguments>
    static std::shared_ptr<T> create(Arguments&&... arguments)
    {
        return std::shared_ptr<T>(new T(std::forward<Arguments>(arguments)...));
    }
};

} // namespace QVN::Helper
