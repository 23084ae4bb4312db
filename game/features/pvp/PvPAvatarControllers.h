// The logic side of a duelist's avatar. Each frame it runs the weapon's machine and the stamina; it keeps the status
// (normal, stunned, dead, won, draw) and the active buffs, applies what the room relays and plays the voices. The own
// hunter's controller also turns the three buttons into the weapon's motions, charges the skill and judges every hit
// it takes (guard, just guard, flinch), which it reports to the room; the opponent's replays the room's events.
//
// The controllers are templates over the avatar so that they can be exercised on any figure with the avatar's
// operations; `PvPPlayerAvatarController` and `PvPEnemyAvatarController` are the ones the duel runs.
#pragma once

#include "game/base/Maybe.h"
#include "game/base/Random.h"
#include "game/base/StringHelper.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/logic/BaseGameLogic.h"
#include "game/features/battle/weapons/BaseWeaponDelegate.h"
#include "game/features/battle/weapons/WeaponFrameAdjuster.h"
#include "game/features/battle/weapons/WeaponTypeUtil.h"
#include "game/features/pvp/PvPAvatarController.h"
#include "game/features/pvp/PvPAvatarGauge.h"
#include "game/features/pvp/PvPBattleAssets.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPTelops.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/BuffDebuff.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>
#include <memory>

namespace ss {
// The play-end callback takes a pointer to it without reading it, so the bare declaration is
// enough.
class Player;
}

namespace QVN::PvP {

// The templates know the avatars only as `T`, so this header needs no definition of them. Code
// that instantiates the templates must include it.
class PvPPlayerAvatar;
class PvPEnemyAvatar;

/// Who speaks: the own hunter and the opponent, each also against a computer-controlled opponent.
enum class VoiceMode : int { Own = 0, Opponent = 1, OwnAgainstComputer = 2, Computer = 3 };

/// What a controller uses of the battle scene.
struct PvPAvatarStage {
    // Parent of the avatar. When it is null the avatar is still made but joins no layer. The
    // pointers of the stage are borrowed: nothing here frees them.
    engine::Node* avatarLayer = nullptr;
    engine::Node* effectLayer = nullptr;
    engine::Node* frontPartsLayer = nullptr;
    engine::Node* numberLayer = nullptr;
    // Lets the own controller switch and light the buttons. Null is allowed and drops those calls,
    // just as a null back layer drops the shakes.
    PvPUILayer* uiLayer = nullptr;
    PvPBackLayer* backLayer = nullptr;
};

namespace AvatarControl {

/// The defence result that the own hunter reports when a hit broke its held charge.
inline constexpr int ChargeBroken = 3;
/// The flinch chance, in percent, after `hits` resisted hits. A rate that the room did not send is the room's own.
inline int flinchRate(const std::vector<int>& rates, int hits)
{
    // The default table sets the limit of the index, and a negative count reads entry 0. With
    // rates {10, -1} sent, 0 hits give 10, 1 hit gives the default at index 1 because -1 counts as
    // not sent, and 2 hits give the default at index 2. A sent 0 is kept as a real chance of zero.
    const auto& defaults = Photon::kPvPFlinchRates;
    const size_t index = std::min<size_t>(size_t(std::max(hits, 0)), std::size(defaults) - 1);
    return index < rates.size() && rates[index] >= 0 ? rates[index] : defaults[index];
}

/// A draw from 0 to 99 that falls below `percent`.
inline bool chance(int percent)
{
    // At 30 the draws 0 to 29 pass, which is 30 in 100. At 0 no draw passes and at 100 every draw
    // does.
    return Utils::randIntInRange(0, 99) < percent;
}

inline std::optional<Model::Dto::SkillDto> skill(int skillId)
{
    Model::Dto::SkillDto row;
    bool isNewest = false;
    // The sign is tested before the cast, since -1 would turn into a huge unsigned id. Zero,
    // negative and unknown ids all come back as no skill.
    if (skillId <= 0 || !Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(unsigned(skillId), row, isNewest))
        return std::nullopt;
    return row;
}

} // namespace AvatarControl

/// One duelist's controller over its avatar `T`, which it creates and the scene's avatar layer holds.
template <class T>
class PvPAvatarController : public PvPHunterControl, public PvPPhotonObserver, public BaseGameLogic {
public:
    using Hunter = Model::Entity::BattleHunterEntity;
    using HunterDiff = Model::Entity::BattleHunterEntityDiff;

    // The hunter-view listener is not removed here. It falls silent because it tests this flag,
    // which goes false before anything else is torn down. The avatar may live on in its layer, so
    // its callback into this object is cleared too.
    ~PvPAvatarController() override
    {
        *_lifetime = false;
        if (_avatar)
            _avatar->setPlayEndCallback(nullptr);
        _stopChargeSound();
    }

    /// False when the avatar could not be made (no weapon, no motions): the duel cannot be fought with it.
    bool hasAvatar() const { return bool(_avatar); }
    T* getAvatar() const { return _avatar.get(); }
    int getPositionNo() const { return _positionNo; }
    VoiceMode getVoiceMode() const { return _voiceMode; }
    const std::vector<int>& getActiveBuffDebuffIds() const { return _activeBuffDebuffIds; }

    // The duel's flow

    void update(float dt) override
    {
        // The avatar moves first, then the weapon, which is given the stamina from before this
        // frame's gain or loss. The state is read after that, so stamina follows the state the
        // weapon has just entered.
        _avatar->update(dt);
        playAnimation(delegate().update(dt, _stamina));
        const int state = delegate().getCurrentState();
        // Stamina drains in the holding guard, returns in the listed families and stands still in
        // the others. With a recovery rate of 20 and a dt of 0.5, a recovering hunter gains 10.
        const int family = Utility::getMotionType(state);
        if (state == AvatarMotionState::Guard2)
            _stamina -= frameAdjuster().getGuardRecoveryTime() * dt;
        else if (family == 0 || family == 21 || family == 40 || family == 50 || family == 60 || family == 70)
            _stamina += frameAdjuster().getRecoveryTime() * dt;
        // The sum above may leave the range of 0 to 100; this call clamps it and refreshes the
        // gauge.
        setStamina(_stamina);
    }

