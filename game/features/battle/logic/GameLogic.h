// Runs one battle from its first banner to its end. It alone moves the hunters and the monsters through the phases of
// a wave, and it is the single receiver of the battle's events.
#pragma once

#include "game/base/nodes/FrameCounter.h"
#include "game/features/battle/logic/BattleBaseGameLogic.h"
#include "game/features/battle/logic/GameLogicState.h"

#include <memory>

namespace QVN {

// The unique_ptr members below can hold these classes while they are only declared, as long as the
// constructor and destructor are defined where the classes are complete.
class AvatarsLogic;
class BurstLogic;
class EnemiesLogic;

// The button handlers carry the player's input and the onReceive handlers the room's events; the
// private _enter functions belong to the states. The hunters, the monsters and the burst are owned
// here and end with this object.
class GameLogic : public BattleBaseGameLogic {
public:
    using GameLogicState = QVN::GameLogicState;
    using StateObserver = GameStateObserver;
    enum class Entrance { Immediate, Delayed, Boss };

    /// Needs the game view, and the waves in the quest data manager.
    GameLogic();
    // Defined out of line because deleting the owned parts needs their full types.
    ~GameLogic() override;

    void update(float dt) override;
    void onSceneStart() override;
    // Taken by value and moved into place. A later call replaces the function that was set before.
    void setOnSceneEnd(std::function<void(Photon::EndState)> onEnd) override { _onSceneEnd = std::move(onEnd); }
    void setButtonReset(const std::function<void()>& reset) override { _buttonReset = reset; }
    // Goes through _changeState(), not _setState(), so the state's entry action runs too.
    void debugChangeState(GameLogicState state) { _changeState(state); }
    void resumeBattleFromBurst();

    static std::string returnLogicStateString(GameLogicState state) { return toString(state); }
    static Entrance getBattleInitMotionType(int wave, int count);

    void attackButtonOnTouchBegan() override;
    void attackButtonOnTouchEnded() override;
    void guardButtonOnTouchBegan() override;
    void guardButtonOnTouchEnded() override;
    void skillButtonOnTouchBegan() override;
    void skillButtonOnTouchEnded() override;
    void hissatsuButtonOnTouchBegan() override;

    void onReceiveQuestEnd(int position, Photon::EndState endState) override;
    void onReceiveHunterAttackStart(int position, int state) override;
    void onReceiveHunterAttackSuccess(int position, int state, int comboCount, float comboRatio, int targetEnemy,
                                      int stamina, int unread, const HunterDiff& hunterDiff,
                                      const MonsterDiff& monsterDiff) override;
    void onReceiveHunterDefenseAnime(int position, int kind) override;
    // actionId and hitIndex pick the hit's motion for the hunter: the action leads to a monster
    // skill, and hitIndex counts that skill's hits from 0.
    void onReceiveHunterDamage(int position, int guardResult, int stamina, int actionId, int hitIndex, int comboCount,
                               const HunterDiff& hunterDiff) override;
    void onReceiveEnemyAttackStart(int actionId, const std::vector<int>& targets) override;
    void onReceiveHunterSkillResult(int position, int skillId, int category, int targetEnemy, int unread,
                                    const std::map<int, HunterDiff>& hunterDiffs, const MonsterDiff& monsterDiff,
                                    int lastUnread) override;
    // A diff holds changes, not totals. A buffDebuff value of 0 ends that key, and an unset hp or
    // gearData means that nothing changed there.
    void onReceiveHunterStatusUpdate(int position, const HunterDiff& diff) override;
    // A hunter who gets up while GameStateObserver::isBurst is set joins the burst state instead
    // of the normal fight.
    void onReceiveBurst(int phase, int position, const std::vector<int>& joined, int remainingSeconds,
                        const BurstResults& results, float value) override;
    void onReceiveMonsterStatusUpdate(int position, const MonsterDiff& diff) override;
    void onReceiveNextQuest(int wave) override;
    void onReceiveQuestReady() override;
    void onReceiveChatMessage(int position, const Model::Dto::PhotonMessageDto& message) override;
    /// The room passed on none of the player's last phrase.
    void onChatRefused(const std::string& reason);
    /// A player has left the room, which now plays that hunter.
    void onPlayerLeft(int position);
    // QuestBattleLogic re-keys this event's hunters from player ids to positions before it calls
    // its listener.
    void onReceiveQuestContinue(int position, const std::map<int, Hunter>& hunters) override;
    void onReceiveUsingPotion(int position, const std::map<int, HunterDiff>& diffs) override;
    void onReceiveHunterSkillAnimation(int position, int type) override;
    void onReceiveHunterSkillChargeLevel(int position, int level) override;
    void onReceiveEnemyAttackPreStart() override;
    void onReceiveSummonRecastTimeUpdate(int position, const std::map<int, int>& times) override;
    void onReceiveContinueTimeUpdate(int position, int time) override;

private:
    // The defaults stand for a battle without an outcome: no win, no next wave, EndState::None,
    // and wave 1 to set up.
    struct StageResult {
        bool hasNextWave = false;
        bool isWin = false;
        Photon::EndState endState = Photon::EndState::None;
        int wave = 1; ///< The wave to set up next.
    };

    void _wireBurst();
    /// `_setState` runs no entry action.
    void _setState(GameLogicState state);
    // Use this rather than _setState() when the state's entry action has to run. The hunters read
    // the state from GameStateObserver: a record with hp lifts a fallen hunter only while it says
    // QuestBattle.
    void _changeState(GameLogicState state);
    void _stateOnEnter(GameLogicState state);
    void _enterQuestStart();
    void _enterBattleInit();
    void _enterBattleReady();
    void _enterBattleNext();
    void _enterGameOver();
    void _enterClear();
    void _slideInButtons();
    Entrance _entrance() const;

    std::unique_ptr<AvatarsLogic> _avatars;
    std::unique_ptr<EnemiesLogic> _enemies;
    std::unique_ptr<BurstLogic> _burst;
    zadurodi::FrameCounter _frameCounter;
    GameLogicState _state = GameLogicState::QuestStart;
    StageResult _result;
    std::function<void(Photon::EndState)> _onSceneEnd;
    std::function<void()> _buttonReset;
    int _debugKey = 0;
};

} // namespace QVN
