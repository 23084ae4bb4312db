// Turns each game event into model updates and one record. The payloads are the message table's: see RoomMessages.h.
#include "game/realtime/PhotonManager.h"

#include "game/base/Maybe.h"
#include "game/model/tables/master/ErrorCodesModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/realtime/PhotonUtil.h"
#include "game/records/RoomMessages.h"
#include "platform/engine/scene/Scheduler.h"

#include <cmath>

namespace QVN {

using namespace Photon;
using Model::Entity::BattleHunterEntity;
using Model::Entity::BattleMonsterEntity;
using Model::Entity::PhotonEventEntity;

namespace {

using Receive::HunterPair;
using Receive::HunterState;
using Receive::MonsterPair;
using Receive::MonsterState;

/// A state that the room left empty.
bool isEmpty(const HunterState& state)
{
    // Empty means that encode writes nothing for the state, so no list of fields has to be kept in
    // step with the message table here. A single field that encode does write makes the state
    // count as filled.
    return encode(state).empty();
}

// The caller names the player and the room position; the ids inside the state are not consulted
// here.
BattleHunterEntity updateHunter(int playerId, int roomPositionNo, const HunterState& state,
                                const HunterState& difference)
{
    return Model::BattleHunterModel::getInstance()->update(playerId, roomPositionNo, state, difference);
}

// For party entries, which carry their own player and position numbers. A number that was left out
// goes to the model as -1, which is why the party loops test isEmpty before they call this.
BattleHunterEntity updateHunter(const HunterState& state, const HunterState& difference)
{
    return updateHunter(state.playerId.value_or(-1), state.roomPositionNo.value_or(-1), state, difference);
}

// A monster is found by the id inside its state alone, and a missing id goes to the model as -1.
// The sender of the event plays no part.
BattleMonsterEntity updateMonster(const MonsterPair& pair)
{
    return Model::BattleMonsterModel::getInstance()->update(pair.state.monsterId.value_or(-1), pair.state,
                                                            pair.difference);
}

} // namespace

/// The handling of one event. A record is always complete, and the models updated, before its callback is looked at.
class PhotonManager::Receipt {
public:
    // The payload is converted once, here, and each later _read decodes from that table. The event
    // code is cast without a range check, so dispatch must cope with a number that has no
    // enumerator.
    Receipt(PhotonManager& facade, const PhotonEventEntity& event)
        : _facade(facade), _code(ReceiveCode(event.eventCode)), _sender(event.playerNr),
          _payload(RoomValues::in(event.payload))
    {
    }

    void dispatch();

private:
    // Record is deduced from the callback alone, since type_identity_t keeps the second argument
    // out of deduction. That argument may therefore be a braced list, which becomes whatever
    // record the callback takes. The record is a temporary of the calling expression, so a
    // receiver that needs it later must copy it.
    template <class Record>
    static void _hand(const Receiver<Record>& callback, const std::type_identity_t<Record>& record)
    {
        Maybe::call(callback, record);
    }

    // Decodes afresh at each call and leaves the payload as it was. The message type is the
    // caller's choice and must belong to the event code at hand.
    template <class Message>
    Message _read() const
    {
        return decode<Message>(_payload);
    }

    // Looked up at each call and not stored by the constructor, because _start sets the position
    // map anew before it asks for the sender's position.
    int _position() const { return _facade.getPositionNo(_sender); }
    std::vector<int> _positions(std::vector<int> playerIds) const;
    BattleHunterEntity _updatePlayer(int playerId, const HunterState& state, const HunterState& difference) const;
    // Hunter states under the keys 0 to the party size - 1, by room player number.
    HunterMap _updatePartyWithHashtable(const std::vector<HunterState>& party) const;
    // Hunter pairs: their differences, or their whole entities, by position number.
    HunterDiffMap _updatePartyWithHashtableReturnDiff(const RoomTable& pairs) const;
    HunterMap _updatePartyWithHashtableCurrentDiff(const RoomTable& pairs) const;

    // The builders below are not plain readers: those whose message holds hunter or monster states
    // also write these to the models. Call a builder once per event, or its differences are
    // applied twice.
    ReceiveHunterAttackSuccessData _attackSuccess() const;
    ReceiveHunterDamageData _damage() const;
    ReceiveStartData _start() const;
    ReceiveQuestEndData _questEnd() const;
    ReceiveHunterSkillResultData _skillResult() const;
    ReceiveHunterUpdatedData _hunterUpdated() const;
    ReceiveBurstData _burst() const;
    ReceiveBringInItemData _bringInItems() const;
    ReceivePvPReceiveDamageData _pvpDamage() const;
    // The const covers only the fields of the Receipt. Through the _facade reference and the model
    // singletons, const methods here still change the party size, the position map and the battle
    // models.
    void _changeGameSpeed() const;
    void _systemEvent() const;

