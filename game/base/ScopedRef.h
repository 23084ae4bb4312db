// Strong and weak holders of engine objects. Main thread only.
//
// The registry retains every object that ever had a weak holder, and lets go in its per-frame sweep once it is the last
// owner. Such an object therefore dies at a fixed point of the frame, and a weak holder never dangles.
#pragma once

#include "game/base/Singleton.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <utility>

namespace QVN::Helper {

/// What all weak holders of one object share. `object` is null once it has expired.
struct RefObject {
    engine::Object* object = nullptr;
};

class ScopedWeakRefManager : public Singleton<ScopedWeakRefManager> {
public:
    std::shared_ptr<RefObject> to_refobj(engine::Object* object);
    /// Releases the objects that only the registry holds. What their destructors orphan goes in the next sweep.
    void update();
    /// A place for a breakpoint; it prints nothing.
    void debug_print() const {}
};

namespace Detail {

// The untyped halves let a header hold a class that it only declares.

class ScopedRefImpl {
public:
    ScopedRefImpl() = default;
    explicit ScopedRefImpl(engine::Object* object) : _object(object) {}

    void reset(engine::Object* object = nullptr) { _object = object; }
    void reset_autorelease(engine::Object* object = nullptr);
    engine::Object* get() const { return _object.get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Object> _object;
};

class ScopedWeakRefImpl {
public:
    ScopedWeakRefImpl() = default;
    explicit ScopedWeakRefImpl(engine::Object* object) { reset(object); }
    explicit ScopedWeakRefImpl(std::shared_ptr<RefObject> record) : _record(std::move(record)) {}

    void reset(engine::Object* object = nullptr);
    engine::Object* get() const { return _record ? _record->object : nullptr; }
    bool expired() const { return get() == nullptr; }
    explicit operator bool() const { return !expired(); }

private:
    std::shared_ptr<RefObject> _record;
};

} // namespace Detail

template <class T>
class ScopedRef : Detail::ScopedRefImpl {
public:
    ScopedRef() = default;
    ScopedRef(T* object) : ScopedRefImpl(object) {}

    void reset() { ScopedRefImpl::reset(); }
    void reset(T* object) { ScopedRefImpl::reset(object); }
    /// Like `reset`, but the old object survives until the end of the frame.
    void reset_autorelease() { ScopedRefImpl::reset_autorelease(); }
    void reset_autorelease(T* object) { ScopedRefImpl::reset_autorelease(object); }

    T* get() const { return static_cast<T*>(ScopedRefImpl::get()); }
    T* operator->() const { return get(); }
    using ScopedRefImpl::operator bool;
};

template <class T>
class ScopedWeakRef : Detail::ScopedWeakRefImpl {
public:
    ScopedWeakRef() = default;
    ScopedWeakRef(T* object) : ScopedWeakRefImpl(object) {}

    void reset() { ScopedWeakRefImpl::reset(); }
    void reset(T* object) { ScopedWeakRefImpl::reset(object); }

    T* get() const { return static_cast<T*>(ScopedWeakRefImpl::get()); }
    T* operator->() const { return get(); }
    ScopedRef<T> lock() const { return get(); }
    using ScopedWeakRefImpl::expired;
    using ScopedWeakRefImpl::operator bool;
};

} // namespace QVN::Helper
