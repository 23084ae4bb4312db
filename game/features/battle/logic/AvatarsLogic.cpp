/*
 * Keeps the hunters of a battle by their position and passes on to them what the phases, the
 * player's buttons, events and the room bring. _initLogic creates them, one kind of object for the
 * player's own position and another for guests, and the casts in _own and _guest depend on that
 * split. A position can be empty, so calls go through tell, which skips an absent hunter. The
 * phase and the hunters' own states drive each other: _changeState gives the hunters their orders,
 * and update moves to the next phase once they have all carried them out.
 */
#include "game/features/battle/logic/AvatarsLogic.h"

#include "game/base/Random.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/hunters/AvatarGuestLogic.h"
#include "game/features/battle/logic/hunters/AvatarPlayerLogic.h"
#include "game/features/battle/logic/hunters/HunterRoster.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/battle/weapons/WeaponDelegates.h"
#include "game/features/battle/weapons/WeaponTypeUtil.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/realtime/BattleModels.h"
#include "game/render/characters/CustomPlayer.h"
#include "platform/engine/core/Log.h"

#include <algorithm>

using namespace engine;

namespace QVN {
namespace {

using Base = AvatarBaseLogic;

// The size of the tables of places below. A position must be under it before it is used as an
// index.
constexpr int MaxHunters = 4;
constexpr float StartScale = 0.3f;
// The delay between one hunter's entrance and the next.
constexpr float EntranceGapSeconds = 0.2f;

/// The "hit_target" of a skill's hit.
constexpr uint32_t FirstMonsterTarget = 1, FirstHunterTarget = 5, LastHunterTarget = 9;

struct Place {
    Vec3 position;
    int zOrder;
};

// What takeStand applies to one hunter. The values differ by position because the gauge, guard
// sprites and target icon are arranged around the place where the hunter stands.
struct Stand {
    Place place;
    Vec2 gaugePosition;
    float scale;
    float gaugeScale;
    // The two guard anchors vary in x alone; takeStand sets their y to 0.5.
    float normalGuardAnchorX;
    float justGuardAnchorX;
    Vec2 targetIconPosition;
};

// Where createAvatarView puts a new view that has a parent. Taking a stand later replaces these
// places.
const Place StartPlaces[MaxHunters] = {{{108, 0, 137}, 5}, {{-131, 0, 24}, 4}, {{-92, 0, -264}, 2}, {{175, 0, 50}, 4}};
// Used by resetAvatarViewPosition. The places mirror each other in pairs, at x 108 and -108 in
// front and -205 and 205 behind.
const Place PlainPlaces[MaxHunters] = {
    {{108, 0, 50}, 5}, {{-108, 0, 50}, 5}, {{-205, 0, -110}, 4}, {{205, 0, -110}, 4}};

// The stands for all kinds of enemy but the boss, indexed by position.
const Stand NormalStands[MaxHunters] = {
    {{{85, 0, 140}, 5}, {-10, -30}, 0.26f, 1.2f, 0.5f, 0.75f, {-60, 100}},
    {{{-115, 0, 0}, 5}, {0, -60}, 0.24f, 1, 0.5f, 0.25f, {60, 100}},
    {{{-160, 0, -270}, 4}, {10, 130}, 0.24f, 1, 0.5f, 0.2f, {60, 70}},
    {{{165, 0, -170}, 4}, {0, 130}, 0.24f, 1, 0.5f, 0.8f, {-60, 70}},
};
// The stands for a boss, with the same order of positions as the normal ones.
const Stand BossStands[MaxHunters] = {
    {{{108, 0, 240}, 5}, {-10, -30}, 0.24f, 1.2f, 0.5f, 0.62f, {-60, 100}},
    {{{-103, 0, 180}, 5}, {0, -60}, 0.24f, 1, 0.5f, 0.38f, {60, 100}},
    {{{-200, 0, -10}, 4}, {30, 110}, 0.24f, 1, 0.3f, 0.18f, {60, 70}},
    {{{205, 0, -10}, 4}, {-20, 110}, 0.24f, 1, 0.7f, 0.82f, {-60, 70}},
};

void takeStand(Base& hunter, const Stand& stand)
{
    hunter.setAvatarViewPosition(stand.place.position, stand.place.zOrder);
    hunter.setAvatarGaugePosition(stand.gaugePosition);
    hunter.setAvatarScale(stand.scale);
    hunter.setAvatarGaugeScale(stand.gaugeScale);
    hunter.setNormalGuardSpriteAnchorPoint({stand.normalGuardAnchorX, 0.5f});
    hunter.setJustGuardSpriteAnchorPoint({stand.justGuardAnchorX, 0.5f});
    hunter.setAvatarTargetIconPosition(stand.targetIconPosition);
}

/// Calls an operation of a hunter that may be absent.
template <class Hunter, class... Arguments>
void tell(Hunter* hunter, auto operation, const Arguments&... arguments)
{
    // Positions may be empty, so a call to an absent hunter is dropped here and callers need no
    // test of their own.
    if (hunter)
        (hunter->*operation)(arguments...);
}

} // namespace

// An empty result means that the position is not listed, which the caller can tell apart from a
// listed difference without changes.
std::optional<AvatarsLogic::HunterDiff> convertToDiffOpt(int position,
                                                         const std::map<int, AvatarsLogic::HunterDiff>& differences)
{
    return differences.contains(position) ? std::optional(differences.at(position)) : std::nullopt;
}

// The caller owns the delegate. A type without one, such as None, gives null, so the result must
// be tested.
std::unique_ptr<BaseWeaponDelegate> AvatarsLogic::createWeaponDelegate(WeaponType type)
{
    switch (type) {
    case WeaponType::Bow: return std::make_unique<BowDelegate>();
    case WeaponType::Gun: return std::make_unique<GunDelegate>();
    case WeaponType::Sword: return std::make_unique<SwordDelegate>();
    case WeaponType::Magic: return std::make_unique<MagicDelegate>();
    case WeaponType::DoubleHandSword: return std::make_unique<DoubleHandSwordDelegate>();
    case WeaponType::Orb: return std::make_unique<OrbDelegate>();
    default: return nullptr;
    }
}

SEList AvatarsLogic::getSkillSE(Attribution attribution)
{
    return HunterRoster::skillSound(attribution);
}

SEList AvatarsLogic::getBurstAttackSE(Attribution attribution, WeaponType type)
{
    return HunterRoster::burstSound(attribution, type);
}

// Places the view by the hunter's position. Positions outside 0 to 3 give null, as they would read
// past the table of start places.
HunterFigure* AvatarsLogic::createAvatarView(Node* parent, const AvatarGameData& data)
{
    if (data.positionNo < 0 || data.positionNo >= MaxHunters)
        return nullptr;
    const Place& start = StartPlaces[data.positionNo];
    return createAvatarViewFromInfo(parent, data, start.position, StartScale, start.zOrder);
}

// Makes a view at the origin in full size, outside any parent, which is left for the caller to
// choose. No table is read here, so the position is not checked.
HunterFigure* AvatarsLogic::createAvatarView(const AvatarGameData& data)
{
    return createAvatarViewFromInfo(nullptr, data, Vec3(0), 1, 0);
}

// Builds the view in full before it attaches it. A null parent leaves it unattached, and the z
// order then goes unused.
HunterFigure* AvatarsLogic::createAvatarViewFromInfo(Node* parent, const AvatarGameData& data, Vec3 position,
                                                     float scale, int zOrder)
{
    BattleBaseGameView& stage = battleStage();
    HunterFigure* view =
        stage.createHunterView(WeaponTypeUtil::getSSfileName(data.weaponType), data.hunterName, data.positionNo);
    view->initWithPosition(position);
    view->initFrontParts(stage.getFrontPartsLayer(), data.positionNo, data.roomPositionNo, data.isCPU);
    view->setAvatarScale(scale);
    // The record is found by the position in the room, which is not the same number as the
    // position in the battle. Without a record the view's health is left as it was created.
    if (const Hunter* record = Model::BattleHunterModel::getInstance()->getByRoomPositionNo(data.roomPositionNo))
        view->setHp(record->hp, record->maxHp);

    Node* node = view->node();
    node->setName("Avatar" + std::to_string(data.positionNo));
    // The view starts hidden, so it does not appear before something shows it.
    node->setVisible(false);
    if (parent)
        parent->addChild(node, zOrder);
    return view;
}

// The hunters are created at once, so the battle manager must already know who joined and the
// room's records should be filled.
AvatarsLogic::AvatarsLogic()
{
    _initLogic();
}

// Defined here, where the hunters' types are complete, as deleting them through a unique_ptr
// requires.
AvatarsLogic::~AvatarsLogic() = default;

// Goes through the joined players, gathers a summary of each one found for the quest's context,
// and creates the matching hunter.
void AvatarsLogic::_initLogic()
{
    BattleManager* battle = BattleManager::getInstance();
    std::vector<Model::Dto::HunterLiteDto> summaries;
    // The cap keeps positions within the tables of stands, which resetLayout reads without a
    // check.
    for (int position = 0; position < std::min(battle->getJoinedPlayerNum(), MaxHunters); ++position) {
        // Turns the position in this battle into the position in the room, which is the key of the
        // records.
        const int roomPosition = battle->getCurrentPlayerPhotonRoomPositionNo(position);
        const Hunter* record = Model::BattleHunterModel::getInstance()->getByRoomPositionNo(roomPosition);
        // A missing record skips the player but not the rest, so the positions in use can have
        // gaps, such as 0, 1 and 3.
        if (!record) {
            logError(format("The room has no hunter at position %d", roomPosition));
            continue;
        }
        // Added before the weapon is checked, so a hunter without a weapon is in the quest's
        // summaries although no object is created for it.
        summaries.push_back(Model::HunterContext::getInstance()->getByHunterId(record->hunterId));

        AvatarGameData data = HunterRoster::describe(summaries.back());
        data.positionNo = position;
        data.roomPositionNo = roomPosition;
        data.isCPU = battle->isCPU(position);
        // The own position gets an AvatarPlayerLogic and any other an AvatarGuestLogic. _own and
        // _guest cast without a check on the strength of this. No entry is made without a weapon,
        // so the map holds no null hunters from here.
        if (data.weaponType == WeaponType::None)
            logError(format("Hunter %d has no weapon", record->hunterId));
        else if (position == OwnPosition)
            _hunters[position] = std::make_unique<AvatarPlayerLogic>(data);
        else
            _hunters[position] = std::make_unique<AvatarGuestLogic>(data);
        // A player who left while the battle loaded is told of as well.
        if (position != OwnPosition && record->autoFlg)
            onPlayerLeft(position);
    }
    Model::QuestBattleContext::Get()->setHunters(std::move(summaries));
    // Comes after the loop, since it places just the hunters that exist. The stands for the wave's
    // real enemy are taken when reset runs.
    resetLayout(EnemyType::Normal);
}

// Gives null for an empty position and leaves the map as it is. The map keeps ownership of the
// hunter.
AvatarBaseLogic* AvatarsLogic::getHunter(int position) const
{
    const auto found = _hunters.find(position);
    return found == _hunters.end() ? nullptr : found->second.get();
}

// The static cast holds because _initLogic puts nothing but an AvatarPlayerLogic at this position.
AvatarPlayerLogic* AvatarsLogic::_own() const
{
    return static_cast<AvatarPlayerLogic*>(getHunter(OwnPosition));
}

// Null for the player's own position as well as for an empty one. That hunter is of another type,
// so the cast would be wrong, and what the room reports to guests alone is dropped for it.
AvatarGuestLogic* AvatarsLogic::_guest(int position) const
{
    return position == OwnPosition ? nullptr : static_cast<AvatarGuestLogic*>(getHunter(position));
}

// Calls one operation with the same arguments on all hunters. The arguments are passed by const
// reference, so no hunter can use up what the next one needs.
template <class... Arguments>
void AvatarsLogic::_everyHunter(auto operation, const Arguments&... arguments)
{
    for (const auto& [position, hunter] : _hunters)
        tell(hunter.get(), operation, arguments...);
}

// Tries the event against three kinds in turn and ignores the rest. It returns true in either
// case.
bool AvatarsLogic::HandleEvent(const std::shared_ptr<const System::Event>& event)
{
    if (const int* jump = BattleEvent::HuntersJump.match(event)) {
        // Both jumps apply to all hunters, whereas motions and voices below go to the one at the
        // event's position.
        if (*jump == BattleEvent::Jump::In)
            playAvatarJumpIn();
        else if (*jump == BattleEvent::Jump::Out)
            playAvatarJumpOut();
    } else if (const auto* motion = BattleEvent::HunterMotion.match(event)) {
        // Other kinds of motion are matched but have no effect here.
        if (motion->kind == BattleEvent::Motion::BurstAttack)
            tell(getHunter(motion->position), &Base::playBurstAttackAnimation);
    } else if (const auto* voice = BattleEvent::HunterVoice.match(event)) {
        tell(getHunter(voice->position), &Base::playVoice, voice->phrase);
    }
    return true;
}

// Phases

void AvatarsLogic::update(float dt)
{
    // The hunters go first, so a state that the last of them reaches in this frame moves the phase
    // on in the same frame.
    _everyHunter(&Base::update, dt);

    // One hunter that lags behind holds the phase back. With no hunters at all the test is true,
    // so the phases still advance.
    const auto advanceWhenAll = [this](Base::State awaited, AvatarsLogicState next) {
        if (std::ranges::all_of(_hunters, [=](const auto& entry) { return entry.second->getLogicState() == awaited; }))
            _changeState(next);
    };
    using enum AvatarsLogicState;
    // At most one step is taken per update. From BattleNext, one update can reach BattleInit,
    // which orders the hunters to get ready, and a later one finds them ready and moves to
    // BattleReady. Phases without a case wait for a call from outside.
    switch (_state) {
    case QuestStart:
    case BattleNext: return advanceWhenAll(Base::State::BattleInit, BattleInit);
    case BattleInit: return advanceWhenAll(Base::State::BattleReady, BattleReady);
    case BattleEnd: return advanceWhenAll(Base::State::Ghost, BattleEndComplete);
    default: return;
    }
}

// Stores the phase and gives the hunters the order that belongs to it. Phases under default, such
// as BattleReady and BattleEndComplete, give no order.
void AvatarsLogic::_changeState(AvatarsLogicState state)
{
    _state = state;
    using enum AvatarsLogicState;
    switch (state) {
    case QuestStart: return reset();
    case BattleInit: return _everyHunter(&Base::changeLogicStateBattleReady);
    case Battle: return _everyHunter(&Base::changeLogicStateBattle);
    case BattleBurst: return _everyHunter(&Base::changeLogicStateBattleBurst);
    case BattleEnd: return _everyHunter(&Base::changeLogicStateBattleEnd);
    // The hunters take the stands for the new wave's enemy first, then leave the old battle, and
    // then begin to prepare the next.
    case BattleNext:
        reset();
        _everyHunter(&Base::changeLogicStateBattleNext);
        return _everyHunter(&Base::changeLogicStateBattleInit);
    default: return;
    }
}

// Sets the phase directly because _changeState would give the order for a fresh battle, and
// hunters returning from a burst need a different one.
void AvatarsLogic::changeStateBattleFromBurst()
{
    _state = AvatarsLogicState::Battle;
    _everyHunter(&Base::changeLogicStateBattleFromBurst);
}

// The wave has to be stored first: the change of phase calls reset, which looks up the enemy by
// it.
void AvatarsLogic::changeStateBattleNext(int wave)
{
    _wave = wave;
    _changeState(AvatarsLogicState::BattleNext);
}

// Marks the hunters but leaves the phase as it is, so update goes on as before.
void AvatarsLogic::changeStateGameOver()
{
    _everyHunter(&Base::setGameOver, true);
}

// Places

void AvatarsLogic::reset()
{
    // A wave without a known enemy keeps the present stands.
    if (const EnemyDtoData* monster = QuestDataManager::getInstance()->findEnemiesDtoData(_wave))
        resetLayout(monster->enemyKind);
}

void AvatarsLogic::resetLayout(EnemyType kind)
{
    // Depends on Normal being the lowest kind and Boss the highest. A value outside that range
    // changes nothing, and kinds between them use the normal stands.
    if (kind < EnemyType::Normal || kind > EnemyType::Boss)
        return;
    for (const auto& [position, hunter] : _hunters)
        takeStand(*hunter, (kind == EnemyType::Boss ? BossStands : NormalStands)[position]);
}

// Moves the views alone. Scale, gauges, guard sprites and target icons keep the values of the last
// stand.
void AvatarsLogic::resetAvatarViewPosition()
{
    for (const auto& [position, hunter] : _hunters)
        hunter->setAvatarViewPosition(PlainPlaces[position].position, PlainPlaces[position].zOrder);
}

// The player's buttons

void AvatarsLogic::attackButtonOnTouchBegan()
{
    // The buttons act on the player's own hunter. If it is absent, as when it has no weapon,
    // presses do nothing.
    tell(_own(), &AvatarPlayerLogic::attackButtonOnTouchBegan);
}

void AvatarsLogic::attackButtonOnTouchEnded()
{
    tell(_own(), &AvatarPlayerLogic::attackButtonOnTouchEnded);
}

void AvatarsLogic::guardButtonOnTouchBegan()
{
    tell(_own(), &AvatarPlayerLogic::guardButtonOnTouchBegan);
}

void AvatarsLogic::guardButtonOnTouchEnded()
{
    tell(_own(), &AvatarPlayerLogic::guardButtonOnTouchEnded);
}

void AvatarsLogic::skillButtonOnTouchBegan()
{
    tell(_own(), &AvatarPlayerLogic::skillButtonOnTouchBegan);
}

void AvatarsLogic::skillButtonOnTouchEnded()
{
    tell(_own(), &AvatarPlayerLogic::skillButtonOnTouchEnded);
}

// Shows

void AvatarsLogic::playQuestStartAnimation()
{
    std::vector<Base*> order;
    for (const auto& [position, hunter] : _hunters)
        order.push_back(hunter.get());
    // The player's own hunter keeps the first turn and the guests are shuffled behind it, which
    // relies on that hunter coming first in the map. If it is absent, the shuffle covers everyone.
    std::shuffle(order.begin() + (_own() ? 1 : 0), order.end(), Utils::sharedRandomEngine());
    // With four hunters the delays are 0, 0.2, 0.4 and 0.6 seconds.
    for (size_t turn = 0; turn < order.size(); ++turn)
        order[turn]->playQuestStartAnimation(turn * EntranceGapSeconds);
}

void AvatarsLogic::playQuestStartAnimationWhenBoss()
{
    _everyHunter(&Base::playQuestStartAnimationWhenBoss);
}

void AvatarsLogic::playQuestClearAnimation()
{
    _everyHunter(&Base::playQuestClearAnimation);
}

// Also reached through HandleEvent, when a jump event says In.
void AvatarsLogic::playAvatarJumpIn()
{
    _everyHunter(&Base::playAvatarJumpIn);
}

void AvatarsLogic::playAvatarJumpOut()
{
    _everyHunter(&Base::playAvatarJumpOut);
}

void AvatarsLogic::playBurstAnimation()
{
    _everyHunter(&Base::playBurstAnimation);
}

void AvatarsLogic::playBurstStart()
{
    _everyHunter(&Base::playBurstStart);
}

void AvatarsLogic::playBurstEndAnimation()
{
    _everyHunter(&Base::playBurstEndAnimation);
}

// All hunters say the same phrase. A voice event in HandleEvent makes a single hunter speak
// instead.
void AvatarsLogic::playVoice(unsigned phrase)
{
    _everyHunter(&Base::playVoice, phrase);
}

// Meant for the hunter that the player controls, so no guest is told.
void AvatarsLogic::playYouSpriteAnimation()
{
    tell(_own(), &AvatarPlayerLogic::playYouSpriteAnimation);
}

void AvatarsLogic::playContinueDialog()
{
    tell(_own(), &AvatarPlayerLogic::playContinueDialog);
}

void AvatarsLogic::playAvatarAnimationBurstJoin(int position)
{
    tell(getHunter(position), &Base::playAvatarAnimationBurstJoin);
}

void AvatarsLogic::playAvatarAnimationBurstAttack(int position)
{
    tell(getHunter(position), &Base::playAvatarAnimationBurstAttack);
}

void AvatarsLogic::playAvatarAnimationLinkAttack(int position)
{
    tell(getHunter(position), &Base::playAvatarAnimationLinkAttack);
}

// Returns null, after logging, both when the position is empty and when the hunter yields no
// avatar. Callers must test for it.
PlainPlayer* AvatarsLogic::createCutinAvatarView(int position)
{
    Base* hunter = getHunter(position);
    PlainPlayer* avatar = hunter ? hunter->createCutinAvatar() : nullptr;
    if (avatar)
        avatar->playWithMotionName("wait");
    else
        logError(format("createCutinAvatarView: no hunter at position %d", position));
    return avatar;
}

// From the room

void AvatarsLogic::onReceiveHunterAttackStart(int position, int state)
{
    // Goes to guests only, so a report about the player's own hunter is dropped. The next three
    // handlers do the same.
    tell(_guest(position), &AvatarGuestLogic::onReceiveHunterAttackStart, state);
}

void AvatarsLogic::onReceiveHunterDefenseAnime(int position, int kind)
{
    tell(_guest(position), &AvatarGuestLogic::onReceiveHunterDefenseAnime, kind);
}

void AvatarsLogic::onReceiveHunterSkillAnimation(int position, int type)
{
    tell(_guest(position), &AvatarGuestLogic::onReceiveHunterSkillAnimation, type);
}

void AvatarsLogic::onReceiveHunterSkillChargeLevel(int position, int level)
{
    tell(_guest(position), &AvatarGuestLogic::onReceiveHunterSkillChargeLevel, level);
}

// Unlike the animations above, a change of status reaches the player's own hunter too.
void AvatarsLogic::onReceiveHunterStatusUpdate(int position, const HunterDiff& diff)
{
    tell(getHunter(position), &Base::onReceiveHunterStatusUpdate, diff);
}

void AvatarsLogic::onReceiveChatMessage(int position, const Model::Dto::PhotonMessageDto& message)
{
    tell(getHunter(position), &Base::onReceiveChatMessage, message);
}

// Has no effect for the player's own position. _initLogic calls it as well, after it has created
// the guest.
void AvatarsLogic::onPlayerLeft(int position)
{
    tell(_guest(position), &AvatarGuestLogic::onPlayerLeft);
}

void AvatarsLogic::onChatRefused(const std::string& reason)
{
    tell(_own(), &Base::onChatRefused, reason);
}

// The player's hunter and the guests take different arguments: stamina is passed to the player's
// own hunter and left out for a guest.
void AvatarsLogic::onReceiveHunterAttackSuccess(int position, int /*state*/, int targetEnemy, int stamina, int,
                                                const HunterDiff& hunterDiff, const MonsterDiff& monsterDiff)
{
    if (position == OwnPosition)
        tell(_own(), &AvatarPlayerLogic::onReceiveHunterAttackSuccess, targetEnemy, stamina, hunterDiff, monsterDiff);
    else
        tell(_guest(position), &AvatarGuestLogic::onReceiveHunterAttackSuccess, targetEnemy, hunterDiff, monsterDiff);
}

// Splits as the attack result does, with stamina again going to the player's own hunter alone.
void AvatarsLogic::onReceiveHunterDamage(int position, int guardResult, int stamina, int actionId, int hitIndex,
                                         const HunterDiff& hunterDiff)
{
    if (position == OwnPosition)
        tell(_own(), &AvatarPlayerLogic::onReceiveHunterDamage, guardResult, stamina, actionId, hitIndex, hunterDiff);
    else
        tell(_guest(position), &AvatarGuestLogic::onReceiveHunterDamage, guardResult, actionId, hitIndex, hunterDiff);
}

// Walks through the skill's hits and tells the enemy side and the hunters what reached them. For
// hits of Attack, Status and Attack on the monster, the calls are Attack, Attack and Status, with
// the flag for an earlier hit false, true and true.
void AvatarsLogic::onReceiveHunterSkillResult(int position, int skillId, int, int targetEnemy, int,
                                              const std::map<int, HunterDiff>& differences,
                                              const MonsterDiff& monsterDiff, int)
{
    Base* user = getHunter(position);
    Model::Dto::SkillDto skill;
    bool isNewest = false;
    // An absent user or an unknown skill ends it here, before anything is shown, since the calls
    // below use both.
    if (!user || !Model::SkillsModel::getInstance()->GetSkillDtoAtSkillId(skillId, skill, isNewest))
        return;
    user->showSkillNameMessage(skillId);

    // Each side remembers whether an earlier call has reached it, and passes that on so a receiver
    // can tell the first from a repeat.
    bool monsterReached = false, huntersReached = false;
    const auto reachMonster = [&](int category) {
        // The exchange hands over the old value and sets the flag in one step, so the first call
        // gets false and later ones true.
        user->onReceiveHunterSkillResultAttack(category, targetEnemy, std::exchange(monsterReached, true), monsterDiff);
    };
    const auto reachHunters = [&](int category) {
        for (const auto& [receiver, hunter] : _hunters) {
            // A hunter that the result does not list is still told, with an empty difference.
            const HunterDiff diff = convertToDiffOpt(receiver, differences).value_or(HunterDiff());
            hunter->onReceiveHunterSkillResultReceive(category, huntersReached, diff);
        }
        // Set after the loop, so all hunters get the same value for the same hit. Set inside it,
        // the second hunter would already count as a repeat.
        huntersReached = true;
    };

    // Statuses come last, and once however many hits carry them.
    bool monsterStatus = false, hunterStatus = false;
    for (const auto& hit : skill.multiple_hits) {
        // Targets 1 to 4 are on the monster's side and 5 to 9 on the hunters'. Anything else, 0
        // included, is skipped.
        if (hit.hit_target < FirstMonsterTarget || hit.hit_target > LastHunterTarget)
            continue;
        const bool onMonster = hit.hit_target < FirstHunterTarget;
        // A status is just noted for its side. Of the other hits, attacks count on the monster and
        // heals on the hunters; an attack aimed at hunters or a heal aimed at the monster has no
        // effect here.
        if (hit.category == SkillCategory::Status)
            (onMonster ? monsterStatus : hunterStatus) = true;
        else if (hit.category == SkillCategory::Attack && onMonster)
            reachMonster(SkillCategory::Attack);
        else if (hit.category == SkillCategory::Heal && !onMonster)
            reachHunters(SkillCategory::Heal);
    }
    // The monster's status goes before the hunters'.
    if (monsterStatus)
        reachMonster(SkillCategory::Status);
    if (hunterStatus)
        reachHunters(SkillCategory::Status);
}

void AvatarsLogic::onReceiveEnemyAttackStart(const std::vector<int>& targets, int /*actionId*/)
{
    // The player's own hunter hears of the attack even when it is not among the targets.
    tell(_own(), &AvatarPlayerLogic::onReceiveEnemyAttackStart);
    // Clears the marks of the previous attack from everyone first. Done after the loop, it would
    // wipe out the new ones.
    _everyHunter(&Base::showAiming, false);
    for (const int target : targets)
        tell(getHunter(target), &Base::aimedByEnemy, true);
}

// The user shows the use of the potion, and the listed hunters receive its effect. A user who is
// also listed gets both calls.
void AvatarsLogic::onReceiveUsingPotion(int position, const std::map<int, HunterDiff>& differences)
{
    tell(getHunter(position), &Base::usingPotion);
    for (const auto& [healed, diff] : differences)
        tell(getHunter(healed), &Base::onReceiveUsingPotion, diff);
}

void AvatarsLogic::onReceiveQuestContinue(int position, const std::map<int, Hunter>& hunters)
{
    // Null when the map has no record for the position, and the hunter is passed that null.
    // Otherwise it points into the caller's map and is good no longer than that map.
    const Hunter* record = hunters.contains(position) ? &hunters.at(position) : nullptr;
    tell(getHunter(position), &Base::onReceiveQuestContinue, record);
}

// Of the whole event, the hunters need just the list of those who joined. All of them get it,
// including those who did not join.
void AvatarsLogic::onReceiveBurst(int, int, const std::vector<int>& joined, int, const BurstResults&, float)
{
    _everyHunter(&Base::onReceiveBurst, joined);
}

} // namespace QVN