    // Borrowed, not owned. The Receipt lives only for the statement in HandleEvent that makes it.
    PhotonManager& _facade;
    ReceiveCode _code;
    // The room's player number, not a position number. Records that speak of positions need
    // _position() instead.
    int _sender;
    RoomTable _payload;
};

// Takes only events that both hold a PhotonEventEntity and are filed under its category. True
// means that the event was one of these, not that a callback ran: a code that dispatch does not
// know also returns true.
bool PhotonManager::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    const auto* entity = System::payloadOf<PhotonEventEntity>(event);
    if (!entity || event->GetCategoryId() != PhotonEventEntity::Category)
        return false;
    Receipt(*this, *entity).dispatch();
    return true;
}

// The record is built as an argument, so its model updates run before _hand looks at the callback.
// Putting a callback test around a case would leave the models behind the room whenever no screen
// listens.
void PhotonManager::Receipt::dispatch()
{
    using enum ReceiveCode;
    PhotonManager& to = _facade;
    // There is no default case: a code without an enumerator matches nothing and ends here, with
    // no callback and no model change.
    switch (_code) {
    case HunterAttackSuccess: return _hand(to.hunterAttackSuccessCallback, _attackSuccess());
    case HunterDefenceAnime:
        return _hand(to.hunterDefenceAnimeCallback, {_position(), _read<Receive::HunterDefenceAnime>().value});
    case EnemyAttackStart: {
        const auto attack = _read<Receive::EnemyAttackStart>();
        return _hand(to.enemyAttackStartCallback, {attack.actionId, _positions(attack.targets)});
    }
    // Dropped on purpose of the case itself: the payload is not decoded and no model changes.
    case NpcReceiveDamage: return;
    case HunterAttackStart:
        return _hand(to.hunterAttackStartCallback, {_position(), _read<Receive::HunterAttackStart>().value});
    case HunterDamage: return _hand(to.hunterDamageCallback, _damage());
    case QuestStart: return _hand(to.questStartCallback, _start());
    case QuestReady:
        // One message serves two callbacks. Only Loaded goes to questLoadCompleteCallback; any
        // other kind, WaveReady included, counts as ready.
        return Maybe::call(_read<Receive::QuestReady>().value == ReadyKind::Loaded ? to.questLoadCompleteCallback
                                                                                   : to.questReadyCallback,
                           _position());
    case QuestEnd: return _hand(to.questEndCallback, _questEnd());
    case HunterSkillResult: return _hand(to.hunterSkillResultCallback, _skillResult());
    case HunterUpdated: return _hand(to.hunterUpdatedCallback, _hunterUpdated());
    case NextQuest: return Maybe::call(to.nextQuestCallback, _read<Receive::NextQuest>().value);
    // Passes the raw player number, as PvPHunterDisconnected does, while most other cases pass a
    // position number. A receiver must not mix the two.
    case HostDisconnected: return Maybe::call(to.hostDisconnectedCallback, _sender);
    case ChatMessage: return _hand(to.chatMessageCallback, {_position(), _sender, _read<Receive::ChatMessage>().text});
    case Burst: return _hand(to.burstCallback, _burst());
    case HunterStatusUpdate: {
        const auto pair = _read<Receive::HunterStatusUpdate>();
        // The update goes to the player who sent the event, whatever id the state holds, so a
        // state without an id still reaches the right hunter.
        return _hand(to.hunterStatusUpdateCallback,
                     {_position(), _updatePlayer(_sender, pair.state, pair.difference).diff});
    }
    case MonsterStatusUpdate:
        return _hand(to.monsterStatusUpdateCallback,
                     {_position(), updateMonster(_read<Receive::MonsterStatusUpdate>()).diff});
    case ElapsedTime: return _hand(to.elapsedTimeCallback, {_position(), _read<Receive::ElapsedTime>().seconds});
    case QuestContinue:
        return _hand(to.questContinueCallback,
                     {_position(), _updatePartyWithHashtable(_read<Receive::QuestContinue>().party)});
    case UsingPotion:
        return _hand(to.usingPotionCallback,
                     {_position(), _updatePartyWithHashtableReturnDiff(_read<Receive::UsingPotion>().hunters)});
    case HunterSkillAnimation:
        return _hand(to.hunterSkillAnimationCallback, {_position(), _read<Receive::HunterSkillAnimation>().value});
    case HunterSkillChargeLevel:
        return _hand(to.hunterSkillChargeLevelCallback, {_position(), _read<Receive::HunterSkillChargeLevel>().value});
    // The event itself is the whole message, so its payload is not read.
    case EnemyAttackPreStart: return Maybe::call(to.enemyAttackPreStartCallback);
    case BringInItem: return _hand(to.bringInItemCallback, _bringInItems());
    case SummonRecastTimeUpdate:
        return _hand(to.summonRecastTimeUpdateCallback, {_position(), _read<Receive::SummonRecastTimeUpdate>().times});
    case ContinueTimeUpdate:
        return _hand(to.continueTimeUpdateCallback, {_position(), _read<Receive::ContinueTimeUpdate>().value});
    case PvPEnd: {
        const auto end = _read<Receive::PvPEnd>();
        return _hand(to.pvpEndCallback, {end.result, end.winnerHunterId, end.key2});
    }
    case PvPHunterDisconnected: return Maybe::call(to.pvpHunterDisconnectedCallback, _sender);
    case PvPAttackSuccess: {
        const auto hit = _read<Receive::PvPAttackSuccess>();
        return _hand(to.pvpAttackSuccessCallback, {_position(), hit.key0, hit.key1});
    }
    case PvPMatchingReadyUpdate:
        return _hand(to.pvpMatchingReadyUpdateCallback,
                     {_sender, _position(), _read<Receive::PvPMatchingReadyUpdate>().value});
    case PvPReceiveDamage: return _hand(to.pvpReceiveDamageCallback, _pvpDamage());
    case GameSpeedChange: return _changeGameSpeed();
    case ReceiveCode::System: return _systemEvent();
    }
}