    const PvPAvatarData& getAvatarData() const override { return _data; }
    AvatarStatus getStatus() const override { return _status; }
    float getStamina() const override { return _stamina; }
    // Charge levels are counted by the own hunter's controller alone, which overrides this.
    int getChargeLevel() const override { return 0; }
    int getCurrentState() const override { return delegate().getCurrentState(); }
    // Ignored here, because only the own controller judges hits and needs the parameters.
    void setBattleParameters(const PvPBattleParameters&) override {}
    // The number is cast unchecked, so a value outside the enum can be stored;
    // `playBattleWinVoice` tests the range for that reason.
    void setVoiceMode(int mode) override { _voiceMode = VoiceMode(mode); }

    void onBattleEnd(BattleResult result) override
    {
        // The weapon and the effects are brought to rest before the status changes.
        // `stopSkillCharge` is virtual, so for the own hunter it also ends the charge count and
        // hides the gauge.
        delegate().setNextToWait();
        _avatar->stopOtherActionEffect();
        stopSkillCharge();
        // A stunned hunter can still win, and leaves the stun through the exit hook, but a draw is
        // taken only from the normal status. A loss changes nothing here: the dead status comes
        // from `statusUpdate`.
        if (result == BattleResult::Win && !isDead())
            changeAvatarStatus(AvatarStatus::Won);
        else if (result == BattleResult::Even && isNormal())
            changeAvatarStatus(AvatarStatus::Draw);
    }

    // Buttons and hits reach the own hunter only.

    void onAttackButtonTouchBegan() override {}
    void onAttackButtonTouchEnded() override {}
    void onGuardButtonTouchBegan() override {}
    void onGuardButtonTouchEnded() override {}
    void onSkillButtonTouchBegan() override {}
    void onSkillButtonTouchEnded() override {}
    void onEnemyAttack(int) override {}
    void onEnemySkillAttack(int, int, int) override {}

    void onSkillChargeStart() override
    {
        // Stunned, dead and finished hunters start no charge.
        if (!isNormal())
            return;
        // Ends a charge sound that is still playing; its id is about to be overwritten, and
        // without the id it could not be stopped any more.
        _stopChargeSound();
        _chargeSoundId = SoundController::getInstance()->PlaySE(SEList::SkillCharge);
        _avatar->showSkillEffect(0);
    }

    void stopSkillCharge() override
    {
        _stopChargeSound();
        _avatar->stopSkillEffect();
    }

    void onSkillAttack() override { _avatar->playSkillAttackAnimation(); }

    // Shows and voices

    void showSkillEffect(const EffectData& effect) override { _avatar->showEffect(effect.path()); }
    void showHealEffect() override { _avatar->showHealEffect(); }
    void showChatMessage(const Model::Dto::PhotonMessageDto& message) override { _avatar->showChatMessage(message); }
    void playWinAnimation() override { _avatar->playWinAnimation(); }
    void playAvatarGaugeAnimation() override { _avatar->playAvatarGaugeAnimation(); }

    void playVoice(int phraseId) override
    {
        // Phrase 0 is the silence of a step that does not shout.
        if (phraseId <= 0)
            return;
        // The position picks the voice player and the hunter's appearance picks the sheet: voice 3
        // reads "Voice_Sheet_3".
        SoundController::getInstance()->PlayVoice(SoundController::VoicePlayerNo(_positionNo),
                                                  engine::format("Voice_Sheet_%u", _data.hunter.appearance.voice),
                                                  phraseId);
    }

    void playAttackVoice(int state) override { playVoice(WeaponTypeUtil::getVoicePhraseId(_data.weaponType, state)); }

    void playBattleStartVoice() override
    {
        // One of the two duelists speaks at the start: the own hunter in a normal duel, the
        // computer's hunter in a duel against it. The other two modes stay silent.
        if (_voiceMode == VoiceMode::Own || _voiceMode == VoiceMode::Computer)
            playVoice(VoiceCue::BattleStart);
    }

    void playBattleWinVoice() override
    {
        if (int(_voiceMode) >= 0 && int(_voiceMode) <= 3)
            playVoice(VoiceCue::Win);
    }

    void setStamina(float value)
    {
        // Every change of stamina after construction goes through here, which keeps the value
        // between 0 and 100 and the gauge in step. An avatar without a gauge is allowed.
        _stamina = std::clamp(value, 0.0f, 100.0f);
        if (PvPAvatarGauge* gauge = _avatar->getAvatarGauge())
            gauge->setStaminaPercent(_stamina);
    }

    // Status

    void changeAvatarStatus(AvatarStatus status)
    {
        // The exit hook runs while the old status still stands, the enter hook once the new one is
        // set. Setting the present status again runs both hooks again.
        avatarStatusOnExit(_status);
        _status = status;
        avatarStatusOnEnter(status);
    }

    bool isNormal() const { return _status == AvatarStatus::Normal; }
    bool isStun() const { return _status == AvatarStatus::Stunned; }
    bool isDead() const { return _status == AvatarStatus::Dead; }
    bool isBattleEnd() const
    {
        // A dead hunter counts as finished even before the result of the duel is known, which
        // stops `statusUpdate` from stunning or reviving it.
        return _status == AvatarStatus::Dead || _status == AvatarStatus::Won || _status == AvatarStatus::Draw;
    }
    bool isAlreadyBuffDebuffState(int id) const
    {
        return std::ranges::find(_activeBuffDebuffIds, id) != _activeBuffDebuffIds.end();
    }

