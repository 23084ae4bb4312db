// The tutorial's monster and partner, which do what a room would have them do.
#pragma once

#include "game/realtime/ReceiveData.h"

#include <functional>

namespace QVN {

/// Runs `action` after a time of the running scene: not while that is paused, and never once it is left.
void afterSceneTime(float seconds, std::function<void()> action);

class TutorialEnemyLogic {
public:
    static constexpr int NormalAttack = 1, WholeAttack = 3;

    void setAttackStartCallback(std::function<void(const Photon::ReceiveEnemyMotionData&)> callback)
    {
        _onAttackStart = std::move(callback);
    }
    void update(float) {}
    void playNormalAttackMotion() { _onAttackStart({NormalAttack, {0}}); }
    void playWholeAttackMotion() { _onAttackStart({WholeAttack, {0, 1}}); }
    /// Holds the whole battle. Touches still arrive.
    void pauseAttackMotion();
    void restartAttackMotion();

private:
    std::function<void(const Photon::ReceiveEnemyMotionData&)> _onAttackStart;
};

class TutorialAvatarGuestLogic {
public:
    template <class Record>
    using Callback = std::function<void(const Record&)>;

    static constexpr int BurstJoinSeconds = 5;

    void initWithPositionNo(int position) { _position = position; }
    void setAttackStartCallback(Callback<Photon::ReceiveMotionData> callback) { _onAttackStart = std::move(callback); }
    void setHunterAttackSuccessCallback(Callback<Photon::ReceiveHunterAttackSuccessData> callback)
    {
        _onAttackSuccess = std::move(callback);
    }
    void setBurstAttackJoinCallback(Callback<Photon::ReceiveBurstData> callback) { _onBurstJoin = std::move(callback); }
    void resetCallback();

    void update(float) {}
    /// The step with which a combo opens.
    int startAttackMotion() { return 1; }
    void stopAttackMotion() {}
    /// 0 when nothing may follow `state`.
    int getNextAttackAnimation(int state, bool& allowed);
    /// Joins after a delay that depends on the position.
    void startBurstAttackJoin();

private:
    void _joinBurst();

    int _position = 0;
    Callback<Photon::ReceiveMotionData> _onAttackStart;
    Callback<Photon::ReceiveHunterAttackSuccessData> _onAttackSuccess;
    Callback<Photon::ReceiveBurstData> _onBurstJoin;
};

} // namespace QVN
