// Decides which motion a monster plays next. It never touches the view: each operation returns the motion to play.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace QVN {

namespace Model::Dto {
struct MonsterSkillDto;
}

/// "attack_2_loop"
std::string returnAttackAnimation(int number, const std::string& suffix);

class EnemyMotionDelegate : public std::enable_shared_from_this<EnemyMotionDelegate> {
public:
    /// These are also the motion ids of "monster_effects". The phases of attack n, from 1, are their base plus n.
    enum EnemyMotionState : int {
        Wait = 0,
        AttackBase = 0,
        WindUpBase = 100,
        HoldBase = 200,
        ReturnBase = 300,
        Damage = 401,
        StunStart = 501,
        StunLoop = 502,
        StunEnd = 503,
        Die = 601,
        Enter = 701,
        Nothing = 1001,
    };
    static constexpr int AttackCount = 7;
    /// Of the action on the running scene that ends a wind-up.
    static constexpr int WaitEndTag = 2000;

    struct EnemyMotionData {
        int state = Wait;
        std::string name = "wait";
        float timeScale = 1; ///< How many times as long as its animation it lasts.
        // Whether the cues of each layer play
        bool frontEffects = true, targetEffects = true, enemyFrontEffects = true, enemyBackEffects = true;
        bool heal = false; ///< The heal cue plays in place of all others.
    };

    static std::string returnMotionStateString(int state);
    static bool isPhase(int state, EnemyMotionState base) { return state > base && state <= base + AttackCount; }

    EnemyMotionDelegate() { _init(); }

    /// From action id to row of "monster_skills".
    void setSkillMotionMap(std::map<unsigned, unsigned> map) { _skillMotionMap = std::move(map); }
    /// False, and logged, when the monster has no such action or the action has no hit.
    bool findSkill(int actionId, Model::Dto::MonsterSkillDto& out) const;
    /// Hears of every motion that starts, except waiting.
    void setAnimationChangedCallback(std::function<void(int)> callback) { _onAnimationChanged = std::move(callback); }
    void setDeathAnimationEndCallback(std::function<void()> callback) { _onDeathEnd = std::move(callback); }
    int getCurrentMotionState() const { return _current.state; }
    /// `Nothing` when the queue is empty.
    int getNextMotionState() const { return _queue.empty() ? Nothing : _queue.front().state; }

    /// Moves on when the view has played a motion to its end.
    EnemyMotionData spineAnimationEndCallback();

    // These replace the queue. For an action that cannot be played they keep it, and return `Nothing`.

    EnemyMotionData initAnimation();
    EnemyMotionData playBattleInitAnimation();
    EnemyMotionData playDeathMotion();
    EnemyMotionData playStunAnimation(bool start);
    EnemyMotionData playDamageAnimation();
    /// The wind-up and hold. `onWaitEnd` runs after `waitFrames`, whatever is playing then.
    EnemyMotionData playWaitMotion(int actionId, int waitFrames, int loopFrames, int loopLength,
                                   const std::function<void()>& onWaitEnd);
    EnemyMotionData playAttackMotion(int actionId);

private:
    void _init() { _current = {}; }
    EnemyMotionData _start(std::deque<EnemyMotionData> motions);
    void clearMotionStates() { _queue.clear(); }
    void pushBackMotionState(const EnemyMotionData& motion) { _queue.push_back(motion); }
    void playMotionInOrder();
    EnemyMotionData playAnimationImmediately(EnemyMotionData motion) const;

    EnemyMotionData _current;
    std::deque<EnemyMotionData> _queue;
    std::function<void()> _onDeathEnd, _onWaitEnd;
    std::function<void(int)> _onAnimationChanged;
    std::map<unsigned, unsigned> _skillMotionMap;
};

} // namespace QVN