    /// The hunter's state as the room holds it. Null is ignored.
    virtual void statusUpdate(const Hunter* hunter)
    {
        if (!hunter)
            return;
        // Death is settled before the stun. A record with 0 hp and a stun makes the hunter dead,
        // and the stun check below then finds a finished duel and leaves it alone.
        _avatar->setHp(hunter->hp, hunter->maxHp);
        if (hunter->hp < 1 && !isDead())
            changeAvatarStatus(AvatarStatus::Dead);
        frameAdjuster().setBuffDebuffSpeed(hunter->buffDebuffSpeed);
        // A finished duel keeps its outcome; only a fighting hunter is stunned or freed.
        if (!isBattleEnd() && hunter->stunned != isStun())
            changeAvatarStatus(hunter->stunned ? AvatarStatus::Stunned : AvatarStatus::Normal);
    }

    /// The buffs and debuffs that one event changed; a value below 1 has ended.
    virtual void statusDiffUpdate(const HunterDiff& diff)
    {
        // An event without buffs leaves the list, the icons and the effects as they are.
        if (diff.buffDebuff.empty())
            return;
        std::vector<int> changed;
        // An id already active is reported as changed again, so its arrival is animated, but it is
        // not listed twice.
        const auto countChanged = [&](int id) {
            changed.push_back(id);
            if (!isAlreadyBuffDebuffState(id))
                _activeBuffDebuffIds.push_back(id);
        };
        // Each entry first shows or clears its own effect and only then enters or leaves the
        // active list, so the hooks called from the switch still see the list from before that
        // entry.
        for (const auto& [id, value] : diff.buffDebuff) {
            const bool ended = value < 1;
            switch (id) {
            case BuffDebuff::Barrier:
                if (ended)
                    _avatar->stopEffect(Effects::Barrier);
                else
                    _avatar->showEffect(Effects::Barrier);
                break;
            case BuffDebuff::DebuffRelease:
                if (!ended)
                    _avatar->showEffect(Effects::Cause);
                break;
            case BuffDebuff::AttackSeal:
                // Called for the end of the seal as well as its start; the own controller switches
                // its attack button by it.
                diffSilence(!ended);
                if (!ended)
                    _avatar->showEffect(Effects::Cause);
                break;
            case BuffDebuff::SkillSeal:
                diffSeal(!ended);
                if (!ended)
                    _avatar->showEffect(Effects::Seal);
                break;
            case BuffDebuff::Stun:
                // The status itself is not changed here, only by `statusUpdate`. A hunter whose
                // status is already stunned has had its motion from the enter hook, so just the
                // impact effect is switched for it.
                if (!isDead()) {
                    if (ended)
                        _avatar->stopEffect(Effects::Impact);
                    else
                        _avatar->showEffect(Effects::Impact);
                    if (!isStun())
                        _avatar->stunEffectAndMotion(!ended, false);
                }
                break;
            case BuffDebuff::BuffRelease: _avatar->showEffect(Effects::BuffRelease); break;
            default: break;
            }
            if (ended)
                std::erase(_activeBuffDebuffIds, id);
            else
                countChanged(id);
        }
        // The avatar gets both lists: the ids that arrived or were renewed in this event, then
        // everything active after it. Ids that ended are missing from both.
        _avatar->addAnimationBuffDebuffID(changed);
        _avatar->changeBuffDebuffID(_activeBuffDebuffIds);
        _showStatusEffects(diff);
    }

    // The room

    void onReceiveHunterAttackSuccess(const Photon::ReceivePvPAttackSuccessData& data) override
    {
        // The room's figure replaces the stamina counted locally since the last event.
        if (data.positionNo == _positionNo)
            setStamina(float(data.key1));
    }

    void onReceiveHunterStatusUpdate(const Photon::ReceiveHunterData& data) override
    {
        if (data.positionNo == _positionNo)
            statusDiffUpdate(data.hunterDiff);
    }

    /// A hit on either duelist: the defender is the event's sender.
    void onReceivePvPReceiveDamage(const Photon::ReceivePvPReceiveDamageData& data) override
    {
        // Both controllers receive the same event and take opposite halves of it. If position 0
        // was hit, the controller at 0 reads the sender's change and flinches, and the one at 1
        // the opponent's.
        const bool isTarget = data.positionNo == _positionNo;
        const HunterDiff& change = isTarget ? data.senderDiff : data.opponentDiff;
        const int flinches = isTarget ? data.senderFlinches : data.opponentFlinches;
        if (isTarget)
            setStamina(float(data.stamina));
        // Only a loss is shown, as a positive number: a change of -30 displays 30.
        if (change.hp && *change.hp < 0)
            _avatar->showDamageNum(-*change.hp, 0);
        statusDiffUpdate(change);
        onReceivePvPReceiveDamageCheckHoldBack(flinches, data);
    }

    void onReceiveHunterSkillResult(const Photon::ReceiveHunterSkillResultData& data) override
    {
        // The skill's name is shown for the user even when the event holds no change for this
        // hunter, so it comes before the lookup below.
        const auto skill = AvatarControl::skill(data.skillId);
        const bool isUser = data.positionNo == _positionNo;
        if (isUser && skill)
            _avatar->showSkillMessage(skill->name);
        // The changes are keyed by position. A hunter may be affected without being the user, and
        // then gets the status change without the healing show.
        const auto entry = data.hunterDiffs.find(_positionNo);
        if (entry == data.hunterDiffs.end())
            return;
        statusDiffUpdate(entry->second);
        if (!isUser || !skill)
            return;
        for (const Model::Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
            // The healing show runs once for each matching hit of the skill, each time with the
            // whole hp change of the event; a missing change shows 0.
            if (hit.hit_target >= 5 && hit.hit_target <= 9 && hit.category == SkillCategory::Heal) {
                showHealEffect();
                _avatar->changeColorAtHealing();
                _avatar->showHealingNum(entry->second.hp.value_or(0));
            }
        }
    }

    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }

protected:
    // The barrier and the impact are stopped by the same path they were started with, so both
    // calls must go on sharing one constant.
    struct Effects {
        static constexpr const char* Barrier = "effect/eff_pc_barrier";
        static constexpr const char* Cause = "effect/eff_pc_cause";
        static constexpr const char* Seal = "effect/eff_pc_seal";
        static constexpr const char* Impact = "effect/impact_aveter";
        static constexpr const char* BuffRelease = "effect/eff_pc_buff_release";
    };

