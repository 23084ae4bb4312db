/*
 * Drives the duel by events sent to one root machine, which is Other outside a duel and Battle
 * during one. Battle adds a child machine that goes from Init through Ready and PvP to Finish, and
 * PvP adds another below it for the own hunter's actions. States keep no battle objects: they ask
 * the conductor for the controller and the sender when they need them, and skip the work if there
 * is none. A duel begins in beginDuel, which stores the start numbers before it fires Start, and
 * ends when FinishOver, Abort or Disconnected takes the root back to Other.
 */
#include "game/features/pvp/PvPStateMachine.h"

#include "game/base/Singleton.h"
#include "game/base/sound/SoundController.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/features/pvp/PvPPhotonRoomProvider.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/realtime/ReceiveData.h"
#include "game/ui/Routes.h"
#include "platform/engine/scene/Director.h"

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;
using State = StateMachine::State;
using Photon::HunterSkillAnimationType;

/// Where the machine's update runs on the engine's scheduler.
constexpr const char* kUpdateKey = "CCUpdater";

PvPBattleConductor* conductor()
{
    // Two things can be missing: the function itself, which would throw if called while empty, and
    // the conductor it returns. Callers see null for both.
    const auto& instance = PvPBattleConductor::instance();
    return instance ? instance() : nullptr;
}

std::shared_ptr<PvPHunterControl> ownController()
{
    // The shared pointer returned keeps the controller alive while the caller uses it, even if the
    // battle lets go of it meanwhile.
    PvPBattleConductor* battle = conductor();
    return battle ? battle->getPlayerAvatarController() : nullptr;
}

PvPBattleSender* sender()
{
    PvPBattleConductor* battle = conductor();
    return battle ? battle->getSender() : nullptr;
}

/// Runs `call` with the own controller, when there is one.
template <class Call>
State::Action withOwn(Call call)
{
    // Looked up when the event arrives, not when the state is built, so the action uses the
    // controller of that moment; without one the event does nothing.
    return [call](const std::shared_ptr<StateMachine>&) {
        if (const auto own = ownController())
            call(*own);
    };
}

/// States name each other before all are defined, so they are made through here.
template <class Next>
StateMachine::StatePtr make()
{
    return std::make_shared<Next>();
}

template <class Next>
State::Factory to()
{
    // A factory, not a finished state, because action states lead to each other: building Actable
    // with a ready Attack, which needs a ready Actable, would never end. It also matters for
    // SkillCharge, whose construction already starts the charge.
    return [] { return make<Next>(); };
}

std::optional<Model::Dto::SkillDto> skillOf(const PvPHunterControl& controller)
{
    Model::Dto::SkillDto skill;
    // The lookup demands this output, but its value is not used. An unknown skill id gives
    // nullopt.
    bool isNewest = false;
    if (!Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(unsigned(controller.getAvatarData().skillId), skill,
                                                                 isNewest))
        return std::nullopt;
    return skill;
}

} // namespace

std::function<PvPBattleConductor*()>& PvPBattleConductor::instance()
{
    // A local static is built on the first call, so start-up code elsewhere can set it regardless
    // of the order in which files are initialised. It is returned by reference so that it can be
    // assigned.
    static std::function<PvPBattleConductor*()> instance;
    return instance;
}

StateMachine::StateMachine()
{
    // Child machines are StateMachines too, so each one registers its own update here.
    CCUpdater::scheduleStartInterval(
        this, [this](float dt) { update(dt); }, 0, kUpdateKey);
}

StateMachine::~StateMachine()
{
    // The scheduled function holds a bare `this`, so it has to be stopped under the same key
    // before the machine is gone.
    CCUpdater::scheduleStop(this, kUpdateKey);
}

std::shared_ptr<StateMachine> StateMachine::createRoot()
{
    std::shared_ptr<StateMachine>& root = _root();
    if (!root)
        root = create(make<Other>());
    return root;
}

