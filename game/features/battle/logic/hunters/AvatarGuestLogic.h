// Any hunter but the player's own, whether another player's or the computer's. It replays what the room reports.
#pragma once

#include "game/features/battle/logic/hunters/AvatarBaseLogic.h"

namespace QVN {

class AvatarGuestLogic final : public AvatarBaseLogic {
public:
    explicit AvatarGuestLogic(const AvatarGameData& data);
    ~AvatarGuestLogic() override;

    void update(float dt) override;

    void onReceiveHunterAttackStart(int motionState);
    void onReceiveHunterDefenseAnime(int kind);
    void onReceiveHunterAttackSuccess(int targetEnemy, const HunterDiff& hunterDiff, const MonsterDiff& monsterDiff);
    void onReceiveHunterDamage(int guardResult, int actionId, int hitIndex, const HunterDiff& diff);
    /// `kind` is a `Photon::HunterSkillAnimationType`.
    void onReceiveHunterSkillAnimation(int kind);
    void onReceiveHunterSkillChargeLevel(int level);
    /// The room plays on the hunter of a player who has left; the players who stay are told once.
    void onPlayerLeft();

private:
    void _followParty(State state) override;
    void _stateOnEnter(State state) override;
    void _ssAnimationEndCallback() override;
    void _attackEnemy(int motionState) override;
    void _setVoiceVolume(float volume) const;

    float _savedVoiceVolume;
    bool _playerHasLeft = false;
    BattleEvent::Subscription _events{this, {BattleEvent::HunterUpdatedByBurst, BattleEvent::EnemyStunned}};
};

} // namespace QVN