    PvPAvatarController(const PvPAvatarStage& stage, const PvPAvatarData& data, int positionNo, VoiceMode voiceMode)
        : _stage(stage), _data(data), _voiceMode(voiceMode), _positionNo(positionNo)
    {
        // A failed creation leaves the reference empty and ends the constructor early. No listener
        // is registered then, and `create` in the subclasses turns the object into null.
        _avatar = Helper::ScopedRef<T>(T::create(data, stage.frontPartsLayer, stage.numberLayer, stage.effectLayer));
        if (!_avatar)
            return;
        // The callbacks hold the flag weakly, so they neither keep the controller alive nor call
        // into it once it is gone.
        const std::weak_ptr<bool> alive = _lifetime;
        _avatar->setPlayEndCallback([this, alive](ss::Player*) {
            if (alive.lock())
                ssPlayEndCallback();
        });
        // The own avatar gets child order 1 and the opponent's 0.
        if (stage.avatarLayer)
            stage.avatarLayer->addChild(_avatar.get(), positionNo == 0 ? 1 : 0);

        Model::BattleHunterModel& hunters = *Model::BattleHunterModel::getInstance();
        // The host's hunter sits at room position 0 and the guest's at 1. The record is copied, so
        // it does not depend on the model keeping it until the subclass applies it.
        if (const Hunter* hunter = hunters.getByRoomPositionNo(data.isHost ? 0 : 1)) {
            _avatar->setHp(hunter->hp, hunter->maxHp);
            _firstRecord = *hunter;
        }
        // Positions in this class are relative, 0 for the own hunter and 1 for the opponent, so
        // they are translated into the room's numbering. The listener tests the flag's value as
        // well as its existence, because the flag still exists while the destructor runs.
        hunters.addListenerOnReceiveHunterViewsUpdate(
            PhotonManager::getInstance()->getRoomPositionNoFromPositionNo(positionNo),
            [this, alive](const Hunter& hunter) {
                if (const auto live = alive.lock(); live && *live)
                    statusUpdate(&hunter);
            });
    }

    /// The subclass ends its constructor with this, so that its own hooks see the first record.
    void applyFirstRecord()
    {
        // During the base constructor virtual calls would not reach the subclass, so a hunter that
        // joins stunned or dead would miss the subclass's hooks.
        if (_avatar && _firstRecord)
            statusUpdate(&*_firstRecord);
        _firstRecord.reset();
    }

    // Called when the avatar reports the end of a motion; each subclass asks its weapon which
    // motion follows.
    virtual void ssPlayEndCallback() = 0;
    /// `flinches` is the room's word that this hunter plays the damage motion.
    virtual void onReceivePvPReceiveDamageCheckHoldBack(int flinches,
                                                        const Photon::ReceivePvPReceiveDamageData& data) = 0;
    virtual void onPlayDamageMotion()
    {
        // A dead hunter keeps its fall: neither the damage motion nor the cry is played over it.
        if (isDead())
            return;
        playAnimation(delegate().playPvPDamageMotion());
        playVoice(VoiceCue::Damage);
    }
    virtual void diffSilence(bool) {}
    virtual void diffSeal(bool) {}

    virtual void avatarStatusOnEnter(AvatarStatus status)
    {
        if (status == AvatarStatus::Stunned) {
            // The stun shows first, then the charge's sound and effect end. For the own hunter
            // this also resets the charge state.
            _avatar->stunEffectAndMotion(true, true);
            stopSkillCharge();
        } else if (status == AvatarStatus::Dead) {
            _avatar->playDeadAnimation();
            stopSkillCharge();
            // `statusDiffUpdate` can show a stun while the status is still normal. The exit hook
            // would not clear that one, so it is cleared here.
            _avatar->stunEffect(false);
            playVoice(VoiceCue::Down);
        }
    }

    virtual void avatarStatusOnExit(AvatarStatus status)
    {
        if (status == AvatarStatus::Stunned)
            _avatar->stunEffectAndMotion(false, true);
    }

    // Virtual because the own controller filters the names before they reach the avatar, including
    // those from `update` above.
    virtual void playAnimation(const std::string& name) { _avatar->playAnimation(name); }

    /// A stunned hunter only falls further.
    void playDamageMotion()
    {
        // The charge ends even when the stun suppresses the motion. Through the override this also
        // sets the own hunter's resisted hits back to 0.
        if (!isStun())
            onPlayDamageMotion();
        stopSkillCharge();
    }

    // Needs an avatar. The two `create` functions give out no controller without one, so the
    // methods here do not test for it.
    BaseWeaponDelegate& delegate() const { return *_avatar->getWeaponDelegate(); }
    WeaponFrameAdjuster& frameAdjuster() const { return *_avatar->getFrameAdjuster(); }

    PvPAvatarStage _stage;
    AvatarStatus _status = AvatarStatus::Normal;
    // Between 0 and 100; a duel starts with it full.
    float _stamina = 100;
    Helper::ScopedRef<T> _avatar;
    // Holds the invalid id whenever no charge sound is being tracked.
    unsigned _chargeSoundId = SoundController::InvalidSEPlayBackId;
    PvPAvatarData _data;
    VoiceMode _voiceMode;
    std::vector<int> _activeBuffDebuffIds; ///< In order of arrival.
    // 0 for the own hunter, 1 for the opponent; every room event is matched against it.
    int _positionNo;

private:
    void _stopChargeSound()
    {
        // Resetting the id makes a second call do nothing, which matters because several paths can
        // stop the same charge one after another.
        if (_chargeSoundId != SoundController::InvalidSEPlayBackId)
            SoundController::getInstance()->StopSE(_chargeSoundId);
        _chargeSoundId = SoundController::InvalidSEPlayBackId;
    }

