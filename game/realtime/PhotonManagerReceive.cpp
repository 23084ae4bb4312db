// Turns each game event into model updates and one record. The payloads are listed in docs/rooms.md.
#include "game/realtime/PhotonManager.h"

#include "game/base/Maybe.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/realtime/PhotonUtil.h"
#include "platform/engine/scene/Scheduler.h"

#include <cmath>

namespace QVN {

using namespace Photon;
using ExitGames::Common::Hashtable;
using Model::Entity::BattleHunterEntity;
using Model::Entity::BattleMonsterEntity;
using Model::Entity::PhotonEventEntity;

namespace {

struct Payload {
    const Hashtable& values;

    int byte(int key) const { return PhotonUtil::getHashtableByteToIntValueByKey(values, key); }
    int integer(int key) const { return PhotonUtil::getHashtableIntValueByKey(values, key); }
    float real(int key) const { return PhotonUtil::getHashtableFloatValueByKey(values, key); }
    std::string text(int key) const { return PhotonUtil::getHashtableStringValueByKey(values, key); }
    Payload table(int key) const { return {PhotonUtil::getHashtableTableValueByKey(values, key)}; }
    std::vector<int> list(int key) const { return PhotonUtil::toVectorIntFromHashtable(table(key).values); }
};

BattleHunterEntity updateHunter(int playerId, int roomPositionNo, Payload state, Payload difference)
{
    return Model::BattleHunterModel::getInstance()->updateWithHashtable(playerId, roomPositionNo, state.values,
                                                                        difference.values);
}

BattleHunterEntity updateHunter(Payload state, Payload difference)
{
    return updateHunter(state.integer(HunterKey::PlayerId), state.byte(HunterKey::RoomPositionNo), state, difference);
}

BattleMonsterEntity updateMonster(Payload state, Payload difference)
{
    return Model::BattleMonsterModel::getInstance()->updateWithHashtable(state.integer(MonsterKey::MonsterId),
                                                                         state.values, difference.values);
}

} // namespace

/// The handling of one event. A record is always complete, and the models updated, before its callback is looked at.
class PhotonManager::Receipt {
public:
    Receipt(PhotonManager& facade, const PhotonEventEntity& event)
        : _facade(facade), _code(ReceiveCode(event.eventCode)), _sender(event.playerNr), _payload{event.payload}
    {
    }

    void dispatch();

private:
    template <class Record>
    static void _hand(const Receiver<Record>& callback, const std::type_identity_t<Record>& record)
    {
        Maybe::call(callback, record);
    }

    int _position() const { return _facade.getPositionNo(_sender); }
    std::vector<int> _positions(std::vector<int> playerIds) const;
    BattleHunterEntity _updatePlayer(int playerId, int stateKey, int differenceKey) const;
    // Hunter states under the keys 0 to the party size - 1, by room player number.
    HunterMap _updatePartyWithHashtable(Payload party) const;
    // Hunter pairs: their differences, or their whole entities, by position number.
    HunterDiffMap _updatePartyWithHashtableReturnDiff(Payload pairs) const;
    HunterMap _updatePartyWithHashtableCurrentDiff(Payload pairs) const;
    static BattleMonsterEntity _updateMonsterWithHashtable(Payload pair);

    ReceiveHunterAttackSuccessData _attackSuccess() const;
    ReceiveHunterDamageData _damage() const;
    ReceiveStartData _start() const;
    ReceiveQuestEndData _questEnd() const;
    ReceiveHunterSkillResultData _skillResult() const;
    ReceiveHunterUpdatedData _hunterUpdated() const;
    ReceiveBurstData _burst() const;
    ReceiveBringInItemData _bringInItems() const;
    ReceiveSummonRecastTimeUpdate _summonRecastTimes() const;
    ReceivePvPReceiveDamageData _pvpDamage() const;
    void _changeGameSpeed() const;
    void _systemEvent() const;

