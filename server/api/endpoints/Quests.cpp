// Finding company for a quest, and the requests that open and close one hunter's part in it.

#include "game/records/ItemId.h"
#include "game/records/RoomProtocol.h"
#include "server/api/Call.h"
#include "server/api/Paging.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRun.h"
#include "server/api/quests/RoomIds.h"
#include "server/http/Crypto.h"

#include <deque>

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr size_t HelpersOffered = 10;
constexpr size_t HelperSlots = 3;
constexpr size_t HuntersOnMap = 10;

/// The hunters who may keep the caller company, in the order in which they are offered: friends first, then by how
/// near their level is, then by id. The caller and those whom it blocked are none of them.
class Company {
public:
    // Friends, level and the view of the standings are taken once, here, and every later placing
    // uses them. The object keeps a reference to the call and must not outlive it.
    explicit Company(Call& call)
        : _call(call), _friends(call.friendIds(call.callerId)), _level(call.me().hunter.level), _kept(call.standings())
    {
    }

    /// The first `count` of `ids` who are company, in order. They are placed by their kept levels, so that only the
    /// summaries shown are read.
    std::vector<HunterLiteDto> among(std::vector<uint32_t> ids, size_t count)
    {
        // std::ranges::unique drops only neighbouring equals, so the ids must be sorted first. A
        // host of two rooms is then placed once.
        std::ranges::sort(ids);
        ids.erase(std::ranges::unique(ids).begin(), ids.end());
        std::vector<std::tuple<bool, uint32_t, uint32_t>> placed;
        for (const uint32_t id : ids) {
            // An id without a key in the Company order is dropped. The tuple sorts by its parts in
            // turn, and false comes before true, so friends lead. For a caller of level 20, a
            // friend of level 35 gives (false, 15, id) and goes before a stranger of level 21 with
            // (true, 1, id).
            if (const auto key = _kept.keyOf(Order::Company, id))
                placed.emplace_back(!isFriend(id), gapTo(valueOf(*key)), id);
        }
        std::ranges::sort(placed);
        std::vector<HunterLiteDto> hunters;
        for (const auto& [stranger, gap, id] : placed) {
            // Stopping here, before the block lookup and the summary, keeps the reads down to the
            // hunters needed. One who is blocked or has no summary takes no place, and the next in
            // order is tried.
            if (hunters.size() >= count)
                break;
            if (!joins(id))
                continue;
            if (auto hunter = _call.findSummary(id)) {
                hunter->is_friend = isFriend(id);
                hunters.push_back(std::move(*hunter));
            }
        }
        return hunters;
    }

    /// The first `count` of those who `fit`: the friends, then the others from the hunters kept by level, the
    /// nearest levels first, a few at a time.
    std::vector<HunterLiteDto> first(size_t count, const std::function<bool(uint32_t)>& fits)
    {
        std::vector<uint32_t> friends;
        std::ranges::copy_if(_friends, std::back_inserter(friends), fits);
        auto hunters = among(friends, count);
        const auto add = [&](uint32_t id) {
            // Friends were already placed by among(), so they are refused here; otherwise the walk
            // through the levels would list them a second time.
            if (isFriend(id) || !joins(id) || !fits(id))
                return;
            if (auto hunter = _call.findSummary(id))
                hunters.push_back(std::move(*hunter));
        };
        const auto lowest = _kept.from(Order::Company, 0, 1);
        // Each round looks one level further down and up from the caller. With a caller of level
        // 20 and kept levels 18 to 25, gap 0 reads level 20, gap 1 reads 19 and 21, gap 3 reads
        // only 23, and gap 6 finds nothing on either side and ends the search.
        for (uint32_t gap = 0; hunters.size() < count; ++gap) {
            // gap <= _level has to be tested first, since the unsigned _level - gap would wrap
            // around below zero. The lowest kept level tells when there is nobody further down.
            const bool lower = gap <= _level && !lowest.empty() && valueOf(lowest[0]) <= _level - gap;
            // This asks for any key at this level or above, not just at this level, so an empty
            // level in between does not end the search.
            const bool higher = !_kept.from(Order::Company, standingKey(_level + gap, 0), 1).empty();
            if (!lower && !higher)
                break;
            Level below(_kept, lower ? std::optional(_level - gap) : std::nullopt);
            // At gap 0 both sides would be the caller's own level. Only `below` reads it, or each
            // hunter there would be added twice.
            Level above(_kept, higher && gap != 0 ? std::optional(_level + gap) : std::nullopt);
            // The two levels at one distance, merged by id.
            while (hunters.size() < count) {
                // next() only looks and does not consume, so it can be asked again below to see
                // which side gave the id. End is the largest uint32_t, so a side that has run out
                // loses to any real id, and the minimum is End only when both are finished.
                const uint32_t next = std::min(below.next(count), above.next(count));
                if (next == Level::End)
                    break;
                (next == below.next(count) ? below : above).pop();
                // add() may turn the hunter down, so the loop is bounded by the size of the list
                // and not by the number of ids read.
                add(next);
            }
        }
        return hunters;
    }

private:
    /// The ids of the hunters of one level, ascending, read a few at a time.
    class Level {
    public:
        static constexpr uint32_t End = std::numeric_limits<uint32_t>::max();

