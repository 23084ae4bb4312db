// The revisions of each owner's tables as reads found them, kept until a commit raises one of that owner's, so that a
// read of an owner that nothing changed since need not ask the store: every answer reports them.
//
// A kept set must never be older than what the read's own transaction sees, whichever thread commits meanwhile. So the
// one writer tells of each owner whose revisions a commit raises before the commit and again once it is over, and an
// owner's mark moves at each: a reader takes the mark before its transaction takes its view of the store and again
// after, and trusts a set kept under that mark only when both are the same and no commit of the owner was under way.
// Its view then sees every commit of the owner that began before the first mark and none that began after.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace server::api {

class KnownRevisions {
public:
    /// Where the owner's revisions stand; 0 while a commit that raises them is under way, which no set is kept under.
    uint64_t mark(uint32_t owner) const;
    /// What a read found at that mark, while it is still the owner's: else nothing.
    std::optional<std::vector<uint64_t>> find(uint32_t owner, uint64_t mark) const;
    /// Keeps what a read found at that mark, unless the mark has moved since.
    void keep(uint32_t owner, uint64_t mark, std::vector<uint64_t> revisions);

    /// The owner's revisions as the view that `takeView()` takes sees them: as kept, or else as `query()` reads them in
    /// that view, and then kept. The owner is marked before the view and again after: the same mark, with no commit of
    /// the owner's under way, says that the view sees the owner's revisions as they were when they were kept.
    template <class TakeView, class Query>
    std::vector<uint64_t> asSeenBy(uint32_t owner, const TakeView& takeView, const Query& query)
    {
        auto [before, kept] = markAndFind(owner);
        takeView();
        if (before == 0 || mark(owner) != before)
            return query();
        if (kept)
            return std::move(*kept);
        std::vector<uint64_t> found = query();
        keep(owner, before, found);
        return found;
    }

    /// By the writer: a commit that raises these owners' revisions is about to begin, and is over, whether it was made
    /// or failed.
    void changing(std::span<const uint32_t> owners);
    void changed(std::span<const uint32_t> owners);

private:
    /// `mark` and what `find` finds at it, under one lock.
    struct Seen {
        uint64_t mark = 0;
        std::optional<std::vector<uint64_t>> revisions;
    };
    Seen markAndFind(uint32_t owner) const;

    struct Owner {
        uint64_t mark = 0;
        uint32_t commitsUnderWay = 0;
        std::vector<uint64_t> revisions; ///< Empty while none is kept.
    };
    /// Owners are spread over shards by id, so that reads of different owners hardly wait for each other.
    struct Shard {
        mutable std::mutex mutex;
        /// The mark of every owner that is not among `owners`; moved on when they are dropped.
        uint64_t untold = 1;
        std::unordered_map<uint32_t, Owner> owners;
    };
    static constexpr size_t ShardCount = 16;
    /// An owner's set takes some 200 bytes: a shard keeps this many owners, and then starts again, so that all keep as
    /// many as the known sessions, in some 3 MB.
    static constexpr size_t MostPerShard = 1 << 10;

    Shard& shardOf(uint32_t owner) const { return _shards[owner % ShardCount]; }
    /// A mark that no owner has had: every move takes one.
    uint64_t fresh();
    /// Drops the shard's owners once it holds too many, and moves the mark of them all; false when it holds fewer.
    bool trimmed(Shard& shard);

    mutable std::array<Shard, ShardCount> _shards;
    std::mutex _counting;
    uint64_t _marks = 1;
};

} // namespace server::api