    PhotonManager& _facade;
    ReceiveCode _code;
    int _sender;
    Payload _payload;
};

bool PhotonManager::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    const auto* entity = System::payloadOf<PhotonEventEntity>(event);
    if (!entity || event->GetCategoryId() != PhotonEventEntity::Category)
        return false;
    Receipt(*this, *entity).dispatch();
    return true;
}

void PhotonManager::Receipt::dispatch()
{
    using enum ReceiveCode;
    PhotonManager& to = _facade;
    const Payload& in = _payload;
    switch (_code) {
    case HunterAttackSuccess: return _hand(to.hunterAttackSuccessCallback, _attackSuccess());
    case HunterDefenceAnime: return _hand(to.hunterDefenceAnimeCallback, {_position(), in.byte(0)});
    case EnemyAttackStart: return _hand(to.enemyAttackStartCallback, {in.integer(0), _positions(in.list(1))});
    case NpcReceiveDamage: return;
    case HunterAttackStart: return _hand(to.hunterAttackStartCallback, {_position(), in.byte(0)});
    case HunterDamage: return _hand(to.hunterDamageCallback, _damage());
    case QuestStart: return _hand(to.questStartCallback, _start());
    case QuestReady:
        return Maybe::call(in.byte(0) == ReadyKind::Loaded ? to.questLoadCompleteCallback : to.questReadyCallback,
                           _position());
    case QuestEnd: return _hand(to.questEndCallback, _questEnd());
    case HunterSkillResult: return _hand(to.hunterSkillResultCallback, _skillResult());
    case HunterUpdated: return _hand(to.hunterUpdatedCallback, _hunterUpdated());
    case NextQuest: return Maybe::call(to.nextQuestCallback, in.byte(0));
    case HostDisconnected: return Maybe::call(to.hostDisconnectedCallback, _sender);
    case ChatMessage: return _hand(to.chatMessageCallback, {_position(), _sender, in.text(0)});
    case Burst: return _hand(to.burstCallback, _burst());
    case HunterStatusUpdate:
        return _hand(to.hunterStatusUpdateCallback,
                     {_position(), _updatePlayer(_sender, PairKey::State, PairKey::Difference).diff});
    case MonsterStatusUpdate:
        return _hand(to.monsterStatusUpdateCallback, {_position(), _updateMonsterWithHashtable(in).diff});
    case ElapsedTime: return _hand(to.elapsedTimeCallback, {_position(), in.integer(0)});
    case QuestContinue: return _hand(to.questContinueCallback, {_position(), _updatePartyWithHashtable(_payload)});
    case UsingPotion: return _hand(to.usingPotionCallback, {_position(), _updatePartyWithHashtableReturnDiff(in)});
    case HunterSkillAnimation: return _hand(to.hunterSkillAnimationCallback, {_position(), in.byte(0)});
    case HunterSkillChargeLevel: return _hand(to.hunterSkillChargeLevelCallback, {_position(), in.byte(0)});
    case EnemyAttackPreStart: return Maybe::call(to.enemyAttackPreStartCallback);
    case BringInItem: return _hand(to.bringInItemCallback, _bringInItems());
    case SummonRecastTimeUpdate: return _hand(to.summonRecastTimeUpdateCallback, _summonRecastTimes());
    case ContinueTimeUpdate: return _hand(to.continueTimeUpdateCallback, {_position(), in.byte(0)});
    case PvPEnd: return _hand(to.pvpEndCallback, {in.byte(0), in.integer(1), in.byte(2)});
    case PvPHunterDisconnected: return Maybe::call(to.pvpHunterDisconnectedCallback, _sender);
    case PvPAttackSuccess: return _hand(to.pvpAttackSuccessCallback, {_position(), in.byte(0), in.byte(1)});
    case PvPMatchingReadyUpdate: return _hand(to.pvpMatchingReadyUpdateCallback, {_sender, _position(), in.byte(0)});
    case PvPReceiveDamage: return _hand(to.pvpReceiveDamageCallback, _pvpDamage());
    case GameSpeedChange: return _changeGameSpeed();
    case ReceiveCode::System: return _systemEvent();
    }
}