// Takes the list by value and rewrites that copy in place. Order and length stay as they were, and
// a player listed twice gives the same position twice.
std::vector<int> PhotonManager::Receipt::_positions(std::vector<int> playerIds) const
{
    for (int& number : playerIds)
        number = _facade.getPositionNo(number);
    return playerIds;
}

// For states whose player is already known. The room position comes from the facade, not from the
// state, unlike the two-argument updateHunter.
BattleHunterEntity PhotonManager::Receipt::_updatePlayer(int playerId, const HunterState& state,
                                                         const HunterState& difference) const
{
    return updateHunter(playerId, _facade.getRoomPositionNo(playerId), state, difference);
}

// An empty state is skipped: read as it stands, it would land on player -1, which may be a helper hunter.
HunterMap PhotonManager::Receipt::_updatePartyWithHashtable(const std::vector<HunterState>& party) const
{
    HunterMap hunters;
    // Stops at the smaller of the party size and the list's length. With 4 joined and 3 states the
    // keys are 0 to 2; with 2 joined and 4 states only 0 and 1 are read. ssize is signed, so the
    // comparison with the int key stays signed.
    for (int key = 0; key < _facade._joinedPlayerNum && key < std::ssize(party); ++key) {
        const HunterState& state = party[key];
        if (isEmpty(state))
            continue;
        // A party list holds whole states only, so the difference handed to the model is an empty
        // one.
        const BattleHunterEntity hunter = updateHunter(state, {});
        hunters[hunter.playerId] = hunter;
    }
    return hunters;
}

// Walks every entry and ignores the keys, so neither gaps in them nor the party size matter. The
// result is keyed by position number, whereas _updatePartyWithHashtable keys by player number.
HunterMap PhotonManager::Receipt::_updatePartyWithHashtableCurrentDiff(const RoomTable& pairs) const
{
    HunterMap hunters;
    for (const auto& entry : pairs) {
        const RoomTable* table = entry.value.get<RoomTable>();
        // An entry that is not a table is decoded as an empty one, and the isEmpty test below then
        // decides about it like any other.
        const auto pair = decode<HunterPair>(table ? *table : RoomTable());
        if (isEmpty(pair.state))
            continue;
        const BattleHunterEntity hunter = updateHunter(pair.state, pair.difference);
        // The id comes from the entity that the model returned. If two entries lead to the same
        // position, the later one replaces the earlier in the map, though both have updated the
        // model.
        hunters[_facade.getPositionNo(hunter.playerId)] = hunter;
    }
    return hunters;
}

