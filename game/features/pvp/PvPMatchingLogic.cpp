/*
 * Carries out the single steps of matching against the realtime client and the game server and
 * reports each through an ok or a fail callback. Four of them pass a throttle first, whose
 * deadlines are shared by all logic objects of the process; a call that comes too early is
 * replayed on the main thread by a detached worker. The fetched room list feeds the join step,
 * which walks it by index. Two busy flags make clearing, fetching and joining refuse to start
 * while a fetch or a join is under way; creating and leaving do not look at them.
 */
#include "game/features/pvp/PvPMatchingLogic.h"

#include "game/base/Maybe.h"
#include "game/base/Singleton.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/PvPRequests.h"
#include "game/realtime/PhotonManager.h"
#include "platform/engine/core/MainThread.h"

#include <array>
#include <chrono>
#include <limits>
#include <thread>

namespace QVN::PvP {

using Model::Dto::PvPRoomDto;

namespace {

PvPMatchingLogic::Nanoseconds realTime()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}

// Waits on the same clock that realTime() reads, so a deadline computed from the one can be handed
// to the other.
void sleepUntilRealTime(PvPMatchingLogic::Nanoseconds until)
{
    std::this_thread::sleep_until(std::chrono::system_clock::time_point(std::chrono::nanoseconds(until)));
}

// Looks at the replacement on each call. Replace clock and sleepUntil together: a real wait for a
// made-up time would measure against a different zero.
PvPMatchingLogic::Nanoseconds now()
{
    return PvPMatchingLogic::clock ? PvPMatchingLogic::clock() : realTime();
}

int ownHunterId()
{
    return Model::context().hunterId;
}

PhotonManager& photon()
{
    return *PhotonManager::getInstance();
}

// One object for the whole process, registered once because a local static is initialised once.
// matchedOpponent() returns a reference to it, so a holder of that reference sees the next match
// too.
PvPMatchedOpponent& matched()
{
    static auto& opponent = Helper::ProcessReset::add(*new PvPMatchedOpponent);
    return opponent;
}

/// When each operation may run again. A game's first call of each passes.
struct Deadlines {
    using Nanoseconds = PvPMatchingLogic::Nanoseconds;
    // Atomic because sleeping workers read a deadline while the main thread may be moving it.
    std::array<std::atomic<Nanoseconds>, 4> byOperation;

    Deadlines() { forgetTheGame(); }
    // No time is below the smallest int64_t, so time >= deadline holds at first even for a test
    // clock that starts at 0.
    void forgetTheGame()
    {
        for (std::atomic<Nanoseconds>& deadline : byOperation)
            deadline = std::numeric_limits<Nanoseconds>::min();
    }
};

// The index is not checked and must be below 4. A detached worker keeps the returned reference
// while it sleeps, so the object behind it has to outlive the worker.
std::atomic<PvPMatchingLogic::Nanoseconds>& deadlineOf(int operation)
{
    static auto& deadlines = Helper::ProcessReset::add(*new Deadlines);
    return deadlines.byOperation[size_t(operation)];
}

// A test's clock is for its own game.
[[maybe_unused]] const bool clocksForgotten =
    (Helper::ProcessReset::add(PvPMatchingLogic::clock), Helper::ProcessReset::add(PvPMatchingLogic::sleepUntil), true);

// These values index Deadlines::byOperation; a further operation needs a larger array there.
enum ThrottledOperation { Initialize, UpdateRoomList, JoinRoom, CreateRoom };

} // namespace

// std::make_shared cannot reach the private constructor, hence the plain new.
std::shared_ptr<PvPMatchingLogic> PvPMatchingLogic::create()
{
    return std::shared_ptr<PvPMatchingLogic>(new PvPMatchingLogic);
}

PvPMatchingLogic::Action PvPMatchingLogic::_weakly(Action action)
{
    return Helper::weakCall(this, [action = std::move(action)] { Maybe::call(action); });
}

