// The two hunters of a duel as they are drawn: the figure, its weapon behaviour, the parts that float over it, its
// numbers, marks and effects. An avatar decides nothing: its controller feeds it motions and the room's results, and
// it turns the motions' frames into the own hunter's machine events and the opponent's hit reports.
#pragma once

#include "game/features/battle/view/QuestBaseEntityView.h"
#include "game/features/pvp/PvPAvatarController.h"
#include "game/render/avatar/EdgeTextureLoader.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace QVN {
class BaseWeaponDelegate;
class BishamonEffectPlayer;
class BuffDebuffIconEffectView;
class DamageNumberFont;
class NumberFont;
template <class Font>
class NumberFontPool;
class TargetIcon;
class WeaponFrameAdjuster;
namespace Helper {
class AnchorNode;
}
namespace View {
class VoiceCommentView;
enum class VoiceCommentViewType;
} // namespace View
} // namespace QVN

namespace QVN::PvP {

class PvPAvatarGauge;
class PvPSkillGauge;
enum class PvPEventAct : int32_t;

/// The family of a weapon behaviour's state: the first state of its range (see `Utility::getMotionType`).
enum class MotionType : int {
    None = -1,
    Wait = 0,
    Attack = 1,
    Back = 21,
    Bad = 40,
    Guard = 50,
    Damage = 60,
    Skill = 70,
    Burst = 80,
    End = 90,
};

MotionType motionTypeOf(int state);

namespace DConstants::Avatar {
inline const engine::Vec3 PLAYER_POSITION{110, 0, 0};
inline const engine::Vec3 ENEMY_POSITION{-110, 0, -50};
inline const engine::Vec2 AVATER_VIEW_POSITION{0, 180};
inline const engine::Size AVATER_VIRTUAL_SIZE{120, 200};
inline const engine::Vec3 GAUGE_ANCHOR_POSITION{0, 0, 0};
inline const engine::Vec3 CHAT_BALLOON_ANCHOR_POSITION{30, 130, 0};
inline const engine::Vec3 SKILL_GAUGE_ANCHOR_POSITION{0, 115, 0};
inline const engine::Vec2 DEFAULT_EFFECT_POSITION{0, 200};
inline const engine::Vec2 STUN_EFFECT_POSITION{0, 280};
inline const engine::Vec2 CHARGE_EFFECT_POSITION{0, -10};
inline const engine::Vec2 HEAL_EFFECT_POSITION{0, 100};
inline const engine::Vec2 PLAYER_SHOW_DAMAGE_POSITION{-100, 200};
inline const engine::Vec2 ENEMY_SHOW_DAMAGE_POSITION{-100, 200};
inline const engine::Vec2 BUFF_ICON_EFFECT_POSITION{-50, 50};
inline const engine::Vec2 GHOST_POSITION{-200, 200};
inline const engine::Color BASE_COLOR{255, 255, 255};
inline const engine::Color DAMAGE_CHANGE_COLOR{255, 0, 0};
inline const engine::Color PLAY_GUARD_COLOR{160, 255, 255};
inline const engine::Color HEAL_COLOR{0, 255, 0};
} // namespace DConstants::Avatar

class PvPAvatarBase : public QuestBaseEntityView {
public:
    using Callback = std::function<void()>;

    ~PvPAvatarBase() override;

    using Node::init;
    /// False when the weapon has no motions.
    bool init(engine::Node* frontLayer, engine::Node* numberLayer, engine::Node* effectLayer);
    void update(float dt) override;

    /// Once, at the speed that the weapon gives the motion. An empty name changes nothing.
    void playAnimation(const std::string& name);
    /// What is left of the running motion, in seconds.
    float getRemainingTime() const;

    virtual void setAvatarPosition(const engine::Vec3& position);
    virtual void initFrontParts(engine::Node* frontLayer);
    virtual void frameActionCallback(int state, MotionType family, const std::string& effectName);
    virtual void animationChangeCallback(int state, MotionType family);
    virtual void onAttackSuccess(int state) = 0;
    virtual void onSkillSuccess(int state) = 0;

    // Effects

    void showEffect(const std::string& name, engine::Vec2 position = DConstants::Avatar::DEFAULT_EFFECT_POSITION,
                    const Callback& done = {});
    void stopEffect(const std::string& name);
    void showAvatarEffect(const std::string& name, engine::Vec2 position, float scale, float playbackRate,
                          const Callback& done = {});
    void stopAvatarEffect(const std::string& name);
    /// The charge's aura for a level from 0; 4 and above share the last one.
    void showSkillEffect(int level);
    void stopSkillEffect();
    void showHealEffect();
    /// A weapon's swing, on the figure's outer side.
    void frameActionEffect(int state, const std::string& name);
    void changeBuffDebuffID(const std::vector<int>& ids);
    void addAnimationBuffDebuffID(const std::vector<int>& ids);
    void showSkillMessage(const std::string& text);
    /// Only a voice message with its phrase.
    void showChatMessage(const Model::Dto::PhotonMessageDto& message);

    // Colour and marks

    void changeColorAction(engine::Color from, engine::Color to, float duration);
    void changeColorAtDamage();
    void changeColorAtHealing();
    void playNormalGuard();
    void playJustGuard();
    void stunEffect(bool on);
    void stunEffectAndMotion(bool on, bool withEffect);
    void setHp(int hp, int maxHp);

    // Motions

    void playWinAnimation();
    void playSkillAttackAnimation();
    /// Becomes a ghost two seconds later, for good.
    void playDeadAnimation();
    void stopOtherActionEffect();
    void playAvatarGaugeAnimation();

    // Numbers

    /// `kind` 1 is a strong hit.
    void showDamageNum(int value, int kind);
    void showHealingNum(int value);