std::vector<int> PhotonManager::Receipt::_positions(std::vector<int> playerIds) const
{
    for (int& number : playerIds)
        number = _facade.getPositionNo(number);
    return playerIds;
}

BattleHunterEntity PhotonManager::Receipt::_updatePlayer(int playerId, int stateKey, int differenceKey) const
{
    return updateHunter(playerId, _facade.getRoomPositionNo(playerId), _payload.table(stateKey),
                        _payload.table(differenceKey));
}

// An empty state is skipped: read as it stands, it would land on player -1, which may be a helper hunter.
HunterMap PhotonManager::Receipt::_updatePartyWithHashtable(Payload party) const
{
    const Hashtable noDifference;
    HunterMap hunters;
    for (int key = 0; key < _facade._joinedPlayerNum; ++key) {
        const Payload state = party.table(key);
        if (state.values.empty())
            continue;
        const BattleHunterEntity hunter = updateHunter(state, {noDifference});
        hunters[hunter.playerId] = hunter;
    }
    return hunters;
}

HunterMap PhotonManager::Receipt::_updatePartyWithHashtableCurrentDiff(Payload pairs) const
{
    HunterMap hunters;
    for (const auto& entry : pairs.values) {
        const Payload pair{entry.value.as<Hashtable>()};
        if (pair.table(PairKey::State).values.empty())
            continue;
        const BattleHunterEntity hunter = updateHunter(pair.table(PairKey::State), pair.table(PairKey::Difference));
        hunters[_facade.getPositionNo(hunter.playerId)] = hunter;
    }
    return hunters;
}

HunterDiffMap PhotonManager::Receipt::_updatePartyWithHashtableReturnDiff(Payload pairs) const
{
    HunterDiffMap differences;
    for (const auto& [positionNo, hunter] : _updatePartyWithHashtableCurrentDiff(pairs))
        differences[positionNo] = hunter.diff;
    return differences;
}

BattleMonsterEntity PhotonManager::Receipt::_updateMonsterWithHashtable(Payload pair)
{
    return updateMonster(pair.table(PairKey::State), pair.table(PairKey::Difference));
}

ReceiveHunterAttackSuccessData PhotonManager::Receipt::_attackSuccess() const
{
    const BattleMonsterEntity monster = updateMonster(_payload.table(4), _payload.table(3));
    return {.positionNo = _position(),
            .motion = _payload.byte(0),
            .comboCount = _payload.integer(1),
            .comboRatio = _payload.real(2),
            .hitKind = _payload.byte(5),
            .hunterDiff = _updatePlayer(_sender, 7, 6).diff,
            .monsterDiff = monster.diff,
            .stamina = _payload.byte(8),
            .key9 = _payload.byte(9)};
}

ReceiveHunterDamageData PhotonManager::Receipt::_damage() const
{
    return {.positionNo = _position(),
            .guardResult = _payload.byte(2),
            .stamina = _payload.byte(3),
            .actionId = _payload.integer(4),
            .hitIndex = _payload.byte(5),
            .comboCount = _payload.integer(6),
            .hunterDiff = _updatePlayer(_sender, PairKey::State, PairKey::Difference).diff};
}

ReceiveStartData PhotonManager::Receipt::_start() const
{
    _facade.setRoomPositionNoAndPositionNoMap(_updatePartyWithHashtable(_payload));
    const Payload& in = _payload;
    return {.positionNo = _position(),
            .key11 = in.byte(11),
            .key12 = in.byte(12),
            .keys21To25 = {in.byte(21), in.byte(22), in.byte(23), in.byte(24), in.byte(25)},
            .key30 = in.byte(30),
            .key41 = in.byte(41),
            .key42 = in.byte(42)};
}