// On true, ok and fail are untouched and the caller goes on with them. On false they have been
// moved into the retry, so the caller must return at once. The retry enters the same operation
// again and is throttled anew: of calls at 0 s, 1 s and 2 s the first runs at once and moves the
// deadline to 3 s, the other two wait for 3 s, one of them then passes and moves it to 6 s, and
// the last waits again.
bool PvPMatchingLogic::_throttle(std::atomic<Nanoseconds>& deadline, Operation operation, Action& ok, Action& fail)
{
    const Nanoseconds time = now();
    if (time >= deadline.load()) {
        // Moved even when the operation then refuses.
        deadline = time + Interval;
        return true;
    }
    // The worker holds neither the logic nor the callbacks' owners: all of them live and die on the main thread.
    auto retry = [weak = weak_from_this(), operation, ok = std::move(ok), fail = std::move(fail)]() mutable {
        // When the logic has gone during the wait, neither callback is called.
        if (const auto logic = weak.lock())
            (logic.get()->*operation)(std::move(ok), std::move(fail));
    };
    std::thread([&deadline, retry = std::move(retry), pending = engine::PendingWork()]() mutable {
        const Nanoseconds until = deadline.load();
        sleepUntil ? sleepUntil(until) : sleepUntilRealTime(until);
        engine::runOnMainThread(std::move(retry), pending);
    }).detach();
    return false;
}

void PvPMatchingLogic::initialize(Action ok, Action fail)
{
    if (!_throttle(deadlineOf(Initialize), &PvPMatchingLogic::initialize, ok, fail))
        return;
    // Tested after the throttle, so the flags count as they stand when the step really starts, not
    // when it was requested.
    if (_roomListBusy || _joinBusy)
        return Maybe::call(fail);
    _rooms.clear();
    photon().justLeaveRoom(_weakly(ok), _weakly(fail), false);
}

void PvPMatchingLogic::updateRoomList(Action ok, Action fail)
{
    if (!_throttle(deadlineOf(UpdateRoomList), &PvPMatchingLogic::updateRoomList, ok, fail))
        return;
    if (_roomListBusy || _joinBusy)
        return Maybe::call(fail);
    _roomListBusy = true;
    _rooms.clear();
    const auto answered = [this, ok, fail](bool succeeded, const Model::Dto::PvPRoomListRequestResponseDto& answer,
                                           const Model::Dto::ErrorCodeDto&) {
        // Reset before the callback: ok may lead straight into joining, which refuses while this
        // flag is set.
        _roomListBusy = false;
        if (!succeeded)
            return Maybe::call(fail);
        _rooms = answer.pvp_rooms;
        Maybe::call(ok);
    };
    // The other way the request can end. Without the reset here the flag would stay set and later
    // fetches and joins would all be refused.
    const auto noticed = [this, fail](const Model::Dto::ErrorCodeDto&) {
        _roomListBusy = false;
        Maybe::call(fail);
    };
    Model::API::PvPRoomListRequest().send(Helper::weakCall(this, answered), Helper::weakCall(this, noticed));
}

void PvPMatchingLogic::joinRoom(Action ok, Action fail)
{
    if (!_throttle(deadlineOf(JoinRoom), &PvPMatchingLogic::joinRoom, ok, fail))
        return;
    // The busy flags are read in _startJoinRoom(), once connected, since a fetch may have begun
    // while the connection was being made.
    photon().connect(Helper::weakCall(this, [this, ok, fail] { _startJoinRoom(ok, fail); }), _weakly(fail));
}

void PvPMatchingLogic::_startJoinRoom(Action ok, Action fail)
{
    if (_roomListBusy || _joinBusy)
        return Maybe::call(fail);
    _joinBusy = true;
    // Wraps either ending so that the flag is clear before the caller's action runs and may start
    // another step.
    const auto ending = [this](Action then) {
        return [this, then] {
            _joinBusy = false;
            Maybe::call(then);
        };
    };
    _joinRoomImpl(0, ending(ok), ending(fail));
}