void StateMachine::dispatchEventRoot(Event event)
{
    // An event fired before there is a root is dropped; only createRoot makes one.
    if (const std::shared_ptr<StateMachine>& root = _root())
        root->dispatchEvent(event);
}

void StateMachine::beginDuel(const Photon::ReceiveStartData& start)
{
    const std::shared_ptr<StateMachine> root = createRoot();
    // Stored before Start is fired, because Ready reads them from the root later in the battle.
    // The whole struct is replaced, so a member not named here goes back to its default and keeps
    // nothing from the last duel.
    root->parameters = {.justGuardFrame = start.key11,
                        .skillJustGuardFrame = start.key12,
                        .flinchRates = start.keys21To25,
                        .skillFlinchSwitch = start.key30,
                        .justGuardRate = start.key41,
                        .skillJustGuardRate = start.key42};
    root->dispatchEvent(Event(PvPEventAct::Start));
}

// Handed out by reference, so that createRoot fills and resetRoot empties the same pointer.
std::shared_ptr<StateMachine>& StateMachine::_root()
{
    // A new game starts without one.
    static auto& root = Helper::ProcessReset::add(*new std::shared_ptr<StateMachine>);
    return root;
}

void StateMachine::resetRoot()
{
    _root().reset();
}

// Root level.

StateMachine::Other::Other()
{
    // Start is the only event registered here, so outside a duel the button and motion events have
    // no action or transition in this state.
    addTransition(int(Act::Start), to<Battle>());
}

StateMachine::Battle::Battle()
{
    // FinishOver has two actions besides its transition: dropping the child machines and opening
    // the result scene. Abort leaves the room instead, and Disconnected only changes the state.
    addAction(int(Act::FinishOver), [](const std::shared_ptr<StateMachine>& owner) {
        if (owner)
            owner->releaseChildMachines();
    });
    // If no result scene can be made, the present scene stays.
    addAction(int(Act::FinishOver), [](const std::shared_ptr<StateMachine>&) {
        if (engine::Scene* result = Routes::pvpResult())
            engine::director().replaceScene(result);
    });
    addAction(int(Act::Abort),
              [](const std::shared_ptr<StateMachine>&) { PvPPhotonRoomProvider::getInstance()->leaveRoom(); });
    for (const Act act : {Act::FinishOver, Act::Abort, Act::Disconnected})
        addTransition(int(act), to<Other>());
}

void StateMachine::Battle::entry(const std::shared_ptr<StateMachine>& owner)
{
    State::entry(owner);
    // The child runs from loading to the finish while the root itself stays in Battle, which keeps
    // the three ending events registered throughout.
    owner->addChild(create(make<Init>()));
    SoundController::getInstance()->PlaySE(SEList::BattleStart);
}

// Inside a battle.

StateMachine::Init::Init()
{
    addTransition(int(Act::Loaded), to<Ready>());
}

void StateMachine::Init::entry(const std::shared_ptr<StateMachine>& owner)
{
    State::entry(owner);
    if (PvPBattleConductor* battle = conductor())
        battle->runScene();
}

StateMachine::Ready::Ready()
{
    // The button actions belong to ActionState, which first appears in PvP, so a press while
    // waiting here reaches no controller.
    addTransition(int(Act::BothReady), to<PvP>());
}

void StateMachine::Ready::entry(const std::shared_ptr<StateMachine>& owner)
{
    State::entry(owner);
    // This builds the fight, so it comes before the own controller is asked for.
    if (PvPBattleConductor* battle = conductor())
        battle->startBattleScene();
    // Taken from the root, not from `owner`: that is the child machine, and beginDuel fills only
    // the root's parameters.
    if (const auto own = ownController(); own && _root())
        own->setBattleParameters(_root()->parameters);
    SoundController::getInstance()->PlayBGM(BGMList::Battle, true);
}

