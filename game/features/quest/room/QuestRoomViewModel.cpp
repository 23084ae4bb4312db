/*
 * Keeps the lobby's member map, the hunter records by hunter id and two spendable amounts, and
 * reports to the screen through callbacks and header events. A new member map is stored and given
 * to the photon manager first; record requests follow, and their answers are checked against the
 * map held at that time. Spending and paying back change the local amounts alone, so the header
 * follows only when updateHeaderView is called. For a start, the server's monsters and drops go
 * into the battle context before the callbacks run.
 */
#include "game/features/quest/room/QuestRoomViewModel.h"

#include "game/base/EventSystem.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/QVNHttpRequest.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/ItemId.h"
#include "game/ui/menu/HeaderView.h"

#include <algorithm>

namespace QVN::ViewModel {

using namespace Model;

QuestRoomViewModel::QuestRoomViewModel()
    : _ownHunter(HunterDtoHelper::convertToLite(HunterModel::getInstance()->GetHunter()))
{
    // The player's own record is put in up front, so that a lookup by the own hunter id works
    // before any request is answered.
    _hunters[int(_ownHunter.id)] = _ownHunter;
    _readBudgets();
}

void QuestRoomViewModel::setIsMulti(bool isMulti)
{
    _isMulti = isMulti;
    QuestBattleContext::Get()->setPlayType(isMulti ? QuestBattleContext::MultiPlay : QuestBattleContext::SoloPlay);
}

QuestRoomViewModel::Hunter QuestRoomViewModel::getHunterLiteDtoByPlayerId(int playerId) const
{
    // Two lookups in a row: player to hunter, then hunter to record. An unknown player gives -1
    // and a member without a hunter has 0 or less; both end here with an empty record.
    const int hunterId = playerIdToHunterId(playerId);
    return hunterId > 0 ? getHunterLiteDtoByHunterId(hunterId) : Hunter();
}

QuestRoomViewModel::Hunter QuestRoomViewModel::getHunterLiteDtoByHunterId(int hunterId) const
{
    const auto found = _hunters.find(hunterId);
    return found != _hunters.end() ? found->second : Hunter();
}

int QuestRoomViewModel::playerIdToHunterId(int playerId) const
{
    const auto found = _members.find(playerId);
    return found != _members.end() ? found->second.hunterId : -1;
}

int QuestRoomViewModel::playerIdToRoomPositionNo(int playerId) const
{
    return PhotonManager::getInstance()->getRoomPositionNo(playerId);
}

void QuestRoomViewModel::setBattleHunterEntityMap(int, Photon::HunterMap members)
{
    // Stored before the requests go out, because each answer looks its player up in this map
    // again.
    _members = std::move(members);
    PhotonManager::getInstance()->setRoomPositionNoAndPositionNoMap(_members);
    for (const auto& [playerId, member] : _members) {
        if (member.hunterId <= 0)
            continue;
        // The own record is at hand, so it is reported at once and for slot 0; the others are
        // reported when their answers come.
        if (member.hunterId == int(_ownHunter.id))
            Maybe::call(onPlayerInfo, 0, _ownHunter);
        else
            _requestHunter(playerId, member.hunterId);
    }
}

void QuestRoomViewModel::_requestHunter(int playerId, int hunterId)
{
    // If player 2 was hunter 50 when asked and is hunter 70 by the time of the answer, record 50
    // is stored but not shown. A failed request still shows a record kept from an earlier answer.
    // The slot is read at the answer, not at the sending, so it is the current one.
    API::HunterGetRequest(hunterId).send(weakly(this, [=, this](const Dto::ErrorCodeDto& result, Hunter& hunter) {
        if (result.succeeded())
            _hunters[hunterId] = hunter;
        // The member may have left, or moved up a slot, while the answer was on its way.
        if (_hunters.contains(hunterId) && playerIdToHunterId(playerId) == hunterId)
            Maybe::call(onPlayerInfo, PhotonManager::getInstance()->getPositionNo(playerId), _hunters[hunterId]);
    }));
}

void QuestRoomViewModel::sendPhotonSupportNpcHunterId(const std::vector<Hunter>& helpers)
{
    std::vector<int> hunterIds;
    for (const Hunter& helper : helpers)
        hunterIds.push_back(int(helper.id));
    PhotonManager::getInstance()->sendSupportNpcs(hunterIds);
}

bool QuestRoomViewModel::_spend(int& budget, int amount)
{
    // An amount equal to the budget passes: 100 of 100 leaves 0, while 101 is refused and leaves
    // 100.
    if (amount > budget)
        return false;
    budget -= amount;
    return true;
}

void QuestRoomViewModel::_readBudgets()
{
    const auto owned = [](ItemId::ItemId item) {
        const Dto::HunterItemDto* row = HunterItemsModel::getInstance()->GetHunterItem(item);
        return row ? int(row->quantity) : 0;
    };
    _zeny = owned(ItemId::Zeny);
    _crystals = owned(ItemId::Crystal);
}

void QuestRoomViewModel::updateHeaderView() const
{
    using View::Common::HeaderView;
    globalEvents().Trigger(System::EventData<int>::New(HeaderView::GoldEventCategoryId, _zeny));
    globalEvents().Trigger(System::EventData<int>::New(HeaderView::CrystalEventCategoryId, _crystals));
}

void QuestRoomViewModel::resetHeaderView()
{
    // Reading the owned amounts again drops whatever was spent or paid back locally.
    _readBudgets();
    updateHeaderView();
}

void QuestRoomViewModel::settleBudgets(int zenyTaken, int crystalsTaken)
{
    // Starts again from what is owned, so that local spending is not subtracted twice: with 500
    // owned and 200 already spent here, taking 300 leaves 200, not 0. Taking 600 of 500 stops at
    // 0.
    _readBudgets();
    _zeny = std::max(0, _zeny - zenyTaken);
    _crystals = std::max(0, _crystals - crystalsTaken);
    updateHeaderView();
}

void QuestRoomViewModel::sendAPIQuestStart(Callback onStarted, Callback afterStart,
                                           std::function<void(const Dto::ErrorCodeDto&)> onFailed)
{
    _afterStart = std::move(afterStart);
    const auto onAnswer = [this, onStarted, onFailed](bool ok, const Dto::ErrorCodeDto& result,
                                                      std::vector<Dto::AdventMonsterDto>& monsters,
                                                      std::vector<Dto::DropDto>& drops) {
        const auto quest = QuestBattleContext::Get();
        // The call can fail while its result still reads as a success; an unknown failure then
        // takes its place, so that onFailed does not receive a success code.
        if (!ok)
            return Maybe::call(onFailed, result.succeeded() ? unknownFailure() : result);
        // Filled in before the callbacks, which may go on to the battle and read them.
        quest->setDrops(std::move(drops));
        quest->setAdventMonsters(std::move(monsters));
        Maybe::call(onStarted);
        Maybe::call(_afterStart);
    };
    API::QuestGameStartRequest(PhotonManager::getInstance()->getCurrentlyJoinedRoomId()).send(weakly(this, onAnswer));
}

void QuestRoomViewModel::fetchHunters(Callback onOk, std::function<void(const Dto::ErrorCodeDto&)> onFailed)
{
    // The last answer is this function's own, so that nothing is decided before everybody has been asked for.
    const auto awaited = std::make_shared<size_t>(1);
    const auto onAnswer = weakly(this, [=, this](const Dto::ErrorCodeDto& result) {
        // With two members to fetch and no answer yet, the count rises from 1 to 3, the call at
        // the end makes it 2, and the second answer brings it to 0 and decides. A failed fetch
        // counts down like a good one.
        if (--*awaited > 0)
            return;
        if (std::ranges::all_of(_members, [](const auto& member) { return member.second.hunterId > 0; }))
            Maybe::call(onOk);
        else
            Maybe::call(onFailed, result);
    });
    const auto onFetched = [onAnswer](const Hunter&) { onAnswer(Dto::ErrorCodeDto()); };
    for (const auto& [playerId, member] : _members) {
        if (member.hunterId <= 0)
            continue;
        ++*awaited;
        HunterContext::getInstance()->fetchHunterDto(member.hunterId, onFetched, onAnswer);
    }
    // Without members to fetch this call decides alone. An empty map then counts as success, since
    // no member lacks a hunter id.
    onAnswer(Dto::ErrorCodeDto());
}

} // namespace QVN::ViewModel
