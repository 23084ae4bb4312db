/*
 * Takes default copying away from derived classes; the protected destructor prevents deletion
 * through this base.
 */
#pragma once

namespace zadurodi {

class Noncopyable {
public:
    Noncopyable(const Noncopyable&) = delete;
    Noncopyable& operator=(const Noncopyable&) = delete;

protected:
    Noncopyable() = default;
    ~Noncopyable() = default;
};

} // namespace zadurodi
