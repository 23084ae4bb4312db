// All the hunters of a battle. It builds them, places them, hands each event to the hunter it concerns, and moves them
// through the phases together. An event for a position without a hunter is ignored.
#pragma once

#include "game/features/battle/logic/BaseGameLogic.h"
#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/stage/HunterFigure.h"

namespace QVN {

class AvatarBaseLogic;
class AvatarGuestLogic;
class AvatarPlayerLogic;
class BaseWeaponDelegate;

std::optional<Model::Entity::BattleHunterEntityDiff>
convertToDiffOpt(int position, const std::map<int, Model::Entity::BattleHunterEntityDiff>& differences);

class AvatarsLogic : public BaseGameLogic {
public:
    using Hunter = Model::Entity::BattleHunterEntity;
    using HunterDiff = Model::Entity::BattleHunterEntityDiff;
    using MonsterDiff = Model::Entity::BattleMonsterEntityDiff;
    using BurstResults = std::vector<Model::Entity::BurstUpdateEntity>;

    enum class AvatarsLogicState : int {
        QuestStart,
        BattleInit,
        BattleReady,
        BattleStart,
        Battle,
        BattleBurst,
        BattleEnd,
        BattleEndComplete, ///< Every hunter is a ghost.
        BattleNext,
        QuestEnd,
    };

    /// Null for a value that is no weapon.
    static std::unique_ptr<BaseWeaponDelegate> createWeaponDelegate(WeaponType type);
    static SEList getSkillSE(Attribution attribution);
    static SEList getBurstAttackSE(Attribution attribution, WeaponType type);

    /// Hidden, at the hunter's starting place. Null for a position that has none.
    static HunterFigure* createAvatarView(engine::Node* parent, const AvatarGameData& data);
    static HunterFigure* createAvatarView(const AvatarGameData& data);
    static HunterFigure* createAvatarViewFromInfo(engine::Node* parent, const AvatarGameData& data,
                                                  engine::Vec3 position, float scale, int zOrder);

    AvatarsLogic();
    ~AvatarsLogic() override;

    void update(float dt);
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;
    /// Null for a position without a hunter.
    AvatarBaseLogic* getHunter(int position) const;

    // Phases

    AvatarsLogicState getLogicState() const { return _state; }
    void changeStateBattleStart() { _changeState(AvatarsLogicState::BattleStart); }
    void changeStateBattle() { _changeState(AvatarsLogicState::Battle); }
    void changeStateBattleBurst() { _changeState(AvatarsLogicState::BattleBurst); }
    void changeStateBattleFromBurst();
    void changeStateBattleEnd() { _changeState(AvatarsLogicState::BattleEnd); }
    void changeStateBattleNext(int wave);
    void changeStateQuestEnd() { _changeState(AvatarsLogicState::QuestEnd); }
    void changeStateGameOver();

    // Places

    /// Lines the hunters up for the present wave's monster.
    void reset();
    void resetLayout(EnemyType kind);
    void resetAvatarViewPosition();

    // The player's buttons

    void attackButtonOnTouchBegan();
    void attackButtonOnTouchEnded();
    void guardButtonOnTouchBegan();
    void guardButtonOnTouchEnded();
    void skillButtonOnTouchBegan();
    void skillButtonOnTouchEnded();

    // Shows

    void playQuestStartAnimation();
    void playQuestStartAnimationWhenBoss();
    void playQuestClearAnimation();
    void playAvatarJumpIn();
    void playAvatarJumpOut();
    void playVoice(unsigned phrase);
    void playYouSpriteAnimation();
    void playContinueDialog();
    void playBurstAnimation();
    void playBurstStart();
    void playBurstEndAnimation();
    void playAvatarAnimationBurstJoin(int position);
    void playAvatarAnimationBurstAttack(int position);
    void playAvatarAnimationLinkAttack(int position);
    /// A copy of the hunter, waiting, that its owner has to update. Null for a position without one.
    CustomSSPlayerImpl<ss::Player>* createCutinAvatarView(int position);

    // From the room

    void onReceiveHunterAttackStart(int position, int state);
    void onReceiveHunterDefenseAnime(int position, int kind);
    void onReceiveHunterAttackSuccess(int position, int state, int targetEnemy, int stamina, int,
                                      const HunterDiff& hunterDiff, const MonsterDiff& monsterDiff);
    void onReceiveHunterDamage(int position, int guardResult, int stamina, int actionId, int hitIndex,
                               const HunterDiff& hunterDiff);
    void onReceiveHunterStatusUpdate(int position, const HunterDiff& diff);
    void onReceiveChatMessage(int position, const Model::Dto::PhotonMessageDto& message);
    void onPlayerLeft(int position);
    void onChatRefused(const std::string& reason);
    void onReceiveHunterSkillAnimation(int position, int type);
    void onReceiveHunterSkillChargeLevel(int position, int level);
    void onReceiveHunterSkillResult(int position, int skillId, int, int targetEnemy, int,
                                    const std::map<int, HunterDiff>& differences, const MonsterDiff& monsterDiff, int);
    void onReceiveEnemyAttackStart(const std::vector<int>& targets, int actionId);
    void onReceiveUsingPotion(int position, const std::map<int, HunterDiff>& differences);
    void onReceiveQuestContinue(int position, const std::map<int, Hunter>& hunters);
    void onReceiveBurst(int phase, int position, const std::vector<int>& joined, int remainingSeconds,
                        const BurstResults& results, float value);
    // The hunters have nothing to show for these.
    void onReceiveContinueTimeUpdate(int /*position*/, int /*time*/) {}
    void onReceiveEnemyAttackPreStart() {}
    void onReceiveSummonRecastTimeUpdate(int /*position*/, const std::map<int, int>& /*times*/) {}

private:
    void _initLogic();
    void _changeState(AvatarsLogicState state);
    AvatarPlayerLogic* _own() const;
    AvatarGuestLogic* _guest(int position) const;
    template <class... Arguments>
    void _everyHunter(auto operation, const Arguments&... arguments);

    std::map<int, std::unique_ptr<AvatarBaseLogic>> _hunters; ///< By battle position.
    AvatarsLogicState _state = AvatarsLogicState::QuestStart;
    int _wave = 1;
    BattleEvent::Subscription _events{this,
                                      {BattleEvent::HuntersJump, BattleEvent::HunterMotion, BattleEvent::HunterVoice}};
};

} // namespace QVN