StateMachine::PvP::PvP()
{
    addTransition(int(Act::BattleEnded), to<Finish>());
}

void StateMachine::PvP::entry(const std::shared_ptr<StateMachine>& owner)
{
    State::entry(owner);
    // Actions start afresh in Actable, on a machine below the one that holds PvP.
    owner->addChild(create(make<Actable>()));
}

void StateMachine::Finish::entry(const std::shared_ptr<StateMachine>& owner)
{
    State::entry(owner);
    PvPBattleConductor* battle = conductor();
    StatePtr outcome;
    // A missing conductor counts as no result. The outcome states register nothing themselves; the
    // way out is FinishOver, which Battle handles at the root.
    switch (battle ? battle->getResult() : BattleResult::None) {
    case BattleResult::Win: outcome = make<Win>(); break;
    case BattleResult::Lose: outcome = make<Lose>(); break;
    case BattleResult::Even: outcome = make<Even>(); break;
    case BattleResult::None: break;
    }
    // Without a result the child stays in its start and does nothing.
    owner->addChild(create(outcome));
}

// What the own hunter is doing.

StateMachine::ActionState::ActionState()
{
    // A button only calls the controller and changes no state; separate motion events do that.
    // AttackBegan, 8, calls onAttackButtonTouchBegan, and the state becomes Attack only when
    // AttackMotion, 19, is fired.
    addAction(int(Act::AttackBegan), withOwn([](PvPHunterControl& own) { own.onAttackButtonTouchBegan(); }));
    addAction(int(Act::GuardBegan), withOwn([](PvPHunterControl& own) { own.onGuardButtonTouchBegan(); }));
    addAction(int(Act::SkillBegan), withOwn([](PvPHunterControl& own) { own.onSkillButtonTouchBegan(); }));
    addAction(int(Act::AttackEnded), withOwn([](PvPHunterControl& own) { own.onAttackButtonTouchEnded(); }));
    addAction(int(Act::GuardEnded), withOwn([](PvPHunterControl& own) { own.onGuardButtonTouchEnded(); }));
    addAction(int(Act::SkillEnded), withOwn([](PvPHunterControl& own) { own.onSkillButtonTouchEnded(); }));
    // Registered in the base, so every action state offers the same ways out, even to its own
    // kind: Hit during Damage leads to a new Damage.
    addTransition(int(Act::BackToWaiting), to<Actable>());
    addTransition(int(Act::AttackMotion), to<Attack>());
    addTransition(int(Act::GuardMotion), to<Guard>());
    addTransition(int(Act::ChargeMotion), to<SkillCharge>());
    addTransition(int(Act::Hit), to<Damage>());
    addTransition(int(Act::Bad), to<Bad>());
}

StateMachine::Attack::Attack()
{
    addAction(int(Act::AttackLanded), withOwn([](PvPHunterControl& own) {
                  // Read once, so that the message and the voice speak of the same attack. The
                  // voice plays even without a sender.
                  const int state = own.getCurrentState();
                  if (PvPBattleSender* send = sender())
                      send->sendHunterAttackSuccess(state, int(own.getStamina()));
                  own.playAttackVoice(state);
              }));
}

void StateMachine::Attack::entry(const std::shared_ptr<StateMachine>& owner)
{
    ActionState::entry(owner);
    const auto own = ownController();
    if (PvPBattleSender* send = sender(); own && send)
        send->sendHunterAttackStart(own->getCurrentState());
}

StateMachine::Guard::Guard()
{
    // Down is sent on the motion's end event, not on leaving the state; Guard has no exit of its
    // own.
    addAction(int(Act::GuardMotionEnded), [](const std::shared_ptr<StateMachine>&) {
        if (PvPBattleSender* send = sender())
            send->sendHunterDefenceAnime(Photon::GuardMotion::Down);
    });
}