        // Without a level the reader is empty from the start, and next() gives End without a read.
        Level(const Standings::View& kept, std::optional<uint32_t> level) : _kept(kept), _level(level) {}

        /// End when there are none left.
        uint32_t next(size_t batch)
        {
            // A refill happens only when each id read has been popped, so it can go on from just
            // after the last one. For a level with ids 5 and 9, the first read stops at the next
            // level's key; once both are popped, a read from id 10 finds none and sets _done,
            // which spares further reads.
            if (_read.empty() && _level && !_done) {
                const StandingKey from = standingKey(*_level, _last ? *_last + 1 : 0);
                // At least 16 keys are asked for, as some of the hunters may be turned down by
                // add().
                for (const StandingKey key : _kept.from(Order::Company, from, std::max<size_t>(batch, 16))) {
                    // The keys run on into the next level, so the first one with another value
                    // ends this level.
                    if (valueOf(key) != *_level)
                        break;
                    _read.push_back(idOf(key));
                }
                _done = _read.empty();
            }
            return _read.empty() ? End : _read.front();
        }

        // Call this only after next() has given an id other than End, as it takes the front of the
        // queue without checking that there is one.
        void pop()
        {
            _last = _read.front();
            _read.pop_front();
        }

    private:
        // This refers to the view held by Company, so a Level must not outlive the Company that
        // made it.
        const Standings::View& _kept;
        std::optional<uint32_t> _level;
        std::optional<uint32_t> _last;
        std::deque<uint32_t> _read;
        bool _done = false;
    };

    bool isFriend(uint32_t id) const { return std::ranges::count(_friends, id) != 0; }
    bool joins(uint32_t id) const
    {
        return id != _call.callerId && !_call.store.has(table::Blocks, _call.callerId, id);
    }
    // The smaller level is taken from the larger, as an unsigned difference the other way would
    // wrap around.
    uint32_t gapTo(uint32_t level) const { return level > _level ? level - _level : _level - level; }

    Call& _call;
    const std::vector<uint32_t> _friends;
    const uint32_t _level;
    const Standings::View _kept;
};

bool isPlayer(uint32_t id)
{
    return id > LastComputerHunterId;
}

/// Those who host an open room first.
QuestMapInfoDto mapInfo(Call& call)
{
    Company company(call);
    std::vector<uint32_t> hosts;
    for (const RoomInfo* room : call.openRooms()) {
        // Locked rooms do not count as open to company, and computer hunters are kept off the map
        // here and in the filter below.
        if (!room->locked && isPlayer(static_cast<uint32_t>(room->hostHunterId)))
            hosts.push_back(static_cast<uint32_t>(room->hostHunterId));
    }
    auto hunters = company.among(hosts, HuntersOnMap);
    // among() took a copy, so `hosts` is still in room order, and binary_search needs it sorted.
    // The filter then keeps a host who is already shown from being added again.
    std::ranges::sort(hosts);
    // among() returned at most HuntersOnMap hunters, so the difference cannot go below zero: 4
    // hosts leave 6 places, and 10 leave none.
    for (HunterLiteDto& hunter : company.first(HuntersOnMap - hunters.size(), [&](uint32_t id) {
             return isPlayer(id) && !std::ranges::binary_search(hosts, id);
         }))
        hunters.push_back(std::move(hunter));
    return {hunters};
}

QuestHelperDto helpers(Call& call, const QuestHelperAllGetRequestDto& quest)
{
    auto hunters = Company(call).first(HelpersOffered, [](uint32_t) { return true; });
    HelperOffer kept{quest.quest_type.value_or(0), quest.quest_id.value_or(0)};
    QuestHelperDto offer;
    for (const HunterLiteDto& hunter : hunters) {
        // The stored offer and the answer are filled from the same list, in the same pass, so the
        // record holds exactly the hunters whom the player was shown.
        kept.hunterIds.push_back(hunter.id);
        const ItemDto& bonus =
            call.masters.get(master::Items, hunter.is_friend ? ItemId::FriendHelper : ItemId::OtherHelper);
        offer.helpers.push_back({hunter, static_cast<int32_t>(bonus.price), static_cast<int32_t>(hunter.is_friend)});
    }
    // The sort comes after both lists are filled, so it affects only the automatic picks. Being
    // stable, it keeps hunters of equal power in the order of the offer, friends first.
    std::ranges::stable_sort(hunters, std::greater(), &HunterLiteDto::total_power);
    // With fewer hunters than slots, all of them are picked.
    for (size_t place = 0; place < std::min(hunters.size(), HelperSlots); ++place)
        offer.auto_helper_ids.push_back(static_cast<int32_t>(hunters[place].id));
    // The fixed key 0 gives each caller a single offer, so a new one takes the place of the last.
    call.store.put(table::HelperOffers, call.callerId, 0, kept);
    return offer;
}

