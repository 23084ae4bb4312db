#pragma once

#include "game/features/battle/logic/BattleTypes.h"
#include "platform/engine/core/Geometry.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
}

namespace QVN {

/// The countdown, cut-ins and attacks of a burst, as its logic drives them. `View::BurstLayer` is the view.
/// "Vezu" is the link attack of hunters who burst together.
class BurstShow {
public:
    using Callback = std::function<void()>;

    static constexpr int MaxHunters = 4;

    virtual ~BurstShow() = default;

    /// The view itself, to place and to retain.
    virtual engine::Node* node() = 0;

    /// Three sprites that cover the window.
    virtual void setEffectLayer(engine::Node* frontFlash, engine::Node* backDim, engine::Node* vezuFlash) = 0;
    virtual void setType(int position, Attribution attribution) = 0;
    /// The copy of the hunter that its cut-ins show.
    virtual void setAvatarNode(int position, engine::Node* avatar) = 0;

    // The join window. These are queued, so that they show in order however fast the room's events arrive.

    virtual void startBurst() = 0;
    /// Nothing else shows until the first joiner's cut-in has come in; later ones overlap.
    virtual void joinBurst(int position, bool first, const Callback& onShown, const Callback& onShownEnd) = 0;
    virtual void updateRemainingTime(float seconds) = 0;
    virtual void closeBurst(const std::vector<int>& positions, const Callback& done) = 0;

    /// Drops whatever is playing or queued, and gives the screen back to the battle.
    virtual void awaitBurst() = 0;

    virtual void playBurstCutin(int position, const std::string& name, const std::string& effect,
                                Attribution attribution) = 0;
    virtual void playBurstRealAvatarMotion(int position) = 0;

    virtual void playVezuBurstStart() = 0;
    virtual void playVezuBurstCutin(const std::string& effect) = 0;
    virtual void playVezuBurstEffect(const std::string& effect) = 0;
    virtual void showVezuBurstInfomation(const std::string& name, Attribution attribution, int level) = 0;
    virtual void hideVezuBurstInfomation() = 0;
    virtual void playEnemyShake() = 0;
    /// `hpChange` is negative for damage.
    virtual void showDamageNum(int hpChange, engine::Vec2 point, int animation) = 0;
    virtual void playVezuBurstEnd(const Callback& done) = 0;
};

} // namespace QVN
