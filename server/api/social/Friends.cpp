#include "server/api/social/Friends.h"

#include "game/records/FriendDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/Paging.h"
#include "server/api/social/Waiting.h"

namespace server::api {

namespace {

using QVN::Model::FriendUpdateType;

/// Far beyond any player's use, and within what the block list shows at once.
constexpr uint32_t MostBlocked = 1000;
/// The requests that wait for one hunter's answer: as many as the friend list screen shows at once.
constexpr size_t MostReceived = LargestPageOf<EndpointId::HuntersFriendsRequestReceivedAllGet>;

HunterLiteDto seenByCaller(Call& call, uint32_t hunterId)
{
    // One who is gone keeps a place in the lists as an id alone, rather than failing them.
    if (!call.hasHunter(hunterId)) {
        HunterLiteDto gone;
        gone.id = hunterId;
        return gone;
    }
    HunterLiteDto hunter = call.summary(hunterId);
    const auto relation = call.store.find(table::HunterFriends, call.callerId, hunterId);
    hunter.is_friend = relation && relation->state == HunterFriendDto::Friends;
    return hunter;
}

bool hasRoomForFriend(World& world, uint32_t hunterId)
{
    return world.friendIds(hunterId).size() < world.player(hunterId).hunter.max_friends;
}

void befriend(World& world, uint32_t senderId, uint32_t receiverId)
{
    require(hasRoomForFriend(world, senderId) && hasRoomForFriend(world, receiverId), Error::FriendsFull);
    relate(world, senderId, receiverId, HunterFriendDto::Friends);
}

void separate(World& world, uint32_t one, uint32_t other)
{
    if (!world.store.has(table::HunterFriends, one, other))
        return;
    for (const auto& [owner, id] : {std::pair(one, other), std::pair(other, one)}) {
        world.store.erase(table::HunterFriends, owner, id);
        // One who is gone keeps its copy, and nothing of it to count.
        if (world.hasHunter(owner))
            world.player(owner).save();
    }
}

/// The rows of the requests that `hunterId` has received, or sent, and that wait for the answer.
std::vector<HunterFriendDto> pendingRows(World& world, uint32_t hunterId, bool received)
{
    auto rows = world.store.all(table::HunterFriends, hunterId);
    std::erase_if(rows, [&](const HunterFriendDto& row) {
        return row.state != HunterFriendDto::Pending || (row.opponent_id == hunterId) != received;
    });
    return rows;
}

/// The hunters who have asked `hunterId`, or whom it has asked, and who wait for the answer.
std::vector<uint32_t> pendingWith(World& world, uint32_t hunterId, bool received)
{
    std::vector<uint32_t> ids;
    for (const HunterFriendDto& row : pendingRows(world, hunterId, received))
        ids.push_back(row.id);
    return ids;
}

/// A hunter's own requests wait as many at once as its friends may be: the count is its own doing alone.
bool hasRoomToAsk(World& world, uint32_t hunterId)
{
    return pendingRows(world, hunterId, false).size() < world.player(hunterId).hunter.max_friends;
}

/// Withdraws the request that has waited longest for the receiver's answer, when one more would pass the bound.
void makeRoomForRequest(World& world, uint32_t receiverId)
{
    if (const auto oldest = givingWay(pendingRows(world, receiverId, true), MostReceived))
        separate(world, receiverId, oldest->id);
}

/// Asking again changes nothing, and asking someone who has asked already accepts. Only the two friend lists, and the
/// asker's own requests, may refuse a request; the requests that others have sent to the same hunter never do.
void requestFriends(Call& call)
{
    for (const uint32_t targetId : call.list()) {
        requireReachable(call, targetId);
        const auto known = call.store.find(table::HunterFriends, call.callerId, targetId);
        if (known && (known->state == HunterFriendDto::Friends || known->hunter_id == call.callerId))
            continue;
        require(hasRoomForFriend(call, call.callerId), Error::FriendsFull);
        if (known || isComputer(call, targetId)) {
            befriend(call, call.callerId, targetId);
        } else {
            require(hasRoomForFriend(call, targetId), Error::FriendsFull);
            require(hasRoomToAsk(call, call.callerId), Error::FriendRequestsFull);
            makeRoomForRequest(call, targetId);
            relate(call, call.callerId, targetId, HunterFriendDto::Pending);
        }
    }
}

void answerRequest(Call& call, const FriendRequestUpdateRequestDto& body)
{
    const uint32_t otherId = call.number();
    const HunterFriendDto request = call.store.get(table::HunterFriends, call.callerId, otherId);
    require(request.state == HunterFriendDto::Pending, Error::AlreadyDone);

    const FriendUpdateType answer = body.state;
    if (answer == FriendUpdateType::Decline)
        return separate(call, call.callerId, otherId);
    require(answer == FriendUpdateType::Accept, Error::BadRequest);
    require(request.opponent_id == call.callerId, Error::NotYours);
    befriend(call, otherId, call.callerId);
}

void removeFriend(Call& call)
{
    const HunterFriendDto relation = call.store.get(table::HunterFriends, call.callerId, call.number());
    require(relation.state == HunterFriendDto::Friends, Error::NotFound);
    separate(call, call.callerId, call.number());
}

HunterSearchDto searchByCode(Call& call)
{
    const uint32_t id = hunterOfCode(call, call.text());
    HunterSearchDto found;
    if (id != 0 && id != call.callerId && !call.store.has(table::Blocks, id, call.callerId))
        found.hunter = seenByCaller(call, id);
    return found;
}

HunterListDto listBlocked(Call& call)
{
    HunterListDto blocked;
    for (const Block& block : call.store.all(table::Blocks, call.callerId))
        blocked.hunters.push_back(call.summary(block.blocked_id));
    return blocked;
}

void block(Call& call)
{
    const uint32_t targetId = call.number();
    require(targetId != call.callerId, Error::BadRequest);
    require(call.hasHunter(targetId), Error::NotFound);
    require(call.store.has(table::Blocks, call.callerId, targetId) ||
                call.store.count(table::Blocks, call.callerId) < MostBlocked,
            Error::BlocksFull);
    call.store.put(table::Blocks, call.callerId, targetId, {targetId});
    separate(call, call.callerId, targetId);
}

void unblock(Call& call)
{
    call.store.erase(table::Blocks, call.callerId, call.number());
}

HunterPageDto listPartners(Call& call, const VezuLogPageRequestDto& asked)
{
    auto logs = call.store.all(table::CoopLogs, call.callerId);
    std::ranges::stable_sort(logs, std::greater(), &CoopLog::quested_at);
    auto page = Paging::of(asked).shown(std::move(logs), [&](const CoopLog& log) {
        HunterLiteDto partner = seenByCaller(call, log.partner_id);
        partner.quested_at = log.quested_at;
        partner.quest_name = log.quest_name;
        return partner;
    });
    return {std::move(page.rows), page.hasNext};
}

} // namespace

void relate(World& world, uint32_t senderId, uint32_t receiverId, HunterFriendDto::State state)
{
    for (const auto& [owner, id] : {std::pair(senderId, receiverId), std::pair(receiverId, senderId)}) {
        world.store.put(table::HunterFriends, owner, id, {id, senderId, receiverId, state, world.now, world.now});
        world.player(owner).save();
    }
}

void requireReachable(Call& call, uint32_t otherId)
{
    require(otherId != call.callerId, Error::BadRequest);
    require(call.hasHunter(otherId), Error::NotFound);
    require(!call.store.has(table::Blocks, call.callerId, otherId) &&
                !call.store.has(table::Blocks, otherId, call.callerId),
            Error::Blocked);
}

bool isComputer(World& world, uint32_t hunterId)
{
    return world.player(hunterId).hunter.user_id == 0;
}

HunterPageDto pageOfHunters(Call& call, const Paging& paging, std::vector<uint32_t> ids)
{
    auto page = paging.shown(std::move(ids), [&](uint32_t id) { return seenByCaller(call, id); });
    return {std::move(page.rows), page.hasNext};
}

void addFriendEndpoints(Router& router)
{
    router.add<EndpointId::HuntersSearch>(searchByCode);
    router.add<EndpointId::HuntersFriendsAllGet>([](Call& call, const FriendPageRequestDto& asked) {
        return pageOfHunters(call, Paging::of(asked), call.friendIds(call.callerId));
    });
    router.add<EndpointId::HuntersFriendsRequestReceivedAllGet>([](Call& call, const FriendPageRequestDto& asked) {
        return pageOfHunters(call, Paging::of(asked), pendingWith(call, call.callerId, true));
    });
    router.add<EndpointId::HuntersFriendsRequestSentAllGet>([](Call& call, const FriendPageRequestDto& asked) {
        return pageOfHunters(call, Paging::of(asked), pendingWith(call, call.callerId, false));
    });
    router.add<EndpointId::HuntersFriendsRequestCreate>(requestFriends);
    router.add<EndpointId::HuntersFriendsRequestUpdate>(answerRequest);
    router.add<EndpointId::HuntersFriendsDelete>(removeFriend);
    router.add<EndpointId::HuntersBlocksAllGet>(listBlocked);
    router.add<EndpointId::HuntersBlocksRegister>(block);
    router.add<EndpointId::HuntersBlocksRemove>(unblock);
    router.add<EndpointId::HuntersVezuLogsAllGet>(listPartners);
}

} // namespace server::api
