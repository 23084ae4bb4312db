// Shows a burst: the join window with its countdown and portraits, each hunter's cut-in, the link attacks and the
// flashes between them. The burst logic hides it between bursts.
#pragma once

#include "game/features/battle/logic/stage/BurstShow.h"
#include "game/ui/battle/NumberFontPool.h"
#include "game/ui/binding/LayoutView.h"

#include <deque>

namespace engine {
class Label;
class LoadingBar;
} // namespace engine

namespace QVN {
class BishamonEffectPlayer;
class QuestEnemyView;
} // namespace QVN

namespace QVN::View {

class BurstAttackView;
class CutinView;
class VezuBurstFrameView;
class VezuChanceView;

class BurstLayer : public LayoutView<BurstLayer>, public BurstShow {
public:
    static constexpr const char* Layout = "QuestBattle/Burst/BurstLayer.csb";
    /// The layer of the burst that all hunters join, built with this one.
    static constexpr const char* VezuLayout = "QuestBattle/Burst/VezuBurstLayer.csb";

    BurstLayer();
    ~BurstLayer() override;
    /// Needs the game view.
    bool init() override;
    void update(float dt) override;

    engine::Node* node() override { return this; }
    void setEffectLayer(engine::Node* frontFlash, engine::Node* backDim, engine::Node* vezuFlash) override;
    void setType(int position, Attribution attribution) override;
    void setAvatarNode(int position, engine::Node* avatar) override;

    void startBurst() override;
    void joinBurst(int position, bool first, const Callback& onShown, const Callback& onShownEnd) override;
    void updateRemainingTime(float seconds) override;
    void closeBurst(const std::vector<int>& positions, const Callback& done) override;
    void awaitBurst() override;
    /// The main bar rises again when the room reports a longer time; the other only falls.
    void setRemainingTime(float seconds);

    /// At once when no portrait is coming in.
    void callAfterAllCutinFinished(const Callback& callback);
    void incrementCutinPlayingCount() { ++_cutinPlayingCount; }
    void decrementCutinPlayingCount();

    void playBurstCutin(int position, const std::string& name, const std::string& effect,
                        Attribution attribution) override;
    void playBurstRealAvatarMotion(int position) override;

    void playVezuBurstStart() override;
    void playVezuBurstCutin(const std::string& effect) override;
    void playVezuBurstEffect(const std::string& effect) override;
    void showVezuBurstInfomation(const std::string& name, Attribution attribution, int level) override;
    void hideVezuBurstInfomation() override;
    void playEnemyShake() override;
    void showDamageNum(int hpChange, engine::Vec2 point, int animation) override;
    void playVezuBurstEnd(const Callback& done) override;

private:
    /// The next one starts on the first frame after this one has called `complete`.
    using Step = std::function<void(const Callback& complete)>;

    void bind() override;
    void _bindTimeGauge();
    void _awaitViews();
    void _dimField();
    void _flash(float seconds);
    void _close(const std::vector<int>& positions, const Callback& done);
    void _leaveVezuStage();

    engine::Node* _backDimSprite = nullptr;
    engine::Node* _frontFlashSprite = nullptr;
    engine::Node* _vezuFlashSprite = nullptr;
    std::unique_ptr<BishamonEffectPlayer> _burstCutinEffectPlayer, _vezuCutinEffectPlayer, _vezuComboEffectPlayer;
    std::optional<NumberFontPool<DamageNumberFont>> _damageNumberPool;

    std::deque<Step> _stepQueue;
    bool _stepRunning = false;
    int _cutinPlayingCount = 0;
    std::vector<Callback> _afterCutinCallbacks;

    std::array<CutinView*, MaxHunters> _cutinViews{};
    std::array<Helper::ScopedRef<engine::Node>, MaxHunters> _avatarNodes;
    VezuChanceView* _vezuChanceView = nullptr;
    BurstAttackView* _burstAttackView = nullptr;
    engine::Node* _avatarParent = nullptr;
    Helper::ScopedRef<engine::Node> _vezuBurstLayerNode; ///< A child only during the link attacks.
    VezuBurstFrameView* _vezuNameView = nullptr;
    Helper::ScopedRef<QuestEnemyView> _enemyView;

    engine::Node* _timeGauge = nullptr;
    engine::LoadingBar* _remainingBar = nullptr;
    engine::LoadingBar* _remainingMinBar = nullptr;
    engine::Label* _remainingText = nullptr;
    float _remainingTime = 0, _shownRemainingTime = 0;
};

/// The burst layer and the views in its layout.
void registerBurstViews();

} // namespace QVN::View
