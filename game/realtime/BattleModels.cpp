/*
 * Keeps the latest state of a battle's hunters and monsters and tells listeners when it changes.
 * An event brings two tables of the same layout, one with absolute values and one with changes.
 * The first is laid over the stored entity, the second fills a fresh difference, and the result is
 * stored before listeners hear of it. Hunters are stored by player id; the maps by room position
 * and by hunter id only lead to that id.
 */
#include "game/realtime/BattleModels.h"

#include "game/realtime/PhotonUtil.h"
#include "game/records/BuffDebuff.h"
#include "game/records/RoomMessages.h"

#include <utility>

namespace QVN {

using ExitGames::Common::Hashtable;
using Photon::RoomTable;
using Photon::Receive::HunterState;
using Photon::Receive::MonsterState;

namespace {

void updateBuffDebuff(std::map<int, int>& buffDebuff, const RoomTable& table)
{
    // An entry whose value is not a byte is stored as 0, the mark of an effect that has ended. Ids
    // that the table does not mention keep what they had.
    for (const auto& [key, value] : table) {
        const int64_t id = key.keyNumber();
        // The range check must come before the casts: an id such as 4294967297 would become 1 when
        // narrowed and could pass for a known effect.
        if (std::in_range<int>(id) && (BuffDebuff::isBuff(int(id)) || BuffDebuff::isDebuff(int(id))))
            buffDebuff[int(id)] = value.is<uint8_t>() ? *value.get<uint8_t>() : 0;
    }
}

} // namespace

void BuffDebuffHelper::updateBuffDebuffWithHashtable(std::map<int, int>& buffDebuff, const Hashtable& table)
{
    updateBuffDebuff(buffDebuff, RoomValues::in(table));
}

namespace Model {
namespace {

// An absent value leaves the field alone, which lets a partial event change only what it names.
// The field may be plain or itself an optional.
template <class Field, class Value>
void take(Field& field, const std::optional<Value>& value)
{
    if (value)
        field = *value;
}

/// Fills a state or a difference, whose fields have the same names.
template <class Record>
void readHunter(Record& hunter, const HunterState& in)
{
    take(hunter.hunterId, in.hunterId);
    take(hunter.hp, in.hp);
    take(hunter.maxHp, in.maxHp);
    take(hunter.gearData, in.gear);
    take(hunter.buffDebuffSpeed, in.speed);
    take(hunter.skillChargeSpeed, in.skillChargeSpeed);
    take(hunter.otomoGauge, in.otomoGauge);
    take(hunter.special, in.special);
    if (in.autoFlag)
        hunter.autoFlg = *in.autoFlag == 1;
    take(hunter.roomPositionNo, in.roomPositionNo);
    if (in.stunned)
        hunter.stunned = *in.stunned == 1;
    if (in.buffDebuff)
        updateBuffDebuff(hunter.buffDebuff, *in.buffDebuff);
}

template <class Record>
void readMonster(Record& monster, const MonsterState& in)
{
    take(monster.hp, in.hp);
    take(monster.maxHp, in.maxHp);
    take(monster.rage, in.rage);
    take(monster.stun, in.stun);
    take(monster.cooldown, in.cooldown);
    take(monster.buffDebuffSpeed, in.speed);
    if (in.buffDebuff)
        updateBuffDebuff(monster.buffDebuff, *in.buffDebuff);
}

template <class State>
State stateOf(const Hashtable& table)
{
    return Photon::decode<State>(RoomValues::in(table));
}

// Gives a pointer into the map, or null for a missing key; unlike operator[] it adds no entry. The
// pointer is good only until that entry is erased.
template <class Map>
auto* valueAt(Map& map, int key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// Takes copies, because a listener may clear the model.
template <class Record>
void callAll(const std::vector<std::function<void(const Record&)>> listeners, const Record entity)
{
    for (const auto& listener : listeners)
        listener(entity);
}

} // namespace

BattleHunterModel::Hunter BattleHunterModel::updateWithHashtable(int playerId, int roomPositionNo,
                                                                 const Hashtable& state, const Hashtable& diff)
{
    return update(playerId, roomPositionNo, stateOf<HunterState>(state), stateOf<HunterState>(diff));
}

BattleHunterModel::Hunter BattleHunterModel::update(int playerId, int roomPositionNo, const HunterState& state,
                                                    const HunterState& diff)
{
    // A player seen for the first time starts from a default entity, which operator[] creates. The
    // work is done on a copy, which outlives a listener's call to clear().
    Hunter entity = _entitiesByPlayerId[playerId];
    entity.playerId = playerId;
    readHunter(entity, state);
    // Starts empty, so that nothing of the previous event is left. The changes are not added to
    // the state: stored hp 100 with state hp 80 and diff hp -20 ends as hp 80 beside diff.hp -20.
    entity.diff = {.playerId = playerId};
    readHunter(entity.diff, diff);
    // Stored first, so that a listener that asks the model finds the same values as it is given.
    setHunterEntity(roomPositionNo, entity);
    _notify(roomPositionNo, entity);
    return entity;
}

// The position key is the argument, not entity.roomPositionNo. The other two keys come from the
// entity, so its playerId and hunterId must be set beforehand.
void BattleHunterModel::setHunterEntity(int roomPositionNo, const Hunter& entity)
{
    _entitiesByPlayerId[entity.playerId] = entity;
    _playerIdByRoomPositionNo[roomPositionNo] = entity.playerId;
    _playerIdByHunterId[entity.hunterId] = entity.playerId;
}

void BattleHunterModel::updateHunterEntityWithDiff(int roomPositionNo, const Diff& diff)
{
    if (Hunter* entity = getRefByRoomPositionNo(roomPositionNo)) {
        calculate(*entity, diff);
        _notify(roomPositionNo, *entity);
    }
}

// A missing amount counts as 0, and the sum is not held within a range here: hp 30 with a diff of
// -50 gives -20.
void BattleHunterModel::calculate(Hunter& entity, const Diff& diff)
{
    entity.hp += diff.hp.value_or(0);
    entity.special += diff.special.value_or(0);
}

const BattleHunterModel::Hunter* BattleHunterModel::getByPlayerId(int playerId) const
{
    return valueAt(_entitiesByPlayerId, playerId);
}

BattleHunterModel::Hunter* BattleHunterModel::getRefByPlayerId(int playerId)
{
    return valueAt(_entitiesByPlayerId, playerId);
}

const BattleHunterModel::Hunter* BattleHunterModel::getByRoomPositionNo(int roomPositionNo) const
{
    const int* playerId = valueAt(_playerIdByRoomPositionNo, roomPositionNo);
    return playerId ? getByPlayerId(*playerId) : nullptr;
}

BattleHunterModel::Hunter* BattleHunterModel::getRefByRoomPositionNo(int roomPositionNo)
{
    return const_cast<Hunter*>(getByRoomPositionNo(roomPositionNo));
}

int BattleHunterModel::getPlayerIdByRoomPositionNo(int roomPositionNo) const
{
    const int* playerId = valueAt(_playerIdByRoomPositionNo, roomPositionNo);
    return playerId ? *playerId : -1;
}

std::optional<int> BattleHunterModel::getPlayerIdByHunterId(int hunterId) const
{
    const int* playerId = valueAt(_playerIdByHunterId, hunterId);
    return playerId ? std::optional(*playerId) : std::nullopt;
}

// Listeners belong to the position, not to the player, so they can be added before anyone has
// taken it.
void BattleHunterModel::addListenerOnReceiveHunterViewsUpdate(int roomPositionNo, Listener listener)
{
    _listenersByRoomPositionNo[roomPositionNo].push_back(std::move(listener));
}

void BattleHunterModel::clear()
{
    _listenersByRoomPositionNo.clear();
    _playerIdByRoomPositionNo.clear();
    _entitiesByPlayerId.clear();
    _playerIdByHunterId.clear();
}

// Makes an entry for each of the 32 bits, set or not. The value 5 gives true for bits 0 and 2 and
// false for the rest; in gearData those two are slots 1 and 3.
std::unordered_map<int, bool> BattleHunterModel::intToBitset(int value)
{
    std::unordered_map<int, bool> bits;
    for (int bit = 0; bit < 32; ++bit)
        bits[bit] = value >> bit & 1;
    return bits;
}

void BattleHunterModel::_notify(int roomPositionNo, const Hunter& entity)
{
    if (const auto* listeners = valueAt(_listenersByRoomPositionNo, roomPositionNo))
        callAll(*listeners, entity);
}

BattleMonsterModel::Monster BattleMonsterModel::updateWithHashtable(int monsterId, const Hashtable& state,
                                                                    const Hashtable& diff)
{
    return update(monsterId, stateOf<MonsterState>(state), stateOf<MonsterState>(diff));
}

BattleMonsterModel::Monster BattleMonsterModel::update(int monsterId, const MonsterState& state,
                                                       const MonsterState& diff)
{
    // Must come before the lookup below, which would create an entry for -1.
    if (monsterId == -1)
        return {};
    Monster entity = _entitiesByMonsterId[monsterId];
    entity.monsterId = monsterId;
    readMonster(entity, state);
    entity.diff = {.monsterId = monsterId};
    readMonster(entity.diff, diff);
    setMonsterEntity(monsterId, entity);
    // Unlike hunters, monsters share one list of listeners, so a listener tells them apart by
    // monsterId.
    callAll(_listeners, entity);
    return entity;
}

void BattleMonsterModel::setMonsterEntity(int monsterId, const Monster& entity)
{
    _entitiesByMonsterId[monsterId] = entity;
}

void BattleMonsterModel::updateMonsterEntityWithDiff(int monsterId, const Diff& diff)
{
    if (Monster* entity = getRefByMonsterId(monsterId)) {
        calculate(*entity, diff);
        callAll(_listeners, *entity);
    }
}

// Only hp is an amount to add; the other fields of the difference play no part here.
void BattleMonsterModel::calculate(Monster& entity, const Diff& diff)
{
    entity.hp += diff.hp.value_or(0);
}

const BattleMonsterModel::Monster* BattleMonsterModel::getByMonsterId(int monsterId) const
{
    return valueAt(_entitiesByMonsterId, monsterId);
}

BattleMonsterModel::Monster* BattleMonsterModel::getRefByMonsterId(int monsterId)
{
    return valueAt(_entitiesByMonsterId, monsterId);
}

void BattleMonsterModel::addListener(Listener listener)
{
    _listeners.push_back(std::move(listener));
}

// A notification already under way still reaches its remaining listeners, since callAll works on
// copies.
void BattleMonsterModel::clear()
{
    _listeners.clear();
    _entitiesByMonsterId.clear();
}

} // namespace Model
} // namespace QVN