    /// The common rising and sinking effects of the buffs and debuffs that have just arrived.
    void _showStatusEffects(const HunterDiff& diff)
    {
        // Entries with the value 0 have just ended and do not count as arrivals.
        const auto any = [&](bool (*inGroup)(int)) {
            return std::ranges::any_of(diff.buffDebuff,
                                       [&](const auto& entry) { return entry.second != 0 && inGroup(entry.first); });
        };
        const struct {
            bool (*inGroup)(int);
            const char* effect;
            SEList sound;
        } groups[] = {{BuffDebuff::showsStatusUp, "effect/statusup", SEList::StatusUp},
                      {BuffDebuff::showsStatusWeak, "effect/statusweak", SEList::StatusWeak}};
        for (const auto& group : groups) {
            // A group shows once however many of its buffs arrived: three rising buffs in one
            // event give one effect and one sound.
            if (!any(group.inGroup))
                continue;
            _avatar->showAvatarEffect(group.effect, engine::Vec2(0, 0), 1, 1);
            SoundController::getInstance()->PlaySE(group.sound);
        }
    }

    // Filled by the constructor and emptied by `applyFirstRecord`; unused afterwards.
    std::optional<Hunter> _firstRecord;
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);
};

/// The player's own hunter, over its avatar `T`.
template <class T>
class PvPPlayerAvatarControllerOf : public PvPAvatarController<T> {
    using Base = PvPAvatarController<T>;

public:
    /// Null when the avatar cannot be made.
    static std::shared_ptr<PvPPlayerAvatarControllerOf> create(const PvPAvatarStage& stage, const PvPAvatarData& data)
    {
        // The constructor is protected, which rules out `make_shared`. A controller without an
        // avatar is destroyed here, and its destructor copes with the missing avatar.
        auto controller = std::shared_ptr<PvPPlayerAvatarControllerOf>(new PvPPlayerAvatarControllerOf(stage, data));
        return controller->hasAvatar() ? controller : nullptr;
    }

    // The delayed hiding of the gauge holds a bare pointer to it, so the task must be gone before
    // the base class releases the avatar.
    ~PvPPlayerAvatarControllerOf() override { engine::scheduler().unscheduleAll(this); }

    int getChargeLevel() const override { return _chargeLevel; }
    int getMaxChargeLevel() const { return _maxChargeLevel; }
    float getChargePercent() const { return _chargePercent; }
    bool isCharging() const { return _charging; }
    int getHitsSinceFlinch() const { return _hitsSinceFlinch; }
    const PvPBattleParameters& getBattleParameters() const { return _parameters; }
    void setBattleParameters(const PvPBattleParameters& parameters) override { _parameters = parameters; }

    void update(float dt) override
    {
        // The base runs first, and its weapon update can change the motion. The charge is then
        // advanced only if it is still running.
        Base::update(dt);
        if (!_charging)
            return;
        bool reachedMaximum = false;
        // At the maximum the percentage stands at 100 and nothing more is gained, so the full
        // event below goes out once for a charge.
        if (_chargeLevel < _maxChargeLevel) {
            _chargePercent += _chargeGain(dt);
            // At most one level is gained in a frame and the surplus carries over: 90 percent plus
            // a gain of 25 gives one level and leaves 15. On reaching the last level the surplus
            // is dropped and the gauge stays at 100.
            if (_chargePercent >= 100) {
                ++_chargeLevel;
                dispatch(PvPEventAct::ChargeLevelUp);
                this->_avatar->showSkillEffect(_chargeLevel);
                reachedMaximum = _chargeLevel >= _maxChargeLevel;
                _chargePercent = reachedMaximum ? 100 : _chargePercent - 100;
            }
        }
        if (PvPSkillGauge* gauge = this->_avatar->getSkillGauge()) {
            gauge->setCount(_chargeLevel);
            gauge->setPercent(_chargePercent);
        }
        // Sent after the gauge has been set, so whatever the state machine does in answer finds
        // the final level and percentage on it.
        if (reachedMaximum)
            dispatch(PvPEventAct::ChargeFull);
    }

    void statusUpdate(const typename Base::Hunter* hunter) override
    {
        // The base may stun or kill the hunter here and so end the charge; the new speed applies
        // from the next gain on.
        Base::statusUpdate(hunter);
        if (hunter)
            _chargeSpeed = hunter->skillChargeSpeed;
    }

    void onBattleEnd(BattleResult result) override
    {
        // The base has already stopped the charge through the override, so the button release that
        // follows puts the weapon's button up without sending a charge release to the machine.
        Base::onBattleEnd(result);
        onSkillButtonTouchEnded();
    }

    // Buttons, from the machine's action states

    void onAttackButtonTouchBegan() override
    {
        // Presses during a stun go to the room instead of the weapon.
        if (this->isStun())
            return sendButtonTapWhileStun();
        // The seal is looked up in the active list, so a press is refused even if the button on
        // screen were still enabled.
        if (this->isAlreadyBuffDebuffState(BuffDebuff::AttackSeal))
            return;
        playAnimation(this->delegate().attackButtonOnTouchBegan(this->_avatar->getRemainingTime(), this->_stamina));
    }

    // A release is passed on even when stunned or sealed. `diffSilence` relies on that to let go
    // of a button held when the seal arrives.
    void onAttackButtonTouchEnded() override { playAnimation(this->delegate().attackButtonOnTouchEnded()); }

    void onGuardButtonTouchBegan() override
    {
        // Neither seal covers the guard, so the stun is the one thing that blocks it here.
        if (this->isStun())
            return sendButtonTapWhileStun();
        playAnimation(this->delegate().guardButtonOnTouchBegan(this->_stamina));
    }

    void onGuardButtonTouchEnded() override { playAnimation(this->delegate().guardButtonOnTouchEnded()); }

