// The current state of every hunter and monster of a battle. Room events write it, and so does the tutorial battle.
// Listeners may change the model, even clear it, while they are being called.
#pragma once

#include "game/base/Singleton.h"
#include "game/realtime/BattleEntities.h"

#include <functional>
#include <unordered_map>
#include <vector>

namespace ExitGames::Common {
class Hashtable;
}

namespace QVN::Photon::Receive {
struct HunterState;
struct MonsterState;
} // namespace QVN::Photon::Receive

namespace QVN::BuffDebuffHelper {
/// Sets the entry of each known id in the table. Nothing is removed.
void updateBuffDebuffWithHashtable(std::map<int, int>& buffDebuff, const ExitGames::Common::Hashtable& table);
} // namespace QVN::BuffDebuffHelper

namespace QVN::Model {

class BattleHunterModel : public Helper::Singleton<BattleHunterModel> {
public:
    using Hunter = Entity::BattleHunterEntity;
    using Diff = Entity::BattleHunterEntityDiff;
    using Listener = std::function<void(const Hunter&)>;

    /// Stores what `state` holds, keeps `diff` beside it and calls the position's listeners.
    Hunter updateWithHashtable(int playerId, int roomPositionNo, const ExitGames::Common::Hashtable& state,
                               const ExitGames::Common::Hashtable& diff);
    Hunter update(int playerId, int roomPositionNo, const Photon::Receive::HunterState& state,
                  const Photon::Receive::HunterState& diff);
    /// Calls no listener.
    void setHunterEntity(int roomPositionNo, const Hunter& entity);
    /// Does nothing for an empty position.
    void updateHunterEntityWithDiff(int roomPositionNo, const Diff& diff);
    static void calculate(Hunter& entity, const Diff& diff);

    /// These four give null for an unknown hunter.
    const Hunter* getByPlayerId(int playerId) const;
    Hunter* getRefByPlayerId(int playerId);
    const Hunter* getByRoomPositionNo(int roomPositionNo) const;
    Hunter* getRefByRoomPositionNo(int roomPositionNo);

    /// -1 for an empty position.
    int getPlayerIdByRoomPositionNo(int roomPositionNo) const;
    std::optional<int> getPlayerIdByHunterId(int hunterId) const;

    void addListenerOnReceiveHunterViewsUpdate(int roomPositionNo, Listener listener);
    /// Forgets the listeners too.
    void clear();

    static std::unordered_map<int, bool> intToBitset(int value);

private:
    void _notify(int roomPositionNo, const Hunter& entity);

    std::map<int, std::vector<Listener>> _listenersByRoomPositionNo;
    std::map<int, int> _playerIdByRoomPositionNo;
    std::map<int, Hunter> _entitiesByPlayerId;
    std::map<int, int> _playerIdByHunterId;
};

class BattleMonsterModel : public Helper::Singleton<BattleMonsterModel> {
public:
    using Monster = Entity::BattleMonsterEntity;
    using Diff = Entity::BattleMonsterEntityDiff;
    using Listener = std::function<void(const Monster&)>;

    /// Id -1 means that the event had no monster: nothing changes, and a default entity is returned.
    Monster updateWithHashtable(int monsterId, const ExitGames::Common::Hashtable& state,
                                const ExitGames::Common::Hashtable& diff);
    Monster update(int monsterId, const Photon::Receive::MonsterState& state,
                   const Photon::Receive::MonsterState& diff);
    /// Calls no listener.
    void setMonsterEntity(int monsterId, const Monster& entity);
    /// Does nothing for an unknown monster.
    void updateMonsterEntityWithDiff(int monsterId, const Diff& diff);
    static void calculate(Monster& entity, const Diff& diff);

    /// Null for an unknown monster.
    const Monster* getByMonsterId(int monsterId) const;
    Monster* getRefByMonsterId(int monsterId);

    void addListener(Listener listener);
    /// Forgets the listeners too.
    void clear();

private:
    std::vector<Listener> _listeners;
    std::map<int, Monster> _entitiesByMonsterId;
};

} // namespace QVN::Model
