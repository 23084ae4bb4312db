#include "platform/engine/core/Object.h"

#include <atomic>
#include <vector>

namespace engine {
namespace {

std::atomic<size_t> living = 0;

std::vector<Object*>& autoreleased()
{
    static auto& objects = *new std::vector<Object*>;
    return objects;
}

} // namespace

Object::Object()
{
    ++living;
}

Object::~Object()
{
    --living;
}

void Object::release()
{
    if (--_references > 0)
        return;
    // A destructor may retain and release its own object in passing; that must not delete it again.
    _references = 1 << 30;
    delete this;
}

void Object::autorelease()
{
    autoreleased().push_back(this);
}

void Object::drainAutoreleased()
{
    while (!autoreleased().empty())
        for (Object* object : std::exchange(autoreleased(), {}))
            object->release();
}

size_t Object::liveCount()
{
    return living;
}

} // namespace engine
