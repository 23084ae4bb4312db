// Plays a burst from the room's four events: the cut-ins of those who join, each one's attack, then their link attacks.
// It decides nothing. A step that finds another state than it expects ends the burst and resumes the battle.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/battle/logic/BaseGameLogic.h"
#include "game/features/battle/logic/BattleRecords.h"
#include "game/features/battle/logic/stage/BurstShow.h"

#include <array>

namespace QVN {

class BurstButtonLogic : public BaseGameLogic {
public:
    bool burstReady = false; ///< The own hunter's gauge is full.

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
};

class BurstLogic : public BaseGameLogic {
public:
    using Callback = std::function<void()>;
    using BurstResults = std::vector<Model::Entity::BurstUpdateEntity>;

    enum class BurstState : int { BurstNone, BurstJoin, BurstClose, BurstAttacking, LinkAttacking, BurstFinish };

    /// For the debug list. Null outside a battle.
    static inline BurstLogic* FOR_DEBUG_ONLY_0_0_0_TO_SELF_POINTER_0_0_0_FOR_DEBUG_ONLY_ = nullptr;

    Callback callbackOnStartBurstAttack;
    std::function<void(int position)> delegatePlayAvatarAnimationBurstJoin;
    std::function<void(int position)> delegatePlayAvatarAnimationBurstAttack;
    std::function<void(int position)> delegatePlayAvatarAnimationLinkAttack;

    /// Needs the stage, and the hunters' records.
    BurstLogic();
    ~BurstLogic() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    /// For `weakly`: the scene's actions and the hunter model may both outlive this.
    std::weak_ptr<const void> weak_from_this() const { return _lifetime; }

    void setCallbackOnBeganBurst(const Callback& callback) { _callbackOnBeganBurst = callback; }
    void setCallbackOnEndBurst(const Callback& callback) { _callbackOnEndBurst = callback; }
    void setDelegateCreateAvatarView(const std::function<engine::Node*(int position)>& delegate)
    {
        _delegateCreateAvatarView = delegate;
    }
    BurstState getState() const { return _state; }

    void burstButtonOnPress();
    void onHunterStatusUpdated(int position, const Model::Entity::BattleHunterEntity& hunter);
    /// `phase` is a `Photon::BurstPhase`. `joined` may repeat earlier joiners.
    void onReceiveBurst(int phase, int sender, const std::vector<int>& joined, int remainingSeconds,
                        const BurstResults& results, float value);

private:
    /// One hunter's burst attack: that of the result's first participant.
    struct BurstAttackData {
        Attribution attribution = Attribution::None;
        int position = 0;
        std::string name;
        std::map<int, Model::Entity::BattleHunterEntity> hunters;
        Model::Entity::BattleMonsterEntity monster;
    };
    /// The attack of hunters who burst together.
    struct LinkBurstData {
        Attribution attribution = Attribution::None;
        std::vector<int> participants;
        int extraCount = 0; ///< Participants beyond the first.
        std::string name;
        std::map<int, Model::Entity::BattleHunterEntity> hunters;
        Model::Entity::BattleMonsterEntity monster;
    };
    struct Step {
        float wait;
        Callback action;
    };

    void _init();
    void _initBurstLayer();
    bool _expect(BurstState state);
    void _play(const std::vector<Step>& steps);
    Callback _whileIn(BurstState state, Callback action);

    void _startBurst();
    void _join(const std::vector<int>& joined, bool first);
    void _closeBurst(const BurstResults& results);
    void _updateBurstAttackData(const BurstResults& results);
    void _updateLinkBurstData(const BurstResults& results);
    void _startBurstAttack();
    void _burstAttackHelper(size_t index);
    void _startLinkAttack();
    void _linkAttackHelper(size_t index);
    void _endAttack();
    void _sendBurstFinishRequest();
    void _resumeBattle();
    engine::Node* _createAvatarView(int position);
    void _playAvatarAnimationBurstJoin(int position);
    void _playAvatarAnimationBurstAttack(int position);
    void _playAvatarAnimationLinkAttack(int position);

    BurstShow* _burstLayer = nullptr;
    Helper::ScopedRef<engine::Node> _burstLayerNode;
    BurstButtonLogic _burstButtonLogic;
    BurstState _state = BurstState::BurstNone;
    unsigned _burstCount = 0;
    std::array<bool, BurstShow::MaxHunters> _joinedFlags{};
    EffectData _burstEffectData; ///< Of the burst attack being played.
    std::vector<BurstAttackData> _burstAttackDataList;
    std::vector<LinkBurstData> _linkBurstDataList;
    std::function<engine::Node*(int position)> _delegateCreateAvatarView;
    Callback _callbackOnBeganBurst, _callbackOnEndBurst;
    std::shared_ptr<const bool> _lifetime = std::make_shared<bool>();
};

} // namespace QVN