    void onSkillButtonTouchBegan() override
    {
        if (this->isStun())
            return sendButtonTapWhileStun();
        if (this->isAlreadyBuffDebuffState(BuffDebuff::SkillSeal))
            return;
        playAnimation(this->delegate().skillButtonOnTouchBegan(this->_stamina));
    }

    void onSkillButtonTouchEnded() override
    {
        // The weapon hears of every release, the state machine just of those that end a running
        // charge.
        playAnimation(this->delegate().skillButtonOnTouchEnded());
        if (_charging)
            dispatch(PvPEventAct::ChargeReleased);
    }

    void onSkillChargeStart() override
    {
        if (!this->isNormal())
            return;
        // The base has the sound and the effect of level 0. Below, the count starts from nothing
        // and the gauge is emptied before it is shown, so the last charge's level does not flash
        // up.
        Base::onSkillChargeStart();
        _charging = true;
        _chargeLevel = 0;
        _chargePercent = 0;
        if (PvPSkillGauge* gauge = this->_avatar->getSkillGauge()) {
            gauge->setCount(0);
            gauge->setPercent(0);
            gauge->setVisible(true);
        }
    }

    void stopSkillCharge() override
    {
        Base::stopSkillCharge();
        if (PvPSkillGauge* gauge = this->_avatar->getSkillGauge()) {
            // A hide still pending from an earlier stop is dropped first. When this runs a second
            // time for the same charge, `_charging` is already false and the gauge goes at once
            // instead of lingering.
            engine::scheduler().unschedule(this, kGaugeKey);
            // A full charge lingers a moment, so that its last level can be seen.
            if (_charging && _chargeLevel >= _maxChargeLevel && _maxChargeLevel > 0)
                engine::scheduler().scheduleOnce(this, kGaugeKey, kGaugeLinger, [gauge] { gauge->setVisible(false); });
            else
                gauge->setVisible(false);
        }
        // Cleared after the gauge code, which needs it to tell a full running charge from one that
        // has already stopped.
        _charging = false;
        // Resisted hits count within one charge; each stop starts them afresh.
        _hitsSinceFlinch = 0;
    }

    // Hits of the opponent's

    void onEnemyAttack(int state) override
    {
        BaseWeaponDelegate& weapon = this->delegate();
        // Must come before the judgement. Normal hits and skills have separate windows and share
        // this one setting, so each hit sets its own.
        weapon.setJustGuardFrame(_parameters.justGuardFrame);
        int result = Photon::GuardResult::Hit;
        bool heldCharge = false;
        // The weapon judges the hit and fills in the result and whether a charge was being held;
        // the motion it returns is played further down, unless the charge breaks.
        const std::string motion = weapon.attackedByPvPEnemy(result, heldCharge);
        // Good timing alone is not enough: the rate must also be drawn. At a rate of 30 a draw of
        // 29 keeps the just guard, while 30 makes it a plain guard.
        if (result == Photon::GuardResult::JustGuarded && !AvatarControl::chance(_parameters.justGuardRate))
            result = Photon::GuardResult::Guarded;

        T& avatar = *this->_avatar.get();
        if (result == Photon::GuardResult::Guarded) {
            avatar.changeColorAtDamage();
            avatar.playNormalGuard();
        } else if (result == Photon::GuardResult::JustGuarded) {
            avatar.playJustGuard();
        } else {
            avatar.changeColorAtDamage();
            _shake(5);
        }

        // With rates of 0, 25, 50, 75 and 100, the first hit on a charge cannot break it, the
        // second does in 25 of 100 cases, and the fifth always does. A break replaces the result
        // to be reported, plays the damage motion and, through `stopSkillCharge`, sets the count
        // back to 0.
        if (heldCharge && _hitsSinceFlinch >= 0 && _hitsSinceFlinch <= 4) {
            if (AvatarControl::chance(AvatarControl::flinchRate(_parameters.flinchRates, _hitsSinceFlinch))) {
                result = AvatarControl::ChargeBroken;
                this->playDamageMotion();
            } else {
                // After four resisted hits the fifth rate holds for every further one.
                _hitsSinceFlinch = std::min(_hitsSinceFlinch + 1, 4);
                playAnimation(motion);
            }
        } else {
            if (heldCharge && _hitsSinceFlinch < 0)
                ++_hitsSinceFlinch;
            playAnimation(motion);
        }
        // Reported last, so that the result includes both the just guard draw and a broken charge.
        sendDefenceCheck(state, result, Photon::PvPHunterDefenceCheckAttackType::Normal, 0);
    }

    void onEnemySkillAttack(int state, int chargeLevel, int category) override
    {
        BaseWeaponDelegate& weapon = this->delegate();
        weapon.setJustGuardFrame(_parameters.skillJustGuardFrame);
        int result = Photon::GuardResult::Hit;
        bool heldCharge = false;
        // The weapon's motion is not used for a skill; what is shown depends on the result and the
        // held charge below.
        weapon.attackedByPvPEnemy(result, heldCharge);
        if (result == Photon::GuardResult::JustGuarded && !AvatarControl::chance(_parameters.skillJustGuardRate))
            result = Photon::GuardResult::Guarded;

        T& avatar = *this->_avatar.get();
        // A held charge is not put at risk by a skill: there is no flinch draw and the count of
        // resisted hits stays as it is.
        if (heldCharge) {
            _shake(10);
        } else if (result == Photon::GuardResult::Guarded) {
            _shake(10);
            avatar.changeColorAtDamage();
            avatar.playNormalGuard();
        } else if (result == Photon::GuardResult::JustGuarded) {
            avatar.playJustGuard();
        } else {
            // An unguarded skill makes the hunter flinch at once when the room's switch is 1;
            // otherwise the hit gives just the shake and the colour.
            if (_parameters.skillFlinchSwitch == 1)
                this->playDamageMotion();
            _shake(10);
            avatar.changeColorAtDamage();
        }

        // Shown whatever the guard did, and with a shake of its own on top of the one above.
        if (category == SkillCategory::Attack) {
            if (const auto effect = opponentSkillEffect())
                this->showSkillEffect(*effect);
            _shake(10);
        }
        sendDefenceCheck(state, result, Photon::PvPHunterDefenceCheckAttackType::Skill, chargeLevel);
    }

protected:
    PvPPlayerAvatarControllerOf(const PvPAvatarStage& stage, const PvPAvatarData& data)
        : Base(stage, data, 0, VoiceMode::Own)
    {
        // Without a known skill the maximum stays 0, so a charge never gains a level. A skill of
        // 120 charge frames at 60 frames a second takes 2 seconds for each level.
        if (const auto skill = AvatarControl::skill(data.skillId)) {
            _maxChargeLevel = int(skill->max_charge);
            _secondsPerChargeLevel = float(skill->charge_frame) / GetFPS();
        }
        // Comes last, after the skill's values are in place, and does nothing when the avatar is
        // missing.
        this->applyFirstRecord();
    }