QuestIdgenDto generateRoomId(Call& call, const ClientHashDto&)
{
    // Clients read a room's name as a decimal number.
    std::string id = http::randomSecret(QVN::Photon::kRoomIdDigits);
    // Counting from '1' gives the digits 1 to 9 for any non-negative character and no '0', which
    // would be lost at the front of a number. For example 'a' is 97, 97 % 9 is 7, and the digit is
    // '8'.
    for (char& letter : id)
        letter = static_cast<char>('1' + letter % 9);
    issueRoomId(call, call.callerId, id);
    return {id};
}

/// Only the rooms of the page are shown with their hosts.
QuestRoomsDto listRooms(Call& call, const QuestRoomPageRequestDto& asked,
                        const std::function<bool(uint32_t host)>& wanted)
{
    std::vector<const RoomInfo*> rooms;
    for (const RoomInfo* room : call.openRooms()) {
        // Rooms whose quest is not found are dropped here, which is why the row builder below uses
        // `quest` without testing it. Filtering before paging also keeps the pages full.
        if (Quest::find(call, room->questType, room->questId) && wanted(room->hostHunterId))
            rooms.push_back(room);
    }
    auto page = Paging::of(asked).shown(std::move(rooms), [&](const RoomInfo* room) {
        const auto quest = Quest::find(call, room->questType, room->questId);
        return QuestRoomDto{.id = room->id,
                            .state = QuestRoomDto::Open,
                            .quest_type = static_cast<uint32_t>(quest->type),
                            .quest_id = quest->id,
                            .host_hunter = call.summary(room->hostHunterId),
                            .max_member_count = static_cast<uint32_t>(room->maxMembers),
                            .current_member_count = static_cast<uint32_t>(room->members.size()),
                            .advent_monsters = quest->monsters(),
                            .locked = room->locked};
    });
    return {std::move(page.rows), page.hasNext};
}

QuestRoomsDto allRooms(Call& call, const QuestRoomPageRequestDto& page)
{
    // These are the owners of a block on the caller, the opposite direction to the test in
    // Company::joins. The binary search relies on their being in ascending order.
    const auto blockers = call.store.ownersKeyed(table::Blocks, call.callerId);
    return listRooms(call, page, [&](uint32_t host) { return !std::ranges::binary_search(blockers, host); });
}

QuestRoomsDto friendsRooms(Call& call, const QuestRoomPageRequestDto& page)
{
    // The ids are fetched once, outside the filter, because that runs for each open room.
    const auto friends = call.friendIds(call.callerId);
    return listRooms(call, page, [&](uint32_t host) { return std::ranges::count(friends, host) != 0; });
}

QuestRoomCountDto countRooms(Call& call)
{
    // The count is taken without the filters of listRooms, so it can be higher than the number of
    // rooms that a caller gets listed.
    return {static_cast<uint32_t>(call.openRooms().size())};
}

QuestGameStartRequestResponseDto start(Call& call)
{
    return startQuest(call, call.callerId, call.text());
}

QuestGameEndDto end(Call& call, const ClientHashDto&)
{
    const QuestRun run = claimRewards(call, call.callerId, call.text());
    // The second value is true only when this run opened an area and the player has not yet given
    // a final answer to the review prompt. An answer of Later leaves reviewAnswered unset, so the
    // next opened area gives true again.
    return {run.result, run.openedArea && !call.me().state.reviewAnswered};
}

} // namespace

void addQuestEndpoints(Router& router)
{
    router.add<EndpointId::QuestsMapsInfoGet>(mapInfo);
    router.add<EndpointId::QuestsHelpersAllGet>(helpers);
    router.add<EndpointId::QuestsIdgen>(generateRoomId);
    router.add<EndpointId::QuestsAllGet>(allRooms);
    router.add<EndpointId::QuestsFriendsAllGet>(friendsRooms);
    router.add<EndpointId::QuestsVezuCount>(countRooms);
    router.add<EndpointId::QuestsGameStart>(start);
    router.add<EndpointId::QuestsGameEnd>(end);
}

} // namespace server::api