// This too updates the models, through the method above, and then keeps only the differences. Do
// not call it and _updatePartyWithHashtableCurrentDiff for the same pairs.
HunterDiffMap PhotonManager::Receipt::_updatePartyWithHashtableReturnDiff(const RoomTable& pairs) const
{
    HunterDiffMap differences;
    for (const auto& [positionNo, hunter] : _updatePartyWithHashtableCurrentDiff(pairs))
        differences[positionNo] = hunter.diff;
    return differences;
}

ReceiveHunterAttackSuccessData PhotonManager::Receipt::_attackSuccess() const
{
    const auto attack = _read<Receive::HunterAttackSuccess>();
    // The monster is updated in its own statement, ahead of the hunter's update in the braces
    // below. In _skillResult the order is the reverse: hunters, then monster.
    const BattleMonsterEntity monster = updateMonster({attack.monsterDiff, attack.monster});
    return {.positionNo = _position(),
            .motion = attack.motion,
            .comboCount = attack.comboCount,
            .comboRatio = attack.comboRatio,
            .hitKind = attack.hitKind,
            .hunterDiff = _updatePlayer(_sender, attack.hunter, attack.hunterDiff).diff,
            .monsterDiff = monster.diff,
            .stamina = attack.stamina,
            .key9 = attack.key9};
}

ReceiveHunterDamageData PhotonManager::Receipt::_damage() const
{
    const auto damage = _read<Receive::HunterDamage>();
    // Initializers in braces run in written order, so the position is looked up before the
    // hunter's model changes. The state is applied to the sender, whose damage this event reports.
    return {.positionNo = _position(),
            .guardResult = damage.guardResult,
            .stamina = damage.stamina,
            .actionId = damage.actionId,
            .hitIndex = damage.hitIndex,
            .comboCount = damage.comboCount,
            .hunterDiff = _updatePlayer(_sender, damage.hunter, damage.hunterDiff).diff};
}

ReceiveStartData PhotonManager::Receipt::_start() const
{
    const auto start = _read<Receive::QuestStart>();
    // The party comes first: its update fills the hunter map that sets the positions, and only
    // then does _position() below ask for the sender's. The number of states read still depends on
    // _joinedPlayerNum, which _hunterUpdated sets.
    _facade.setRoomPositionNoAndPositionNoMap(_updatePartyWithHashtable(start.party));
    // A key that the room left out becomes -1, so a receiver can tell it from a key that was sent
    // as 0.
    const auto value = [](const std::optional<int>& key) { return key.value_or(-1); };
    return {.positionNo = _position(),
            .key11 = value(start.key11),
            .key12 = value(start.key12),
            .keys21To25 = {value(start.key21), value(start.key22), value(start.key23), value(start.key24),
                           value(start.key25)},
            .key30 = value(start.key30),
            .key41 = value(start.key41),
            .key42 = value(start.key42)};
}

// Only copies numbers from the message into the record; no battle model changes.
ReceiveQuestEndData PhotonManager::Receipt::_questEnd() const
{
    const auto end = _read<Receive::QuestEnd>();
    return {.positionNo = _position(),
            .endState = EndState(end.endState),
            .seconds = end.seconds,
            .maxDamage = end.maxDamage,
            .totalDamage = end.totalDamage,
            .maxCombo = end.maxCombo,
            .continueCount = end.continueCount,
            .potionCount = end.potionCount,
            .guardCheckCount = end.guardCheckCount,
            .guardCount = end.guardCount,
            .justGuardCount = end.justGuardCount,
            .skillCount = end.skillCount,
            .burstCount = end.burstCount};
}

ReceiveHunterSkillResultData PhotonManager::Receipt::_skillResult() const
{
    const auto result = _read<Receive::HunterSkillResult>();
    // The initializers run from top to bottom, so all hunter updates are done before the
    // monster's.
    return {.positionNo = _position(),
            .skillId = result.skillId,
            .category = result.category,
            .hitKind = result.hitKind,
            .key5 = result.key5,
            .key6 = result.key6,
            .hunterDiffs = _updatePartyWithHashtableReturnDiff(result.hunters),
            .monsterDiff = updateMonster(result.monster).diff};
}

