/*
 * Holds the equipment set being edited, loads it once, and brings the server in line with it. The
 * init methods share one load: the first caller starts it, and later callers wait in a list or,
 * once it has finished, are answered at once. Edits go through getEquip, which enforces the slot
 * limits taken from the hunter record. sync compares the set with that record, sends it if they
 * differ, then reads the hunter again to confirm.
 */
#include "game/model/equipment/PlayerEquipModel.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/EquipLogic.h"

#include <algorithm>
#include <utility>

namespace QVN::Model {

using Dto::EquipsListDto;
using Dto::EquipType;
using Dto::HunterDto;
using Dto::HunterEquipDto;

namespace {

// Fixed for everyone, unlike the sub slots, whose number comes from the hunter record.
constexpr unsigned CompanionSlots = 3;

// Closes gaps and keeps the order: subs [A, none, B] become [A, B]. The set is taken by value, so
// the caller's slots do not move.
EquipsListDto compacted(EquipsListDto set)
{
    std::erase_if(set.subs, EquipLogic::isNone);
    std::erase_if(set.companions, EquipLogic::isNone);
    return set;
}

// Both sides are compacted first, so a gap left by removeEquip does not count as a difference.
bool isWornBy(const EquipsListDto& set, const HunterDto& hunter)
{
    return EquipLogic::sameHunterEquip(compacted(set), compacted(hunter.hunter_equips));
}

// The limit is tested before the list grows: with limit 5 and one entry, index 2 grows the list to
// three and index 5 gives null. The pointer is good only until the list next changes size.
HunterEquipDto* entryOf(std::vector<HunterEquipDto>& list, unsigned index, unsigned limit)
{
    if (index >= limit)
        return nullptr;
    if (index >= list.size())
        list.resize(index + 1);
    return &list[index];
}

} // namespace

// Once a load has begun, the set passed here is ignored and only `done` is kept or called.
void PlayerEquipModel::initWithLocalData(const EquipsListDto& set, const Done& done)
{
    if (!_beginInit(done))
        return;
    _withHunter([this, set](const HunterDto& hunter) {
        _adopt(set, hunter);
        _endInit();
    });
}

void PlayerEquipModel::initWithLocalData(const HunterDto& hunter, const Done& done)
{
    if (!_beginInit(done))
        return;
    _adopt(hunter.hunter_equips, hunter);
    _endInit();
}

void PlayerEquipModel::initWithServerData(const Done& done)
{
    if (_beginInit(done))
        updateLocalPlayerEquipWithServerData([this] { _endInit(); });
}

// Overwrites local edits whenever it is called, and does not touch the init stage itself.
void PlayerEquipModel::updateLocalPlayerEquipWithServerData(const Done& done)
{
    _withHunter([this, done](const HunterDto& hunter) {
        _adopt(compacted(hunter.hunter_equips), hunter);
        Maybe::call(done);
    });
}

unsigned PlayerEquipModel::getCurrentSubCount() const
{
    // Counts filled slots, not list entries: [A, none, B] gives 2.
    return std::ranges::count_if(_set.subs, EquipLogic::isExists);
}

unsigned PlayerEquipModel::getCurrentOtomonCount() const
{
    return std::ranges::count_if(_set.companions, EquipLogic::isExists);
}

// Both limits are 0 until a hunter has been adopted, so sub and companion slots give null before
// that. `index` is ignored for other types.
HunterEquipDto* PlayerEquipModel::getEquip(EquipType type, unsigned index)
{
    switch (type) {
    case EquipType::Sub: return entryOf(_set.subs, index, _maxSubCount);
    case EquipType::Companion: return entryOf(_set.companions, index, _maxOtomonCount);
    default: return _set.hunterEquipDtoByEquipType(type);
    }
}

// Empties the slot and does not erase it, so the slots after it keep their indexes.
void PlayerEquipModel::removeEquip(EquipType type, unsigned index)
{
    if (HunterEquipDto* slot = getEquip(type, index))
        EquipLogic::setNone(*slot);
}

void PlayerEquipModel::removeEquipByType(EquipType type)
{
    EquipLogic::forEachHunterEquip(_set, [type](HunterEquipDto& slot, EquipType slotType, unsigned) {
        if (slotType == type)
            EquipLogic::setNone(slot);
    });
}

void PlayerEquipModel::setEquip(const HunterEquipDto& piece, EquipType type, unsigned index)
{
    // The piece may lie in the list that is about to grow.
    const HunterEquipDto copy = piece;
    if (HunterEquipDto* slot = getEquip(type, index))
        *slot = copy;
}

void PlayerEquipModel::setEquip(std::optional<unsigned> id, EquipType type, unsigned index, const HunterEquipMap& owned)
{
    if (const HunterEquipDto* piece = HunterFormulaHelper::getValueByKey(owned, id))
        setEquip(*piece, type, index);
}

void PlayerEquipModel::setEquip(std::optional<unsigned> id, EquipType type, unsigned index, const Done& done)
{
    // A missing slot or id is settled at once, and `done` runs before this returns. removeEquip
    // does nothing when the slot does not exist.
    if (!getEquip(type, index) || !id) {
        removeEquip(type, index);
        Maybe::call(done);
        return;
    }
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [=, this](const HunterEquipMap& owned) {
        // Finds the slot again, as the set may have changed while the table was being fetched.
        setEquip(id, type, index, owned);
        Maybe::call(done);
    }));
}

void PlayerEquipModel::sync(const Synced& onSynced, const Failed& onError)
{
    _withHunter([=, this](const HunterDto& hunter) {
        if (isWornBy(_set, hunter))
            Maybe::call(onSynced, _set);
        else
            _send(compacted(_set), onSynced, onError);
    });
}

void PlayerEquipModel::_send(const EquipsListDto& set, const Synced& onSynced, const Failed& onError)
{
    // Holds its own copy of what was sent and compares with that, because _set may be edited while
    // the request is under way.
    const auto confirm = [=](const HunterDto& hunter) {
        if (isWornBy(set, hunter))
            Maybe::call(onSynced, set);
        else
            Maybe::call(onError, nullptr);
    };
    const API::HunterEquipUpdateRequest request(std::to_string(context().hunterId),
                                                Dto::HunterEquipUpdateRequestDto(set));
    request.send(weakly(this, [=, this](bool ok, const Dto::ErrorCodeDto& error) {
        if (ok)
            _withHunter(confirm);
        else
            Maybe::call(onError, &error);
    }));
}

bool PlayerEquipModel::_beginInit(const Done& done)
{
    if (_stage == Stage::Initialized) {
        Maybe::call(done);
        return false;
    }
    _waitingForInit.push_back(done);
    // True only for the call that finds New. A second call during the load finds Initializing, so
    // it just waits in the list.
    return std::exchange(_stage, Stage::Initializing) == Stage::New;
}

void PlayerEquipModel::_endInit()
{
    // Set before the callbacks run, so one that calls an init method again is answered at once and
    // does not join the list.
    _stage = Stage::Initialized;
    for (const Done& done : std::exchange(_waitingForInit, {}))
        Maybe::call(done);
}

void PlayerEquipModel::_adopt(const EquipsListDto& set, const HunterDto& hunter)
{
    // The limits come from the hunter even when the set does not. The set is not cut to fit them.
    _set = set;
    _maxSubCount = hunter.max_subs;
    _maxOtomonCount = CompanionSlots;
}

void PlayerEquipModel::_withHunter(std::function<void(const HunterDto&)> use)
{
    HunterModel::getInstance()->GetHunter(weakly(this, std::move(use)));
}

} // namespace QVN::Model
