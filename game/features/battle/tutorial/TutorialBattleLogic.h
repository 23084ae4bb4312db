// Stands in for the room in the tutorial battle. It works out every hit on the device and tells it through the same
// listeners, so that the rest of the battle runs unchanged; and it plays the script, which locks and frees the buttons.
#pragma once

#include "game/features/battle/logic/BattleBaseBattleLogic.h"
#include "game/features/battle/tutorial/TutorialActors.h"
#include "game/features/battle/tutorial/TutorialBattleViewModel.h"

namespace QVN {

class TutorialBattleLogic : public BattleBaseBattleLogic {
public:
    using Callback = std::function<void()>;

    void init() override;
    void run(float dt) override;

    void sendQuestReady() override;
    void sendHunterAttackSuccess(int position, int state, int stamina) override;
    void sendHunterDefenceCheck(int position, int actionId, int guardResult, int stamina, int hitIndex) override;
    void sendEnemyAttackAvatar(const EnemyAttackInfo& hit) override;
    void sendHunterSkillStart(int position, int skillLevel) override;
    void sendChatMessage(int position, const std::string& text) override;
    void sendBurstRequest(int position, int kind) override;

    int getCurrentPlayerPhotonRoomPositionNo(int position) override { return position; }
    int getJoinedPlayerNum() override;
    bool isCPU(int position) override { return position != OwnPosition; }
    std::string getCurrentlyJoinedRoomId() override { return {}; }

    void attackButtonOnTouchBegan() override { _advanceFrom(ViewModel::TutorialBattleState::AwaitAttack); }
    void hissatsuButtonOnTouchBegan() override { _advanceFrom(ViewModel::TutorialBattleState::AwaitBurst); }
    void tappedScreen() override;

    // Only a room cares about these.
    void startHandleEvent() override {}
    void stopHandleEvent() override {}
    void clear() override {}
    void setOnStateConnected(const Callback&) override {}
    void setOnStateJoined(const Callback&) override {}
    void setOnStateJoinError(const Callback&) override {}
    void setOnStateLeft(const Callback&) override {}
    void setOnStateDisconnected(const Callback&) override {}
    void sendHunterAttackStart(int, int) override {}
    void sendHunterDefenceAnime(int, int) override {}
    void sendQuestLoseEvent(int) override {}
    void sendQuestStart() override {}
    void sendQuestLoadComplete() override {}
    void sendFetchHunterData() override {}
    void sendUsingPotion(int, int) override {}
    void sendHunterSkillAnimation(int, Photon::HunterSkillAnimationType) override {}
    void sendHunterSkillChargeLevel(int, int) override {}
    void sendGameSpeedChange(float) override {}

private:
    /// In fact below 3 %. From there on only the burst hurts the monster.
    static bool isMonster10PercentHP();
    static Model::Entity::BattleMonsterEntityDiff _strikeMonster(int damage);

    void _startBurst();
    void _closeBurst();
    void _endBurst();
    void _hunterAttackStart(int position, int state);
    void _guestStartAttack();

    void _advance();
    void _advanceFrom(unsigned state);
    void _advanceAfter(float seconds);
    void _onStateChanged(unsigned state);
    void _freezeMidAttack();
    void _setTouchEnable(bool enabled);

    ViewModel::TutorialBattleViewModel _script;
    TutorialEnemyLogic _monster;
    std::map<int, TutorialAvatarGuestLogic> _partners; ///< By battle position.
    int _combo = 0;
    bool _counting = false;
    float _elapsed = 0;
    int _seconds = 0;
    bool _touchEnabled = true;
};

} // namespace QVN
