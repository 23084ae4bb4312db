/*
 * Holds the friends, the requests sent and the requests received as three lists filled page by
 * page, and sends new requests and answers to them. The loads share one path, which allows one
 * request at a time for each list and stores the rows before it reports. Reports go through a
 * check that the asking screen is still running; the rows are stored even if it is not. Sending an
 * answer changes no list, so the caller has to load again.
 */
#include "game/features/friends/FriendListViewModel.h"

#include "game/base/Weakly.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "platform/engine/scene/Node.h"

namespace QVN::ViewModel {

using namespace Model;
using Dto::ErrorCodeDto;
using Dto::HunterLiteDto;

namespace {

/// Calls `done` only while the screen that asked is still on the stage.
void reportTo(const FriendListViewModel::Done& done, const Helper::ScopedWeakRef<engine::Node>& owner, bool ok,
              const ErrorCodeDto& error)
{
    // Existing is not enough: a screen may have left the stage while something still holds it, so
    // isRunning is asked as well.
    const auto screen = owner.lock();
    if (done && screen && screen->isRunning())
        done(ok, error);
}

} // namespace

// Zero means not known yet, so the id is asked for again until it is something else, and then
// kept.
unsigned FriendListViewModel::_ownId()
{
    if (_hunterId == 0)
        _hunterId = HunterModel::getInstance()->GetHunterId();
    return _hunterId;
}

// A row past the end, such as row 5 of 5, gives the empty record. The reference points into the
// list, so it must not be kept across a load, which may clear the rows or move them.
const HunterLiteDto& FriendListViewModel::_at(ListIndex index, unsigned row) const
{
    const Rows& rows = _lists[index].rows;
    return row < rows.size() ? rows[row] : _empty;
}

// Returns false without sending, and then `done` is not called. That happens while the list is
// loading, or when no further page exists and no reset is asked for.
template <class Request>
bool FriendListViewModel::_load(ListIndex index, Done done, bool reset, engine::Node* owner)
{
    List& list = _lists[index];
    if (list.running || (!list.hasNext && !reset))
        return false;
    list.running = true;
    // With 20 rows held, the next page starts at offset 20; a reset starts at 0.
    list.offset = reset ? 0 : unsigned(list.rows.size());
    const Helper::ScopedWeakRef<engine::Node> screen(owner);
    Request(_ownId(), list.limit, list.offset)
        .send(weakly(this, [this, index, reset, done, screen](const ErrorCodeDto& error, Rows& rows, bool& hasNext) {
            List& answered = _lists[index];
            // Cleared on failure too, or the list could not be loaded again.
            answered.running = false;
            if (error.succeeded()) {
                answered.hasNext = hasNext;
                // The old rows go only once new ones have arrived, so a failed reload leaves the
                // list as it was.
                if (reset)
                    answered.rows.clear();
                answered.rows.insert(answered.rows.end(), rows.begin(), rows.end());
            }
            // Comes last, because `done` may read the rows just stored.
            reportTo(done, screen, error.succeeded(), error);
        }));
    return true;
}

bool FriendListViewModel::requestFriendAllGet(Done done, bool reset, engine::Node* owner)
{
    return _load<API::FriendAllGetRequest>(Friends, std::move(done), reset, owner);
}

bool FriendListViewModel::requestFriendReqReceiveAllGetRequest(Done done, bool reset, engine::Node* owner)
{
    return _load<API::FriendRequestReceiveAllGetRequest>(Received, std::move(done), reset, owner);
}

bool FriendListViewModel::requestFriendReqSentAllGetRequest(Done done, bool reset, engine::Node* owner)
{
    return _load<API::FriendRequestSentAllGetRequest>(Sent, std::move(done), reset, owner);
}

unsigned FriendListViewModel::GetMaxFriendCount()
{
    return HunterModel::getInstance()->GetHunter().max_friends;
}

unsigned FriendListViewModel::GetCurrentFriendCount()
{
    return HunterModel::getInstance()->GetHunter().friend_count;
}

// Wraps `done` for requests that return nothing but an error code, with the same check of the
// screen as the loads.
std::function<void(const ErrorCodeDto&)> FriendListViewModel::_answering(Done done, engine::Node* owner)
{
    const Helper::ScopedWeakRef<engine::Node> screen(owner);
    return weakly(this, [done = std::move(done), screen](const ErrorCodeDto& error) {
        reportTo(done, screen, error.succeeded(), error);
    });
}

void FriendListViewModel::requestFriendReqUpdateRequest(Done done, FriendUpdateType answer, unsigned otherId,
                                                        engine::Node* owner)
{
    API::FriendRequestUpdateRequest(_ownId(), answer, otherId).send(_answering(std::move(done), owner));
}

// The sender is given by the caller here, unlike the other requests, which use the player's own
// id.
void FriendListViewModel::requestFriendReqCreateRequest(Done done, unsigned senderId, unsigned targetId,
                                                        engine::Node* owner)
{
    API::FriendRequestCreateRequest(senderId, {targetId}).send(_answering(std::move(done), owner));
}

} // namespace QVN::ViewModel
