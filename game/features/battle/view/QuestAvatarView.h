// One hunter on the field, and everything that is drawn for it on the other layers: its gauge, marks, numbers and
// effects. It can only be made while a battle's view exists, and only its logic's `update` advances it.
#pragma once

#include "game/base/nodes/FrameCounter.h"
#include "game/features/battle/logic/stage/HunterFigure.h"
#include "game/features/battle/view/QuestBaseEntityView.h"
#include "game/render/avatar/EdgeTextureLoader.h"

namespace engine {
// Declarations are enough here because these types are used only through pointers, references or
// template arguments. The source file must include the full definitions.
class IntervalAction;
}

namespace QVN {

class AvatarGauge;
class BishamonEffectNode;
class BishamonEffectPlayer;
class BuffDebuffIconEffectView;
class NumberFont;
template <class Font>
class NumberFontPool;
class SSPlayerEffectPool;
class TargetIcon;
namespace View {
class VoiceCommentView;
}

// The scene graph sees this object as a node and the battle logic sees it as a HunterFigure.
// `node()` joins the two by returning the same object, so both views share one lifetime.
class QuestAvatarView : public QuestBaseEntityView, public HunterFigure {
public:
    using AvatarGauge = QVN::AvatarGauge;
    using TargetIcon = QVN::TargetIcon;
    // Its height equals the y of `Chest` below, so change the two together if the figure's
    // proportions change.
    static inline const engine::Size AVATER_VIRTUAL_SIZE{120, 200};

    static QuestAvatarView* create(const std::string& ssFileName, const std::string& hunterName, int positionNo);
    // Defined out of line, like the destructor, because the unique_ptr members hold pools of a
    // type that is only declared in this header.
    QuestAvatarView();
    ~QuestAvatarView() override;
    using Node::init;
    // Declaring this hides the base's init that takes just a motion file. The using line brings
    // back Node's overloads but not that one, so it has to be called by its qualified name.
    bool init(const std::string& ssFileName, const std::string& hunterName, int positionNo);
    void onEnter() override;
    void update(float dt) override;
    engine::Node* node() override { return this; }

    void initWithPosition(engine::Vec3 position) override;
    void initFrontParts(engine::Node* parent, int positionNo, int roomPositionNo, bool isCPU) override;
    // Only the texture part of the parameters is used; the loaders start from it at once.
    void setAvatarParam(const View::AvatarViewParam& param) override { _textureLoaders.load(param.textureParam); }
    PlainPlayer* createCutinAvatar() override;
    void resetSSPlayerResource(const std::string& dataFile);

    void setAvatarPosition(engine::Vec3 position) override;
    void setAvatarScale(float scale) override;
    void setAvatarFlippedX(bool flipped);
    void setAvatarGaugePosition(engine::Vec2 position) override;
    void setAvatarGaugeScale(float scale) override;
    void setAvatarTargetIconPosition(engine::Vec2 position) override;
    // Dereferences the guard text, so it may be called only after that sprite has been created.
    // The same holds for the just guard setter below.
    void setNormalGuardSpriteAnchorPoint(engine::Vec2 anchor) override { _normalGuardText->setAnchorPoint(anchor); }
    void setJustGuardSpriteAnchorPoint(engine::Vec2 anchor) override { _justGuardText->setAnchorPoint(anchor); }
    bool isMirrored() const override { return isFlippedX(); }
    engine::Vec3 getPlayerPosition() const { return getPosition3D(); }
    // Moves nothing: the place where the hunter stands now becomes its home. Call it after the
    // hunter has been placed, or the old spot is recorded.
    void resetPlayerPosition() override { _homePosition = getPosition3D(); }
    void resetEffectPlayerPosition() override;
    void resetSkillGaugePosition() override;

    void playMotion(const std::string& name, int loops) override;
    void stopMotion() override { stop(); }
    void setAnimeSpeed(float speed) override { setSpeed(speed); }
    // Reads the player directly, so a successful init must come first.
    float getRemainingTime() const override { return _ssPlayer->getRemainingTime(); }
    void setMotionEndCallback(const Callback& callback) override;
    void addFrameAction(const std::string& motion, int frame, const std::function<void(int)>& action) override;
    void hitStop(float seconds) override;
    void stepBack() override;
    /// Takes the gauge along.
    void moveTo(float duration, engine::Vec2 target, const Callback& onEnd);
    void playQuestStartAnimation(const Callback& onEnd, float delay) override;
    // Shows the hunter at once. Unlike the normal start it takes no callback, so the caller must
    // not wait for an end.
    void playQuestStartAnimationWhenBoss() override { _setPresent(true); }
    void playAvatarJumpOut() override;
    void playDeadAnimation(const Callback& onEnd) override;
    void playGhostAnimation() override;
    void stopGhostAnimation() override;
    void playBurstJoin() override;
    void playBurstAttack(const Callback& onEnd) override;
    // One loop, then the motion ends. Passing 0 would make it endless.
    void playLinkAttack() override { playMotion("attack_1", 1); }
    /// A camera closes in on the hunter and returns.
    void playHissatsuAnimation();
    // Keeps a single callback, so a later call replaces the earlier one. It starts nothing itself.
    void setHissatsuAnimationPlayEndCallback(const Callback& onEnd) { _onCloseUpEnd = onEnd; }