void StateMachine::Guard::entry(const std::shared_ptr<StateMachine>& owner)
{
    ActionState::entry(owner);
    if (PvPBattleSender* send = sender())
        send->sendHunterDefenceAnime(Photon::GuardMotion::Up);
}

StateMachine::SkillCharge::SkillCharge()
{
    addAction(int(Act::ChargeLevelUp), withOwn([](PvPHunterControl& own) {
                  if (PvPBattleSender* send = sender())
                      send->sendHunterSkillChargeLevel(own.getChargeLevel());
              }));
    addAction(int(Act::ChargeReleased), [this](const std::shared_ptr<StateMachine>& owner) {
        const auto own = ownController();
        if (!own)
            return;
        // The machine's current state takes the change; the released charge decides where to.
        const StatePtr current = owner ? owner->current() : shared_from_this();
        // An action and not a plain transition, since the target depends on the level: at 0 the
        // hunter goes back to Actable and ChargeCancel is sent, at 1 or more SkillAttack follows
        // and its entry sends Release.
        if (own->getChargeLevel() <= 0) {
            current->setNext(make<Actable>());
            if (PvPBattleSender* send = sender())
                send->sendHunterSkillAnimation(HunterSkillAnimationType::ChargeCancel);
        } else {
            current->setNext(make<SkillAttack>());
        }
    });
    // A full charge attacks without waiting for the button to be released, and without a look at
    // the level.
    addTransition(int(Act::ChargeFull), to<SkillAttack>());
    // Being in the constructor, this makes building the state the start of a charge, so none
    // should be built just to look at it. In any status but Normal no charge is started or
    // announced.
    if (const auto own = ownController(); own && own->getStatus() == AvatarStatus::Normal) {
        if (PvPBattleSender* send = sender())
            send->sendHunterSkillAnimation(HunterSkillAnimationType::ChargeStart);
        own->onSkillChargeStart();
    }
}

void StateMachine::SkillCharge::exit()
{
    // Called on leaving even if the constructor started no charge, so stopSkillCharge has to bear
    // a call without a start.
    if (const auto own = ownController())
        own->stopSkillCharge();
}

StateMachine::SkillAttack::SkillAttack()
{
    addAction(int(Act::SkillLanded), withOwn([](PvPHunterControl& own) {
                  const PvPAvatarData& data = own.getAvatarData();
                  const auto enemy = conductor() ? conductor()->getEnemyAvatarController() : nullptr;
                  if (const auto skill = skillOf(own)) {
                      for (const Model::Dto::SkillMultipleHitsDto& hit : skill->multiple_hits) {
                          // Both ranges include their ends: target 3 is the opponent, 6 the own
                          // side, 0 or 10 neither. Only an attack on the opponent or a heal on the
                          // own side shows anything, once for each such hit.
                          const bool onOpponent = hit.hit_target >= 1 && hit.hit_target <= 4;
                          const bool onOwnSide = hit.hit_target >= 5 && hit.hit_target <= 9;
                          if (onOpponent && hit.category == SkillCategory::Attack && enemy &&
                              !data.skillEffects.empty())
                              enemy->showSkillEffect(data.skillEffects.front());
                          else if (onOwnSide && hit.category == SkillCategory::Heal)
                              own.showHealEffect();
                      }
                  }
                  // Sent even when the skill is unknown and no effect was shown. The level is what
                  // the controller reports at landing, not one kept from the release.
                  if (PvPBattleSender* send = sender())
                      send->sendHunterSkillStart(own.getChargeLevel());
              }));
}

void StateMachine::SkillAttack::entry(const std::shared_ptr<StateMachine>& owner)
{
    ActionState::entry(owner);
    // A released and a full charge both arrive here, so the attack and its Release message need no
    // second place.
    if (const auto own = ownController())
        own->onSkillAttack();
    if (PvPBattleSender* send = sender())
        send->sendHunterSkillAnimation(HunterSkillAnimationType::Release);
}

} // namespace QVN::PvP
