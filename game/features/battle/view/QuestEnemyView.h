// The monster as the player sees it: its body, shadow and rage mark, and the effects, numbers and icons on it. It
// decides nothing, and advances only when its logic calls `update`.
#pragma once

#include "game/features/battle/logic/BattleEvents.h"
#include "game/features/battle/logic/stage/MonsterFigure.h"
#include "game/ui/battle/NumberFontPool.h"

namespace skeletal {
struct Bone;
}

namespace QVN {

class BishamonEffectNode;
class BishamonEffectPlayer;
class BuffDebuffIconEffectView;
class QuestBaseAnimationView;
namespace Helper {
class CameraGazer;
}

class QuestEnemyView : public engine::Node, public MonsterFigure, public System::EventListener {
public:
    enum AnimationType : int { Spine, StopMotion };
    using NameCallback = std::function<void(const std::string&)>;

    /// Needs the game view. A skeleton that cannot be loaded leaves the monster without a body.
    static QuestEnemyView* create(const std::string& resource, const std::string& effectFile, float effectScale,
                                  AnimationType type);
    QuestEnemyView();
    ~QuestEnemyView() override;
    using Node::init;
    bool init(const std::string& resource, AnimationType type);

    engine::Node* node() override { return this; }
    void update(float dt) override;
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
    void activate() override {}
    void deactivate() override;
    void loadBishamonEffectMap(const std::unordered_map<std::string, int>& effects) override;
    void resetEffectPlayerPosition() override;

    void playMotion(const std::string& name, float speed) override;
    void stopMotion() override;
    /// Multiplies the speed of later motions.
    void setSpeed(float factor) { _speedFactor = factor; }
    void setPlayEndCallback(const Callback& callback) override;
    void addCallback(const std::string& eventName, const NameCallback& callback);
    void addEventCallback(const NameCallback& callback);
    void setOffset(engine::Vec2 offset);
    void setDefaultScale(float scale) override { _defaultScale = scale; }
    float getDefaultScale() const { return _defaultScale; }
    Helper::CameraGazer* getCameraGazer() const { return _gazer; }
    engine::Vec2 getBottomPosition() const override { return _toScreen({0, 0}); }
    engine::Vec2 getSpineBonePosition(const std::string& bone) const override;
    void playFlying();

    void setEffectRect(const engine::Rect& rect) override { _effectRect = rect; }
    /// Anywhere on the body.
    void showEffect(const std::string& name, const Callback& onEnd, float rate, float scale);
    /// In the quarter of the body that faces the hunter at battle position `area`.
    void showHitEffect(const std::string& name, int area, const Callback& onEnd, float rate, float scale);
    void showHitEffect(const std::string& name, engine::Vec2 position, const Callback& onEnd, float rate,
                       float scale) override;
    void showEffectCenter(const std::string& name, float dy, float rate, float scale) override;
    void showEffectCenterBottom(const std::string& name, float rate, float scale) override;
    void stopBishamonEffect(const std::string& name) override;
    void showHealEffect() override;
    void showBarrierEffect(bool on) override;
    void setRage(bool on) override;
    void setStun(bool on) override;
    void setCoolDown(bool on) override;
    void setRageOffset(engine::Vec2 offset) override;
    void setIconScale(float scale) override;
    void showShadow(bool visible);
    void setShadowScale(float scale) override;
    void playWhiteFlash() override;
    void playDeadAnimation(const Callback& onEnd) override;
    void setEffectVisible(bool visible) override;
    void setEnemyEffectUnVisible() override;

    engine::Vec2 showDamageNumReturnPosition(int damage, int hunterIndex, int style, int kind) override;
    void changeBuffDebuffID(const std::vector<int>& ids) override;
    void addAnimationBuffDebuffID(const std::vector<int>& ids) override;
    void resetBuffDebuffView();

private:
    engine::Vec2 _toScreen(engine::Vec2 local) const;
    /// `offset` is from the centre of the effect rectangle, in fractions of its size.
    engine::Vec2 _pointOnBody(engine::Vec2 offset) const;
    /// Cut short or run out, it leaves the body as it was.
    void _endWhiteFlash();
    BishamonEffectNode* _playEffect(const std::string& name, engine::Vec2 position, const Callback& onEnd, float rate,
                                    float scale);

    QuestBaseAnimationView* _body = nullptr;
    Helper::CameraGazer* _gazer = nullptr;
    engine::Sprite* _shadow = nullptr;
    engine::Sprite* _rageMark = nullptr;
    BuffDebuffIconEffectView* _buffDebuffIcons = nullptr;
    const skeletal::Bone* _rageBone = nullptr;
    std::optional<NumberFontPool<DamageNumberFont>> _damageNumbers;
    std::optional<NumberFontPool<NumberFont>> _healNumbers;
    std::shared_ptr<BishamonEffectPlayer> _effectPlayer;
    engine::Ref<BishamonEffectNode> _stunEffect;
    engine::Rect _effectRect{-100, 0, 200, 200};
    float _iconScale = 1, _defaultScale = 0, _speedFactor = 1;
};

} // namespace QVN