    BaseWeaponDelegate* getWeaponDelegate() const { return _weaponDelegate.get(); }
    WeaponFrameAdjuster* getFrameAdjuster() const { return _frameAdjuster.get(); }
    PvPAvatarGauge* getAvatarGauge() const { return _gauge; }
    View::VoiceCommentView* getChatBalloon() const { return _chatBalloon; }
    /// The effects drawn with the hunter, and those in front of everything.
    BishamonEffectPlayer& getAvatarEffectPlayer() const { return *_avatarEffectPlayer; }
    BishamonEffectPlayer& getEffectPlayer() const { return *_effectPlayer; }
    const PvPAvatarData& getAvatarData() const { return _avatarData; }
    int getSkillChargeLevel() const { return _skillChargeLevel; }
    float getMotionSpeed() const { return _motionSpeed; }
    const std::string& getChargeEffectName() const { return _chargeEffectName; }
    bool isEnemy() const { return _isEnemy; }
    bool isGhostShown() const;

protected:
    PvPAvatarBase(const PvPAvatarData& data, bool isEnemy);

    /// An anchor on the front layer that follows the hunter, holding `part` hidden.
    Helper::AnchorNode* addInAnchor(engine::Node* frontLayer, engine::Node* part);
    engine::Vec2 toScreen(engine::Vec2 local) const;

private:
    void initSprite();
    void initEffect(engine::Node* effectLayer);
    void initPosition();
    void initTextureLoader();
    void avatarTextureOnStateChanged(EdgeTextureLoader* loader);
    bool initWeapon();
    void showGuardAction(engine::Sprite* sprite, float d);
    View::VoiceCommentViewType balloonType() const;
    void placeChatBalloon();

    std::unique_ptr<BaseWeaponDelegate> _weaponDelegate;
    std::unique_ptr<WeaponFrameAdjuster> _frameAdjuster;
    PvPAvatarGauge* _gauge = nullptr;
    std::shared_ptr<BishamonEffectPlayer> _avatarEffectPlayer;
    PvPAvatarData _avatarData;
    int _skillChargeLevel = 0;
    float _motionSpeed = 1;
    std::unique_ptr<NumberFontPool<DamageNumberFont>> _damageNumbers;
    std::unique_ptr<NumberFontPool<NumberFont>> _healingNumbers;
    engine::Sprite* _guardNormalText = nullptr;
    engine::Sprite* _guardJustText = nullptr;
    engine::Sprite* _guardStunText = nullptr;
    engine::Sprite* _weaponBreakText = nullptr;
    engine::Sprite* _armourBreakText = nullptr;
    PlainPlayer* _ghost = nullptr;
    engine::Sprite* _shadow = nullptr;
    std::shared_ptr<BishamonEffectPlayer> _effectPlayer;
    BuffDebuffIconEffectView* _buffDebuffIcons = nullptr;
    Helper::AnchorNode* _gaugeAnchor = nullptr;
    View::VoiceCommentView* _chatBalloon = nullptr;
    Helper::AnchorNode* _chatBalloonAnchor = nullptr;
    TargetIcon* _targetIcon = nullptr;
    Helper::AnchorNode* _targetIconAnchor = nullptr;
    AvatarTextureLoaders _textureLoaders;
    std::string _chargeEffectName;
    engine::Node* _numberLayer = nullptr;
    bool _isEnemy;
};

/// The own hunter: not mirrored, with the charge gauge over it; its motions drive the duel's machine.
class PvPPlayerAvatar : public PvPAvatarBase {
public:
    /// Null when the avatar cannot be built (no weapon).
    static PvPPlayerAvatar* create(const PvPAvatarData& data, engine::Node* frontLayer, engine::Node* numberLayer,
                                   engine::Node* effectLayer);

    void setAvatarPosition(const engine::Vec3& position) override;
    void initFrontParts(engine::Node* frontLayer) override;
    void animationChangeCallback(int state, MotionType family) override;
    void onAttackSuccess(int state) override;
    void onSkillSuccess(int state) override;

    PvPSkillGauge* getSkillGauge() const { return _skillGauge; }
    void setSkillGauge(PvPSkillGauge* gauge) { _skillGauge = gauge; }

    explicit PvPPlayerAvatar(const PvPAvatarData& data) : PvPAvatarBase(data, false) {}

protected:
    /// To the duel's machine.
    virtual void dispatchEvent(PvPEventAct act);

private:
    PvPSkillGauge* _skillGauge = nullptr;
    Helper::AnchorNode* _skillGaugeAnchor = nullptr;
};

/// The opponent: mirrored, and its landed hits go to whoever listens.
class PvPEnemyAvatar : public PvPAvatarBase {
public:
    static PvPEnemyAvatar* create(const PvPAvatarData& data, engine::Node* frontLayer, engine::Node* numberLayer,
                                  engine::Node* effectLayer);

    void onAttackSuccess(int state) override;
    void onSkillSuccess(int state) override;

    const std::function<void(int)>& getAttackSuccessCallback() const { return _attackSuccess; }
    void setAttackSuccessCallback(std::function<void(int)> callback) { _attackSuccess = std::move(callback); }
    const std::function<void(int, int, int)>& getSkillSuccessCallback() const { return _skillSuccess; }
    /// Called with the state, the skill and the charge level last shown.
    void setSkillSuccessCallback(std::function<void(int, int, int)> callback) { _skillSuccess = std::move(callback); }

    explicit PvPEnemyAvatar(const PvPAvatarData& data) : PvPAvatarBase(data, true) {}

private:
    std::function<void(int)> _attackSuccess;
    std::function<void(int, int, int)> _skillSuccess;
};

} // namespace QVN::PvP