    void setHp(int hp, int maxHp) override;
    void setSpPercent(float percent) override;
    void setStaminaPercent(float percent) override;
    void changeBuffDebuffID(const std::vector<int>& keys) override;
    void addAnimationBuffDebuffID(const std::vector<int>& keys) override;
    void resetBuffDebuffView();
    void playYouSpriteAnimation() override;
    void setAiming(bool aimed) override;
    void showAiming(bool visible) override;
    void showSkillMessage(const std::string& text) override;
    void showChatMessage(const Model::Dto::PhotonMessageDto& message) override;
    void markAsComputer() override;
    void showDamageNum(int value) override;
    void showHealingNum(int value) override;

    // This overload and the next differ in the Vec2 offset, and in both the callback may be left
    // out.
    void showEffect(const std::string& name, const Callback& onEnd = {}) override;
    void showEffect(const std::string& name, engine::Vec2 offset, const Callback& onEnd = {}) override;
    void stopBishamonEffect(const std::string& name) override;
    void showHealEffect() override;
    void playContinueAnimation() override;
    void setStun(bool on) override;
    void showBarrierEffect(bool on) override;
    void playWeaponBreak() override { _playBreak(_weaponBreakText); }
    void playArmourBreak() override { _playBreak(_armourBreakText); }
    void playNormalGuard() override;
    void playJustGuard() override;

    void showAvatarEffect(const std::string& name, engine::Vec2 offset, float scale, float rate,
                          const Callback& onEnd = {}) override;
    void stopAvatarEffect(const std::string& name) override;
    void showSkillChargeEffect(int level) override;
    void showNextSkillChargeEffect(int level) override;
    void stopSkillChargeEffect() override;
    void setEffectVisible(bool visible) override;

    // Replaces the whole list instead of adding to it, and changes nothing on screen by itself. An
    // empty vector clears it.
    void setBrokenEquips(const std::vector<int>& parts) override { _brokenEquips = parts; }
    // Not part of the HunterFigure interface, so it is reachable only through this class. The
    // white flash lasts 0.1 s, twice as long as the red one for damage.
    void changeColorAtAttack() { _flashColor(engine::Color::White, 0.1f); }
    void changeColorAtDamage() override { _flashColor(engine::Color::Red, 0.05f); }
    void changeColorAtHealing() override { _flashColor(engine::Color::Green, 0.1f); }

private:
    // Offsets from the figure's origin. Both have x 0, so mirroring the figure leaves them where
    // they are.
    static constexpr engine::Vec2 Feet{0, 0}, Chest{0, 200};

    void _initGhost();
    void _initEffects();
    void _updateEffects(float dt);
    void _updateFrontParts();
    void _placeBubble();
    // Goes through the gazer, the node that carries scale and mirroring. The offset is therefore
    // in the figure's own units, and a positive x lands on the other side once the hunter is
    // flipped.
    engine::Vec2 _toWindow(engine::Vec2 offset) const { return _cameraGazer->convertPosLocalToScreen(offset); }
    /// +1 when the hunter's own side of the field is the right one.
    float _outward() const { return isFlippedX() ? -1 : 1; }
    void _setPresent(bool present);
    engine::IntervalAction* _jump(float from, float to);
    void _flashColor(engine::Color color, float seconds);
    void _playGuard(engine::Sprite* text);
    void _playBreak(engine::Sprite* text);

    std::string _ssFileName, _hunterName;
    // The room position starts at -1, which cannot be mistaken for the valid index 0.
    int _positionNo = 0, _roomPositionNo = -1;
    // Written by `resetPlayerPosition` from the node's position at that moment, so it does not
    // follow later moves.
    engine::Vec3 _homePosition{0};
    AvatarTextureLoaders _textureLoaders;
    zadurodi::FrameCounter _frameCounter;
    PlainPlayer* _ghost = nullptr;
    // A multimap, because one equipment part may be drawn by several sprites. The Ref keeps each
    // node alive even when it is detached from the scene.
    std::multimap<int, engine::Ref<engine::Node>> _spritesByEquipPart;
    std::vector<int> _brokenEquips;
    Callback _onDeadEnd, _onCloseUpEnd;
    bool _closeUpPlaying = false;

    // On the front parts layer, each in an anchor that follows the hunter
    engine::Ref<AvatarGauge> _gauge;
    engine::Ref<TargetIcon> _targetIcon;
    engine::Ref<View::VoiceCommentView> _bubble;

    // Two separate pools, so damage and healing numbers can be styled apart and do not take labels
    // from each other.
    std::unique_ptr<NumberFontPool<NumberFont>> _damageNumbers, _healNumbers;
    engine::Ref<engine::Sprite> _normalGuardText, _justGuardText, _weaponBreakText, _armourBreakText;
    engine::Ref<BuffDebuffIconEffectView> _buffDebuffPopUps;
    std::shared_ptr<BishamonEffectPlayer> _frontEffects, _skillEffects;
    std::shared_ptr<SSPlayerEffectPool> _frontCutOutEffects;
    // Held by Ref so that the node stays valid for as long as this view may still address it.
    engine::Ref<BishamonEffectNode> _barrier;
    std::string _skillChargeEffectName;
};

} // namespace QVN
