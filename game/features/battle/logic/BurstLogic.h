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
    /// A burst attack, which is that of its first participant, or a link attack.
    struct Attack {
        Attribution attribution = Attribution::None;
        std::string name;
        Model::Entity::BurstUpdateEntity result;
    };
    struct Step {
        float wait;
        Callback action;
    };

    void _initBurstLayer();
    bool _expect(BurstState state);
    void _play(const std::vector<Step>& steps);
    Callback _whileIn(BurstState state, Callback action);

    void _startBurst();
    void _join(const std::vector<int>& joined, bool first);
    void _closeBurst(const BurstResults& results);
    void _sortResults(const BurstResults& results);
    void _startBurstAttack();
    void _burstAttackHelper(size_t index);
    void _startLinkAttack();
    void _linkAttackHelper(size_t index);
    void _endAttack();
    void _resumeBattle();
    void _playAvatarAnimationBurstJoin(int position);

    BurstShow* _burstLayer = nullptr;
    Helper::ScopedRef<engine::Node> _burstLayerNode;
    BurstButtonLogic _burstButtonLogic;
    BurstState _state = BurstState::BurstNone;
    unsigned _burstCount = 0;
    std::array<bool, BurstShow::MaxHunters> _joinedFlags{};
    std::vector<Attack> _burstAttacks, _linkAttacks;
    std::function<engine::Node*(int position)> _delegateCreateAvatarView;
    Callback _callbackOnBeganBurst, _callbackOnEndBurst;
    std::shared_ptr<const bool> _lifetime = std::make_shared<bool>();
};

} // namespace QVN
