// Reference counting for everything that lives in a scene. Main thread only.
//
// Counts are exact: the game frees an object when its own registry is the last holder, so a hidden retain anywhere in
// the engine would keep a whole screen alive.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace engine {

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    void retain() { ++_references; }
    void release();
    /// One release, deferred to the end of the frame.
    void autorelease();
    int getReferenceCount() const { return _references; }

    /// Performs the deferred releases. The director calls this at the end of each frame.
    static void drainAutoreleased();
    static size_t liveCount();

private:
    int _references = 1;
};

/// Retains what it holds.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : _object(object)
    {
        if (_object)
            _object->retain();
    }
    Ref(const Ref& other) : Ref(other.get()) {}
    Ref(Ref&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    Ref& operator=(Ref other) noexcept
    {
        std::swap(_object, other._object);
        return *this;
    }
    ~Ref()
    {
        if (_object)
            _object->release();
    }

    T* get() const { return static_cast<T*>(_object); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

private:
    // Untyped, so that a header can hold a Ref to a class that it only declares.
    Object* _object = nullptr;
};

/// The one way to make an object: `new T(arguments...)`, autoreleased, then its `bool init()` if it has one. Null when
/// that fails.
template <class T, class... Arguments>
T* make(Arguments&&... arguments)
{
    T* object = new T(std::forward<Arguments>(arguments)...);
    object->autorelease();
    if constexpr (requires { object->init(); })
        return object->init() ? object : nullptr;
    return object;
}

/// Like `make`, for a class that is default-constructed and takes its arguments in `init`.
template <class T, class... Arguments>
T* makeWithInit(Arguments&&... arguments)
{
    T* object = new T;
    object->autorelease();
    return object->init(std::forward<Arguments>(arguments)...) ? object : nullptr;
}

} // namespace engine
