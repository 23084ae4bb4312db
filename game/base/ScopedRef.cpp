/*
 * Keeps one shared record per object in a map that also holds one reference of its own. Weak
 * holders share that record; the sweep nulls the record of each object with no other owner, drops
 * the entry and only then releases, so all holders see the expiry together.
 */
#include "game/base/ScopedRef.h"

#include <unordered_map>
#include <vector>

namespace QVN::Helper {
namespace {

using Records = std::unordered_map<engine::Object*, std::shared_ptr<RefObject>>;

// Never destroyed: other singletons still drop and make holders while the process exits.
Records& liveRecords()
{
    static auto* records = new Records;
    return *records;
}

std::shared_ptr<RefObject> recordOf(engine::Object* object)
{
    auto& record = liveRecords()[object];
    if (!record) {
        record = std::make_shared<RefObject>(RefObject{object});
        object->retain();
    }
    return record;
}

} // namespace

std::shared_ptr<RefObject> ScopedWeakRefManager::to_refobj(engine::Object* object)
{
    return object ? recordOf(object) : nullptr;
}

void ScopedWeakRefManager::update()
{
    std::vector<engine::Object*> orphans;
    std::erase_if(liveRecords(), [&](const auto& entry) {
        // One means that only the reference taken in `recordOf` is left.
        if (entry.first->getReferenceCount() != 1)
            return false;
        orphans.push_back(std::exchange(entry.second->object, nullptr));
        return true;
    });
    // Only now, because destructors make and drop holders of their own.
    for (engine::Object* orphan : orphans)
        orphan->release();
}

void Detail::ScopedRefImpl::reset_autorelease(engine::Object* object)
{
    if (engine::Object* old = get(); old && old != object) {
        // This extra reference outlives the `reset` below and goes when the autorelease pool
        // drains.
        old->retain();
        old->autorelease();
    }
    reset(object);
}

void Detail::ScopedWeakRefImpl::reset(engine::Object* object)
{
    _record = object ? recordOf(object) : nullptr;
}

} // namespace QVN::Helper
