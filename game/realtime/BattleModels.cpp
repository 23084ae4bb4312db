#include "game/realtime/BattleModels.h"

#include "game/realtime/PhotonUtil.h"
#include "game/records/BuffDebuff.h"
#include "game/records/RoomProtocol.h"

#include <utility>

namespace QVN {

using ExitGames::Common::Hashtable;

void BuffDebuffHelper::updateBuffDebuffWithHashtable(std::map<int, int>& buffDebuff, const Hashtable& table)
{
    for (const auto& [key, value] : table) {
        const long long id = PhotonUtil::keyNumber(key);
        if (std::in_range<int>(id) && (BuffDebuff::isBuff(id) || BuffDebuff::isDebuff(id)))
            buffDebuff[id] = value.as<nByte>();
    }
}

namespace Model {
namespace {

/// Fills a state or a difference, whose fields have the same names.
template <class Record>
void readHunter(Record& hunter, const Hashtable& table)
{
    namespace Key = Photon::HunterKey;
    for (const ExitGames::Common::HashtableEntry& entry : table) {
        const ExitGames::Common::Object& value = entry.value;
        switch (PhotonUtil::keyNumber(entry.key)) {
        case Key::HunterId: hunter.hunterId = value.as<int>(); break;
        case Key::Hp: hunter.hp = value.as<int>(); break;
        case Key::MaxHp: hunter.maxHp = value.as<int>(); break;
        case Key::Gear: hunter.gearData = value.as<nByte>(); break;
        case Key::Speed: hunter.buffDebuffSpeed = value.as<float>(); break;
        case Key::SkillChargeSpeed: hunter.skillChargeSpeed = value.as<float>(); break;
        case Key::OtomoGauge: hunter.otomoGauge = value.as<nByte>(); break;
        case Key::Special: hunter.special = value.as<int>(); break;
        case Key::Auto: hunter.autoFlg = value.as<nByte>() == 1; break;
        case Key::RoomPositionNo: hunter.roomPositionNo = value.as<nByte>(); break;
        case Key::Stunned: hunter.stunned = value.as<nByte>() == 1; break;
        case Key::BuffDebuff:
            BuffDebuffHelper::updateBuffDebuffWithHashtable(hunter.buffDebuff, value.as<Hashtable>());
            break;
        }
    }
}

template <class Record>
void readMonster(Record& monster, const Hashtable& table)
{
    namespace Key = Photon::MonsterKey;
    for (const ExitGames::Common::HashtableEntry& entry : table) {
        const ExitGames::Common::Object& value = entry.value;
        switch (PhotonUtil::keyNumber(entry.key)) {
        case Key::Hp: monster.hp = value.as<int>(); break;
        case Key::MaxHp: monster.maxHp = value.as<int>(); break;
        case Key::Rage: monster.rage = value.as<nByte>(); break;
        case Key::Stun: monster.stun = value.as<nByte>(); break;
        case Key::Cooldown: monster.cooldown = value.as<nByte>(); break;
        case Key::Speed: monster.buffDebuffSpeed = value.as<float>(); break;
        case Key::BuffDebuff:
            BuffDebuffHelper::updateBuffDebuffWithHashtable(monster.buffDebuff, value.as<Hashtable>());
            break;
        }
    }
}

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
    Hunter entity = _entitiesByPlayerId[playerId];
    entity.playerId = playerId;
    readHunter(entity, state);
    entity.diff = {.playerId = playerId};
    readHunter(entity.diff, diff);
    setHunterEntity(roomPositionNo, entity);
    _notify(roomPositionNo, entity);
    return entity;
}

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
    if (monsterId == -1)
        return {};
    Monster entity = _entitiesByMonsterId[monsterId];
    entity.monsterId = monsterId;
    readMonster(entity, state);
    entity.diff = {.monsterId = monsterId};
    readMonster(entity.diff, diff);
    setMonsterEntity(monsterId, entity);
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

void BattleMonsterModel::clear()
{
    _listeners.clear();
    _entitiesByMonsterId.clear();
}

} // namespace Model
} // namespace QVN