ReceiveQuestEndData PhotonManager::Receipt::_questEnd() const
{
    return {.positionNo = _position(),
            .endState = EndState(_payload.byte(0)),
            .seconds = _payload.integer(1),
            .maxDamage = _payload.integer(2),
            .totalDamage = _payload.integer(11),
            .maxCombo = _payload.integer(3),
            .continueCount = _payload.integer(4),
            .potionCount = _payload.byte(5),
            .guardCheckCount = _payload.integer(6),
            .guardCount = _payload.integer(7),
            .justGuardCount = _payload.integer(8),
            .skillCount = _payload.integer(9),
            .burstCount = _payload.byte(10)};
}

ReceiveHunterSkillResultData PhotonManager::Receipt::_skillResult() const
{
    return {.positionNo = _position(),
            .skillId = _payload.integer(0),
            .category = _payload.byte(1),
            .hitKind = _payload.byte(4),
            .key5 = _payload.byte(5),
            .key6 = _payload.byte(6),
            .hunterDiffs = _updatePartyWithHashtableReturnDiff(_payload.table(2)),
            .monsterDiff = _updateMonsterWithHashtable(_payload.table(3)).diff};
}

ReceiveHunterUpdatedData PhotonManager::Receipt::_hunterUpdated() const
{
    _facade._joinedPlayerNum = _payload.values.size();
    return {_facade.getThisPlayerPlayerId(), _sender, _updatePartyWithHashtable(_payload)};
}

ReceiveBurstData PhotonManager::Receipt::_burst() const
{
    ReceiveBurstData burst{.positionNo = _position(),
                           .phase = _payload.byte(0),
                           .joined = _positions(_payload.list(1)),
                           .remainingSeconds = _payload.byte(2),
                           .key3 = float(_payload.integer(3))};
    const Payload results = _payload.table(4);
    for (int key = 0; key < results.values.size(); ++key) {
        const Payload result = results.table(key);
        burst.bursts.push_back({.burstAttackId = result.integer(0),
                                .hunters = _updatePartyWithHashtableCurrentDiff(result.table(1)),
                                .monster = _updateMonsterWithHashtable(result.table(2)),
                                .participants = _positions(result.list(3))});
    }
    return burst;
}

ReceiveBringInItemData PhotonManager::Receipt::_bringInItems() const
{
    ReceiveBringInItemData items{_sender, _position()};
    for (int key = 0; key < _payload.values.size(); ++key) {
        const Payload entry = _payload.table(key);
        items.itemsByHunterId[entry.integer(0)] = entry.list(1);
    }
    return items;
}

ReceiveSummonRecastTimeUpdate PhotonManager::Receipt::_summonRecastTimes() const
{
    ReceiveSummonRecastTimeUpdate update{_position()};
    for (const auto& entry : _payload.values) {
        const int key = entry.key.as<int>();
        update.times[key] = _payload.byte(key);
    }
    return update;
}

ReceivePvPReceiveDamageData PhotonManager::Receipt::_pvpDamage() const
{
    return {.positionNo = _position(),
            .senderDiff = _updatePlayer(_payload.table(1).integer(HunterKey::PlayerId), 1, 0).diff,
            .opponentDiff = _updatePlayer(_payload.table(3).integer(HunterKey::PlayerId), 3, 2).diff,
            .key4 = _payload.byte(4),
            .stamina = _payload.byte(5),
            .key6 = _payload.byte(6),
            .key7 = _payload.byte(7),
            .key8 = _payload.byte(8),
            .senderFlinches = _payload.byte(9),
            .opponentFlinches = _payload.byte(10)};
}

void PhotonManager::Receipt::_changeGameSpeed() const
{
    const float speed = _payload.real(0);
    engine::scheduler().setTimeScale(speed > 0 && std::isfinite(speed) ? speed : 1);
}

void PhotonManager::Receipt::_systemEvent() const
{
    if (!_facade.systemEventCallback)
        return;
    const int kind = _payload.byte(0);
    const bool isKnown = kind >= 0 && kind <= SystemEvent::PvPClosed;
    Maybe::call(_facade.systemEventCallback, uint8_t(isKnown ? kind : SystemEvent::Unknown));
    if (kind == SystemEvent::PvPClosed)
        _facade.pvpClosedSignal(_payload.text(1));
}

} // namespace QVN
