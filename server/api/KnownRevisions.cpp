/*
 * Tracks a mark per owner and the revisions read under it, so that a set is handed out only while
 * its mark still stands. Readers take a mark, read, and offer the result back with that mark; the
 * writer brackets each commit with `changing` and `changed`, which clear the set and move the
 * mark. An owner without an entry shares its shard's `untold` mark. Each shard has its own lock,
 * under which the counter's lock may be taken, never the other way round.
 */
#include "server/api/KnownRevisions.h"

namespace server::api {

uint64_t KnownRevisions::fresh()
{
    const std::lock_guard lock(_counting);
    return ++_marks;
}

// The caller holds the shard's lock. A true result may have erased entries, so iterators and
// references into `owners` are no longer to be used.
bool KnownRevisions::trimmed(Shard& shard)
{
    if (shard.owners.size() < MostPerShard)
        return false;
    // An owner whose commit is under way keeps its place: dropped, it would read as settled at the shard's mark.
    std::erase_if(shard.owners, [](const auto& entry) { return entry.second.commitsUnderWay == 0; });
    // Without a new mark, an owner that went from 1 to 5 and was dropped would read as 1 again,
    // and a reader from before its commit would take the two for equal.
    shard.untold = fresh();
    return true;
}

uint64_t KnownRevisions::mark(uint32_t owner) const
{
    const Shard& shard = shardOf(owner);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.owners.find(owner);
    if (found == shard.owners.end())
        return shard.untold;
    return found->second.commitsUnderWay != 0 ? 0 : found->second.mark;
}

std::optional<std::vector<uint64_t>> KnownRevisions::find(uint32_t owner, uint64_t mark) const
{
    Seen seen = markAndFind(owner);
    return mark != 0 && seen.mark == mark ? std::move(seen.revisions) : std::nullopt;
}

KnownRevisions::Seen KnownRevisions::markAndFind(uint32_t owner) const
{
    const Shard& shard = shardOf(owner);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.owners.find(owner);
    if (found == shard.owners.end())
        return {shard.untold, std::nullopt};
    if (found->second.commitsUnderWay != 0)
        return {0, std::nullopt};
    if (found->second.revisions.empty())
        return {found->second.mark, std::nullopt};
    return {found->second.mark, found->second.revisions};
}

void KnownRevisions::keep(uint32_t owner, uint64_t mark, std::vector<uint64_t> revisions)
{
    Shard& shard = shardOf(owner);
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.owners.find(owner);
    const uint64_t current = found == shard.owners.end()          ? shard.untold
                             : found->second.commitsUnderWay != 0 ? 0
                                                                  : found->second.mark;
    // A commit since the read began has moved the mark or made it 0, so the late result is
    // discarded.
    if (mark == 0 || mark != current || revisions.empty())
        return;
    if (found != shard.owners.end()) {
        found->second.revisions = std::move(revisions);
        return;
    }
    // Trimming moves `untold`, which makes `mark` outdated: the set is then not kept, and the next
    // read starts under the new mark.
    if (!trimmed(shard))
        shard.owners.emplace(owner, Owner{.mark = mark, .revisions = std::move(revisions)});
}

void KnownRevisions::changing(std::span<const uint32_t> owners)
{
    for (const uint32_t owner : owners) {
        Shard& shard = shardOf(owner);
        const std::lock_guard lock(shard.mutex);
        Owner& known = shard.owners[owner];
        // A count, not a flag: with two commits announced, the first `changed` leaves 1 and the
        // mark still reads as 0.
        ++known.commitsUnderWay;
        known.revisions.clear();
    }
}

void KnownRevisions::changed(std::span<const uint32_t> owners)
{
    for (const uint32_t owner : owners) {
        const uint64_t moved = fresh();
        Shard& shard = shardOf(owner);
        const std::lock_guard lock(shard.mutex);
        Owner& known = shard.owners[owner];
        if (known.commitsUnderWay != 0)
            --known.commitsUnderWay;
        known.mark = moved;
        known.revisions.clear();
        // May drop this very owner, which then answers with an `untold` newer than `moved`.
        trimmed(shard);
    }
}

} // namespace server::api
