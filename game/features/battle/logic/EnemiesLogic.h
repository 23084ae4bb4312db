// The monsters of a battle, one for each wave, of which exactly one is current. It follows the phases of the game
// logic, hands everything else to the current monster, and owns the effect players on which monsters draw.
#pragma once

#include "game/features/battle/logic/EnemyDtoData.h"
#include "game/realtime/BattleEntities.h"

#include <memory>

namespace QVN {

class BishamonEffectPlayer;
class EnemyLogic;
class SSPlayerEffectPool;
namespace Model::Dto {
struct AdventMonsterDto;
}

class EnemiesLogic {
public:
    enum class EnemiesLogicState {
        QuestStart,
        BattleInit,
        BattleReady,
        BattleStart,
        Battle,
        BattleBurst,
        BattleEnd,
        BattleEndComplete,
        BattleNext,
    };
    using State = EnemiesLogicState;

    /// Never fails: a missing master row leaves its part empty.
    static EnemyDtoData createEnemyData(const Model::Dto::AdventMonsterDto& advent);

    /// Builds a monster for each wave in the quest data manager, and activates the first. Needs the game view.
    EnemiesLogic();
    ~EnemiesLogic();

    void update(float dt);
    State getLogicState() const { return _state; }
    /// Null in a battle without waves.
    EnemyLogic* getCurrentEnemy() const { return _current.get(); }

    void changeStateBattleStart() { _changeState(State::BattleStart); }
    void changeStateBattle() { _changeState(State::Battle); }
    void changeStateBattleBurst() { _changeState(State::BattleBurst); }
    void changeStateBattleFromBurst();
    void changeStateBattleEnd() { _changeState(State::BattleEnd); }
    /// Waves are counted from 1, in their order. One that is unknown or over is logged and changes nothing.
    void changeStateBattleNext(int index);

    void onReceiveEnemyAttackStart(const std::vector<int>& targets, int actionId);
    void onReceiveMonsterStatusUpdate(const Model::Entity::BattleMonsterEntityDiff& diff);
    void playBattleInitAnimation();
    void playBurstStart();

private:
    /// The effect files that the cues of these motions of the monster play, by layer.
    static EnemyAttackEffectFilePath _getEnemyAttackEffectFilePath(unsigned monsterId,
                                                                   const std::map<unsigned, unsigned>& effectIdMap);

    void _initEnemies();
    void _initEffectView();
    void _resetEffectView();
    bool _activateEnemy(int index);
    void _changeState(State state);

    std::shared_ptr<EnemyLogic> _current;
    std::map<int, std::shared_ptr<EnemyLogic>> _waiting; ///< By wave index.
    State _state = State::QuestStart;
    std::shared_ptr<SSPlayerEffectPool> _frontPool, _enemyFrontPool, _enemyBackPool;
    std::shared_ptr<BishamonEffectPlayer> _frontPlayer, _enemyFrontPlayer, _enemyBackPlayer, _effectLayerPlayer;
};

} // namespace QVN
