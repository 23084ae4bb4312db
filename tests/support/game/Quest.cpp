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
#include "tools/drive/Sight.h"

namespace support {

using namespace QVN;
using namespace QVN::Model;

Quest::Quest(const std::string& account)
{
    playAs(account);
    const auto arriveAt = [this](const char* name) {
        return [this, name](auto&&...) {
            destination = name;
            return engine::Scene::create();
        };
    };
    Routes::questResult = arriveAt("result");
    Routes::questMap = arriveAt("map");
    Routes::home = arriveAt("home");
}

void Quest::startQuest(int areaQuestId, int helperCount)
{
    PhotonManager& room = *PhotonManager::getInstance();
    const auto context = QuestBattleContext::Get();
    int pending = 0;
    const auto done = [&](auto&&...) { --pending; };
    const auto await = [&](const char* what, int answers = 1) {
        pending += answers;
        const auto isAnswered = [&] {
            room.run(engine::director().getFrameInterval());
            return pending == 0;
        };
        waitUntil(isAnswered, what);
    };

    destination.clear();
    context->setQuestInfo(QuestBattleParam::AreaQuest, areaQuestId);
    context->setTransitionFrom(TransitionFrom::AreaQuest);
    room.startHandleEvent();
    const int ownId = int(HunterModel::getInstance()->GetHunterId());
    room.createRoomProvider()->createAndJoinRoom({QuestBattleParam::AreaQuest, areaQuestId, ownId, ""}, done, [] {});
    await("a room");

    std::vector<int> hunterIds;
    API::QuestHelperAllGetRequest(areaQuestId, QuestBattleParam::AreaQuest).send([&](auto&&, auto& offer, auto&&...) {
        for (const auto& helper : offer.helpers)
            if (std::ssize(hunterIds) < helperCount)
                hunterIds.push_back(int(helper.hunter.id));
        done();
    });
    await("helpers");
    room.sendSupportNpcs(hunterIds);
    room.sendBringInItem(1, ItemId::Potion, true);
    context->setItemBring(true);
    room.questStartCallback = done;
    room.sendQuestStart();
    await("the start");
    room.clearCallbacks();
    room.questStartCallback = nullptr;
    context->setQuestStart(true);

    API::QuestGameStartRequest(room.getCurrentlyJoinedRoomId()).send([&](bool, auto&&, auto& monsters, auto& drops) {
        context->setAdventMonsters(monsters);
        context->setDrops(drops);
        done();
    });
    hunterIds.push_back(ownId);
    for (const int id : hunterIds)
        HunterContext::getInstance()->fetchHunterDto(id, done, {});
    await("the waves and the hunters", 1 + int(hunterIds.size()));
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
