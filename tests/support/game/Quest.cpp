/*
 * Takes a logged-in game into a quest's battle by making the lobby's room and server calls itself,
 * then lets a test wait and touch. Opening a room and joining a host's room differ only up to the
 * start; both then load the waves and hunters and show the battle scene. Answers arrive through
 * callbacks that count _pending down, while _await serves the room until the count is zero. The
 * quest must be chosen before a room is entered, since that step also starts the handling of room
 * events.
 */
#include "tests/support/game/Quest.h"

#include "game/features/battle/QuestBattleScene.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonManager.h"
#include "game/realtime/PhotonRoomProvider.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

namespace support {

using namespace QVN;
using namespace QVN::Model;

namespace {

PhotonManager& room()
{
    return *PhotonManager::getInstance();
}

int ownId()
{
    return int(HunterModel::getInstance()->GetHunterId());
}

} // namespace

Quest::Quest(const std::string& account)
{
    playAs(account);
    const auto arriveAt = [this](const char* name) {
        // Takes whatever arguments a route passes and ignores them. It holds this fixture, so the
        // routes must be put back before they are used without it.
        return [this, name](auto&&...) {
            destination = name;
            return engine::Scene::create();
        };
    };
    Routes::questResult = arriveAt("result");
    Routes::questMap = arriveAt("map");
    Routes::home = arriveAt("home");
}

void Quest::_await(const char* what, int answers)
{
    // Added, not assigned, because an answer may come before the wait begins. One early answer
    // leaves -1, and adding 1 gives 0, so the wait ends at once.
    _pending += answers;
    const auto isAnswered = [this] {
        room().run(engine::director().getFrameInterval());
        return _pending == 0;
    };
    waitUntil(isAnswered, what);
}

void Quest::_chooseQuest(int areaQuestId)
{
    // Otherwise a test that plays a second quest could read where the first one ended.
    destination.clear();
    QuestBattleContext::Get()->setQuestInfo(QuestBattleParam::AreaQuest, areaQuestId);
    QuestBattleContext::Get()->setTransitionFrom(TransitionFrom::AreaQuest);
    room().startHandleEvent();
}

void Quest::startQuest(int areaQuestId, int helperCount)
{
    _chooseQuest(areaQuestId);
    const auto done = [this] { --_pending; };
    // The failure callback does nothing, so a refused room shows up as _await running out of time.
    room().createRoomProvider()->createAndJoinRoom({QuestBattleParam::AreaQuest, areaQuestId, ownId(), ""}, done,
                                                   [] {});
    _await("a room");

    std::vector<int> helperIds;
    // Takes helpers in the order offered until helperCount is reached; a shorter offer gives
    // fewer. The lambda refers to locals, so its answer must be awaited within this function.
    API::QuestHelperAllGetRequest(areaQuestId, QuestBattleParam::AreaQuest).send([&](auto&&, auto& offer) {
        for (const auto& helper : offer.helpers)
            if (std::ssize(helperIds) < helperCount)
                helperIds.push_back(int(helper.hunter.id));
        done();
    });
    _await("helpers");
    room().sendSupportNpcs(helperIds);
    room().sendBringInItem(1, ItemId::Potion, true);
    QuestBattleContext::Get()->setItemBring(true);
    room().sendQuestStart();
    _loadOnceStarted(helperIds);
}

void Quest::joinQuest(RoomGuest& host, int areaQuestId)
{
    const std::string roomId = "42";
    _chooseQuest(areaQuestId);
    host.create(roomId, areaQuestId);
    room().createRoomProvider()->joinRoom(
        roomId, [this] { --_pending; }, [] {}, "");
    _await("a place in the room");
    // Sent only once this player has its place, so that the start finds both in the room.
    host.send(Photon::SendCode::QuestStart);
    host.step();
    _loadOnceStarted({host.hunterId});
}

void Quest::_loadOnceStarted(std::vector<int> hunterIds)
{
    const auto done = [this](auto&&...) { --_pending; };
    const auto context = QuestBattleContext::Get();
    room().questStartCallback = done;
    _await("the start");
    room().clearCallbacks();
    // The callback lowers _pending, so a later start event would upset the count of the next wait.
    room().questStartCallback = nullptr;
    context->setQuestStart(true);

    API::QuestGameStartRequest(room().getCurrentlyJoinedRoomId()).send([&](bool, auto&&, auto& monsters, auto& drops) {
        context->setAdventMonsters(monsters);
        context->setDrops(drops);
        done();
    });
    // The list is this function's own copy, so the caller's list of helpers does not gain the
    // player.
    hunterIds.push_back(ownId());
    for (const int id : hunterIds)
        HunterContext::getInstance()->fetchHunterDto(id, done, {});
    // One answer for the waves and one for each hunter: three helpers and the player make 1 + 4 =
    // 5.
    _await("the waves and the hunters", 1 + int(hunterIds.size()));
    show(QuestBattleScene::createSelfLoadingScene());
}

void Quest::enterBattle(int areaQuestId, int helperCount)
{
    startQuest(areaQuestId, helperCount);
    play("wait-scene QuestBattleScene");
}

void Quest::waitFor(GameLogicState wanted, int seconds)
{
    waitUntil([&] { return state() == wanted; }, toString(wanted), seconds);
}

void Quest::waitUntil(const std::function<bool()>& condition, const std::string& what, int seconds)
{
    // Counts 30 steps to a second, so 30 seconds allow 900 calls of frames(). The condition is
    // tested first: if it already holds, no frame runs, and with 0 seconds it is still tested
    // once.
    for (int left = seconds * 30; !condition(); --left) {
        if (left == 0)
            throw std::runtime_error("waited in vain for " + what + ", in the state " + toString(state()));
        frames();
    }
}

void Quest::press(const std::string& path, int heldFrames)
{
    const auto found = drive::findByPath(path);
    if (found.empty())
        throw std::runtime_error("nothing shows at " + path);
    player().tapAt(drive::windowRectOf(*found.back()).center(), heldFrames);
}

} // namespace support