// Walks the list through its own fail callback. With three rooms it runs with index 0, 1 and 2,
// and index 3 ends in fail; an empty list fails at index 0, and a lost connection stops the walk
// early.
void PvPMatchingLogic::_joinRoomImpl(size_t index, Action ok, Action fail)
{
    if (!photon().connected() || index >= _rooms.size())
        return Maybe::call(fail);
    const auto next = Helper::weakCall(this, [this, index, ok, fail] { _joinRoomImpl(index + 1, ok, fail); });
    joinRoomByData(_rooms[index], ok, next);
}

void PvPMatchingLogic::joinRoomByData(const PvPRoomDto& room, Action ok, Action fail)
{
    const auto joined = [this, ok, fail] {
        if (photon().currentRoomIsForPvP())
            return Maybe::call(ok);
        // The join has failed whether or not leaving works, so both endings lead to fail. In the
        // walk, fail tries the next room, which must wait until this one has been left.
        photon().justLeaveRoom(fail, fail, false);
    };
    photon().opPvPJoinRoom(room.id, ownHunterId(), Helper::weakCall(this, joined), _weakly(fail));
}

void PvPMatchingLogic::createRoom(Action ok, Action fail)
{
    if (!_throttle(deadlineOf(CreateRoom), &PvPMatchingLogic::createRoom, ok, fail))
        return;
    const auto connected = [this, ok, fail](const std::optional<std::string>& roomId) {
        // An answer can succeed and still carry no id; that counts as a failure.
        if (!roomId)
            return Maybe::call(fail);
        photon().opPvPCreateRoom(*roomId, ownHunterId(), 0, false, _weakly(ok), _weakly(fail));
    };
    const auto answered = [this, fail, connected](bool succeeded, const Model::Dto::PvPIdgenRequestResponseDto& answer,
                                                  const Model::Dto::ErrorCodeDto&) {
        if (!succeeded)
            return Maybe::call(fail);
        // bind_front stores its own copy of the id, because the answer is only a reference and the
        // connection may come after this call has returned.
        photon().connect(Helper::weakCall(this, std::bind_front(connected, answer.pvp_room_id)), _weakly(fail));
    };
    const auto noticed = [fail](const Model::Dto::ErrorCodeDto&) { Maybe::call(fail); };
    Model::API::PvPIdgenRequest().send(Helper::weakCall(this, answered), Helper::weakCall(this, noticed));
}

// Neither throttled nor held back by the busy flags; forceLeaveRoom() differs only in the last
// argument.
void PvPMatchingLogic::leaveRoom(Action ok, Action fail)
{
    photon().justLeaveRoom(_weakly(ok), _weakly(fail), false);
}

void PvPMatchingLogic::forceLeaveRoom(Action ok, Action fail)
{
    photon().justLeaveRoom(_weakly(ok), _weakly(fail), true);
}

bool PvPMatchingLogic::updateGameParameters()
{
    const PvPMatchingRoomManager& room = *PvPMatchingRoomManager::getInstance();
    const PvPRoomPlayerInfo* self = room.at(Self);
    const PvPRoomPlayerInfo* opponent = room.at(Opponent);
    if (room.positionCount() != 2 || !self || !opponent)
        return false;
    // Room position 0 hosts: with the own player at 0 and the opponent at 1, isHost is true. Both
    // players were checked before this first write, so a refusal keeps the previous match.
    matched() = {opponent->hunterId, self->roomPositionNo == 0};
    GameManager* manager = GameManager::getInstance();
    manager->setOpponentId(matched().hunterId);
    manager->setIsHost(matched().isHost);
    return true;
}

const PvPMatchedOpponent& PvPMatchingLogic::matchedOpponent()
{
    return matched();
}

} // namespace QVN::PvP