ReceiveHunterUpdatedData PhotonManager::Receipt::_hunterUpdated() const
{
    const auto update = _read<Receive::HunterUpdated>();
    // Must precede the party update, whose loop is bounded by this number. If it still stood at 1
    // when a party of 2 arrives, the loop would end after key 0 and the new player would be
    // missing. The value stays for later QuestStart and QuestContinue events. Empty entries count
    // towards it as well.
    _facade._joinedPlayerNum = update.party.size();
    return {_facade.getThisPlayerPlayerId(), _sender, _updatePartyWithHashtable(update.party)};
}

ReceiveBurstData PhotonManager::Receipt::_burst() const
{
    const auto in = _read<Receive::Burst>();
    ReceiveBurstData burst{.positionNo = _position(),
                           .phase = in.phase,
                           .joined = _positions(in.joined),
                           .remainingSeconds = in.remainingSeconds,
                           .key3 = float(in.key3)};
    // Results are applied in list order, and within one the hunters before the monster. Each
    // record entry holds what its own updates returned, so reordering the list would change what
    // the later entries report.
    for (const Receive::BurstResult& result : in.bursts) {
        burst.bursts.push_back({.burstAttackId = result.burstAttackId,
                                .hunters = _updatePartyWithHashtableCurrentDiff(result.hunters),
                                .monster = updateMonster(result.monster),
                                .participants = _positions(result.participants)});
    }
    return burst;
}

ReceiveBringInItemData PhotonManager::Receipt::_bringInItems() const
{
    ReceiveBringInItemData items{_sender, _position()};
    // The loop refers to a data member of the temporary message, which keeps the whole message
    // alive until the loop ends. An accessor function that returned a reference would not do so
    // before C++23. If a hunter id occurs twice, the later items replace the earlier.
    for (const Receive::BringInEntry& entry : _read<Receive::BringInItem>().entries)
        items.itemsByHunterId[entry.hunterId] = entry.items;
    return items;
}

// Two hunters change in one event, so each is found by the id in its own state and not by _sender.
// A missing id is passed on as -1. The sender's update runs before the opponent's.
ReceivePvPReceiveDamageData PhotonManager::Receipt::_pvpDamage() const
{
    const auto damage = _read<Receive::PvPReceiveDamage>();
    return {.positionNo = _position(),
            .senderDiff = _updatePlayer(damage.sender.playerId.value_or(-1), damage.sender, damage.senderDiff).diff,
            .opponentDiff =
                _updatePlayer(damage.opponent.playerId.value_or(-1), damage.opponent, damage.opponentDiff).diff,
            .key4 = damage.key4,
            .stamina = damage.stamina,
            .key6 = damage.key6,
            .key7 = damage.key7,
            .key8 = damage.key8,
            .senderFlinches = damage.senderFlinches,
            .opponentFlinches = damage.opponentFlinches};
}

void PhotonManager::Receipt::_changeGameSpeed() const
{
    const float speed = _read<Receive::GameSpeedChange>().speed;
    // A speed of 2.5 is used as it is, while 0, -2, NaN and infinity all become 1. NaN already
    // fails the comparison with 0; infinity passes it and needs the isfinite test.
    engine::scheduler().setTimeScale(speed > 0 && std::isfinite(speed) ? speed : 1);
}

void PhotonManager::Receipt::_systemEvent() const
{
    const auto event = _read<Receive::System>();
    // It concerns only the chat, whatever screen is waiting for the room's other words.
    if (event.kind == SystemEvent::ChatTooFast) {
        constexpr unsigned Status = 429, Code = 42900001;
        return _facade.chatRefusedSignal(Model::ErrorCodesModel::getInstance()->GetErrorCodeDto(Status, Code));
    }
    if (!_facade.systemEventCallback)
        return;
    // The callback takes a uint8_t, and narrowing keeps only the low eight bits, so an unchecked
    // 256 would arrive as 0, a different kind. Numbers below 0 or above PvPClosed are therefore
    // reported as Unknown. A new kind placed after PvPClosed needs this bound moved.
    const bool isKnown = event.kind >= 0 && event.kind <= SystemEvent::PvPClosed;
    Maybe::call(_facade.systemEventCallback, uint8_t(isKnown ? event.kind : SystemEvent::Unknown));
    // The signal comes after the callback, so the screen has heard of the closing before the
    // signal's listeners run.
    if (event.kind == SystemEvent::PvPClosed)
        _facade.pvpClosedSignal(event.text.value_or(""));
}

} // namespace QVN