    using Base::playAnimation;

    void playAnimation(const std::string& name) override
    {
        // An empty name means that the motion goes on unchanged.
        if (name.empty())
            return;
        // A charge that the machine did not start is no charge: back to rest.
        if (name == "skill_wait_1" && !_charging)
            return Base::playAnimation(this->delegate().reset());
        // The names from the weapon, the buttons and the end of a motion all pass through this
        // override, so the check on the charge above holds for each of them.
        Base::playAnimation(name);
    }

    void ssPlayEndCallback() override { playAnimation(this->delegate().ssAnimationEndCallback(this->_stamina)); }

    void onReceivePvPReceiveDamageCheckHoldBack(int flinches, const Photon::ReceivePvPReceiveDamageData& data) override
    {
        // A broken charge was played here already, when it was judged.
        const bool playedHere = data.positionNo == this->_positionNo && data.key4 == AvatarControl::ChargeBroken;
        // Other flinches wait for the room's word. Without the exception a broken charge would
        // play its damage motion a second time when the event comes back.
        if (flinches == 1 && !playedHere)
            this->playDamageMotion();
    }

    void diffSilence(bool on) override
    {
        // Both the start and the end of the seal also release the button, so a press held across
        // the change does not carry on.
        _setButton(PvPUILayer::Attack, !on);
        onAttackButtonTouchEnded();
    }

    void diffSeal(bool on) override
    {
        // Releasing the skill button during a charge also tells the state machine, so a seal that
        // arrives in mid-charge releases that charge.
        _setButton(PvPUILayer::Skill, !on);
        onSkillButtonTouchEnded();
    }

    void avatarStatusOnEnter(AvatarStatus status) override
    {
        Base::avatarStatusOnEnter(status);
        // The three buttons glow for as long as the status is stunned; the exit hook below puts
        // them out.
        if (status == AvatarStatus::Stunned)
            _forEachButton([](ActButton& button) { button.startEmission(-1, 0.5f); });
    }

    void avatarStatusOnExit(AvatarStatus status) override
    {
        Base::avatarStatusOnExit(status);
        if (status == AvatarStatus::Stunned)
            _forEachButton([](ActButton& button) { button.endEmission(); });
    }

    // The duel's machine and the room. Virtual so that a test can listen in.

    virtual void dispatch(PvPEventAct act) { StateMachine::dispatchEventRoot(StateMachine::Event(act)); }
    virtual void sendButtonTapWhileStun() { PhotonManager::getInstance()->sendPvPButtonTapWhileStun(); }
    virtual void sendDefenceCheck(int state, int result, Photon::PvPHunterDefenceCheckAttackType type, int chargeLevel)
    {
        // Stamina is cut to a whole number: 57.9 is sent as 57.
        PvPBattleSender().sendPvPHunterDefenceCheck(state, result, int(this->_stamina), type, chargeLevel);
    }
    /// The first of the opponent's skill effects, which its attack skill shows on this hunter.
    virtual std::optional<EffectData> opponentSkillEffect() const
    {
        // The conductor may be unset, may return no battle, and the battle may have no opponent;
        // each case, like an opponent without skill effects, gives no effect.
        const auto& conductor = PvPBattleConductor::instance();
        PvPBattleConductor* battle = conductor ? conductor() : nullptr;
        const auto opponent = battle ? battle->getEnemyAvatarController() : nullptr;
        if (!opponent || opponent->getAvatarData().skillEffects.empty())
            return std::nullopt;
        return opponent->getAvatarData().skillEffects.front();
    }

private:
    static constexpr const char* kGaugeKey = "PvPPlayerAvatarController::update";
    // In seconds.
    static constexpr float kGaugeLinger = 0.3f;

    /// Percent of a level gained in `dt`. A skill without charge time fills a level each frame; a speed of 0 holds.
    float _chargeGain(float dt) const
    {
        // Tested first, so a speed of 0 stops even a skill that has no charge time.
        if (_chargeSpeed <= 0)
            return 0;
        if (_secondsPerChargeLevel <= 0)
            return 100;
        // At speed 1 and 2 seconds for each level, a dt of 0.5 gains 25 percent; at speed 2 it
        // gains 50.
        return dt * _chargeSpeed / _secondsPerChargeLevel * 100;
    }

    void _shake(float strength)
    {
        if (this->_stage.backLayer)
            this->_stage.backLayer->shake(2, strength, 0.1f);
    }

    void _setButton(int type, bool on)
    {
        if (this->_stage.uiLayer)
            this->_stage.uiLayer->setActButtonChangeState(type, on);
    }

    template <class Call>
    void _forEachButton(Call call)
    {
        // Without the layer nothing happens, and a button the layer does not have is skipped.
        if (!this->_stage.uiLayer)
            return;
        for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
            if (ActButton* button = this->_stage.uiLayer->getActButton(type))
                call(*button);
    }

    // True from `onSkillChargeStart` to `stopSkillCharge`; while it is false `update` gains
    // nothing and the charging motion is refused.
    bool _charging = false;
    int _maxChargeLevel = 0;
    int _chargeLevel = 0;
    float _secondsPerChargeLevel = 0;
    // Progress towards the next level, or 100 once the last one is reached.
    float _chargePercent = 0;
    // The room's factor on the gain, replaced by every hunter record; 1 is the plain speed.
    float _chargeSpeed = 1;
    // Runs from 0 to 4 and picks the flinch rate for the next hit on a held charge.
    int _hitsSinceFlinch = 0;
    PvPBattleParameters _parameters;
};

/// The opponent, over its avatar `T`: it replays what the room reports of it.
template <class T>
class PvPEnemyAvatarControllerOf : public PvPAvatarController<T> {
    using Base = PvPAvatarController<T>;

public:
    /// Null when the avatar cannot be made.
    static std::shared_ptr<PvPEnemyAvatarControllerOf> create(const PvPAvatarStage& stage, const PvPAvatarData& data)
    {
        auto controller = std::shared_ptr<PvPEnemyAvatarControllerOf>(new PvPEnemyAvatarControllerOf(stage, data));
        return controller->hasAvatar() ? controller : nullptr;
    }

    void onReceiveHunterAttackStart(const Photon::ReceiveMotionData& data) override
    {
        // Attacks reported while the opponent is stunned are dropped, so that they do not replace
        // the stun motion.
        if (data.positionNo == this->_positionNo && !this->isStun())
            this->playAnimation(this->delegate().guestAttackEnemy(data.motion));
    }

    void onReceiveHunterDefenceAnime(const Photon::ReceiveMotionData& data) override
    {
        if (data.positionNo == this->_positionNo)
            this->playAnimation(this->delegate().guestGuardPlayed(data.motion));
    }

    void onReceiveHunterSkillAnimation(const Photon::ReceiveHunterSkillAnimation& data) override
    {
        if (data.positionNo != this->_positionNo)
            return;
        using Kind = Photon::HunterSkillAnimationType;
        // The switch handles sound and effects. A release first ends the charge's own, then plays
        // the attack.
        switch (Kind(data.type)) {
        case Kind::ChargeStart: this->onSkillChargeStart(); break;
        case Kind::ChargeCancel: this->stopSkillCharge(); break;
        case Kind::Release:
            this->stopSkillCharge();
            this->onSkillAttack();
            break;
        default: break;
        }
        // The weapon is told of every type, including those the switch passes over, and chooses
        // the body's motion.
        this->playAnimation(this->delegate().guestSkillStart(data.type));
    }

    void onReceiveHunterSkillChargeLevel(const Photon::ReceiveHunterSkillChargeLevel& data) override
    {
        // Dead and finished hunters show no further charge effects. Level 0 was already shown when
        // the charge began.
        if (data.positionNo == this->_positionNo && (this->isNormal() || this->isStun()))
            this->_avatar->showSkillEffect(data.level);
    }

    void onReceivePvPReceiveDamage(const Photon::ReceivePvPReceiveDamageData& data) override
    {
        // The base applies stamina, damage number, buffs and flinch. What follows adds the guard's
        // look, which the own hunter's controller plays when it judges the hit and which the
        // opponent's learns from this event.
        Base::onReceivePvPReceiveDamage(data);
        if (data.positionNo != this->_positionNo)
            return;
        T& avatar = *this->_avatar.get();
        // A broken charge has no case of its own here; its damage motion comes from the flinch
        // handled in the base call.
        switch (data.key4) {
        case Photon::GuardResult::Hit: avatar.changeColorAtDamage(); break;
        case Photon::GuardResult::Guarded:
            avatar.changeColorAtDamage();
            avatar.playNormalGuard();
            break;
        case Photon::GuardResult::JustGuarded: avatar.playJustGuard(); break;
        default: break;
        }
    }

    ~PvPEnemyAvatarControllerOf() override
    {
        // The avatar can outlive the controller in its layer, so its callbacks must stop pointing
        // here. The avatar is missing when creation failed.
        if (this->_avatar) {
            this->_avatar->setAttackSuccessCallback(nullptr);
            this->_avatar->setSkillSuccessCallback(nullptr);
        }
    }

protected:
    PvPEnemyAvatarControllerOf(const PvPAvatarStage& stage, const PvPAvatarData& data)
        : Base(stage, data, 1, VoiceMode::Opponent)
    {
        if (!this->_avatar)
            return;
        // Its landed hits reach the own hunter through the flow's callbacks.
        const std::weak_ptr<bool> alive = _lifetime;
        // The flow may not have set its callback yet, so the call goes through `Maybe::call` at
        // the moment of the hit and is not bound in advance.
        this->_avatar->setAttackSuccessCallback([this, alive](int state) {
            if (alive.lock())
                Maybe::call(this->onAttackSuccess, state);
        });
        this->_avatar->setSkillSuccessCallback([this, alive](int state, int skillId, int chargeLevel) {
            if (alive.lock())
                Maybe::call(this->onSkillSuccess, state, skillId, chargeLevel);
        });
        // After the callbacks are set, so the hooks that the first record triggers meet a finished
        // controller.
        this->applyFirstRecord();
    }

    void ssPlayEndCallback() override { this->playAnimation(this->delegate().guestSSAnimationEndCallback()); }

    void onReceivePvPReceiveDamageCheckHoldBack(int flinches, const Photon::ReceivePvPReceiveDamageData&) override
    {
        // There is no exception for a broken charge as on the own side, because nothing was judged
        // or played here beforehand.
        if (flinches == 1)
            this->playDamageMotion();
    }

private:
    // Separate from the base's flag, which is private. It expires with this class's members,
    // before the base destructor runs.
    std::shared_ptr<bool> _lifetime = std::make_shared<bool>(true);
};

using PvPPlayerAvatarController = PvPPlayerAvatarControllerOf<PvPPlayerAvatar>;
using PvPEnemyAvatarController = PvPEnemyAvatarControllerOf<PvPEnemyAvatar>;

} // namespace QVN::PvP
