/*
 * Builds a scrolling list of buttons that stand in for an opponent and for the room. Most of them
 * make up a message and hand it to the duel's photon subject, whose receivers then react as to a
 * real one; three dispatch events to the state machine instead. Some send once per click, others
 * toggle a repeating schedule, and step counters walk through the variants so that successive
 * sends differ. Fixed hunter and avatar data for tests is built at the end.
 */
#include "game/features/pvp/PvPDebug.h"

#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/pvp/PvPBattleAssets.h"
#include "game/features/pvp/PvPMessaging.h"
#include "game/features/pvp/PvPStateMachine.h"
#include "game/features/pvp/PvPUtility.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/widgets/Button.h"
#include "platform/engine/widgets/ListView.h"

namespace QVN::PvP {
namespace {

using Act = PvPEventAct;

/// The opponent's side, as the room numbers it.
constexpr int kOpponent = 1;
constexpr float kButtonSpacing = 8;
/// Made-up hits: hp lost and the guard result of each.
constexpr std::pair<int, int> kDamages[] = {{-12, 0}, {-40, 0}, {-7, 1}, {-95, 0}, {0, 2}};
// Indexed by the side that uses the skill: side 0 deals 60, side 1 deals 150.
constexpr int kSkillDamages[] = {-60, -150};

PvPPhotonSubject& room()
{
    return *PvPPhotonSubject::getInstance();
}

// Returns the step before advancing it, so a count of 4 gives 0, 1, 2, 3, 0. Callers whose numbers
// start at 1 add it themselves.
int cycle(int& step, int count)
{
    return step++ % count;
}

} // namespace

// `_back` is filled in after the layer is made. The "shake" handler reads it through `this` when
// clicked, so it sees the value set here.
PvPDebugLayer* PvPDebugLayer::create(PvPBackLayer* back)
{
    auto* layer = engine::make<PvPDebugLayer>();
    if (layer)
        layer->_back = back;
    return layer;
}

bool PvPDebugLayer::init()
{
    if (!ColorLayer::init())
        return false;
    setColor({255, 255, 255});
    setOpacity(0);
    BattleSprites::loadSheet();
    // The battle's own buttons below stay untouched while the panel is up.
    auto* swallow = engine::TouchListener::create();
    swallow->setSwallowsTouches(true);
    // Claims a touch only while the panel is visible; hidden, it lets touches through to what lies
    // below.
    swallow->onBegan = [this](engine::Touch&) { return isVisible(); };
    engine::events().add(swallow, this);

    const engine::Size window = engine::director().getWinSize();
    auto* list = engine::ListView::create();
    list->setDirection(engine::ScrollDirection::Vertical);
    list->setGravity(engine::ListView::Gravity::Center);
    list->setItemSpacing(kButtonSpacing);
    // The list hangs from the top edge and leaves the lowest 568 units free: a window 1136 high
    // gives a list 568 high.
    list->setContentSize({window.width, window.height - 568});
    list->setAnchorPoint({0.5f, 1});
    list->setPosition({window.width / 2, window.height});
    addChild(list);

    // The inner lambda holds its own copy of `act`, so it stays valid after `init` returns.
    const auto dispatch = [](Act act) { return [act] { StateMachine::dispatchEventRoot(act); }; };
    _addButton(list, "Attack", dispatch(Act::DebugAttack));
    _addButton(list, "Defense", dispatch(Act::DebugDefence));
    _addButton(list, "Skill", dispatch(Act::DebugSkill));
    _addButton(list, "win", {});
    _addButton(list, "lose", {});
    _addButton(list, "Voice", [] {
        room().onReceiveChatMessage(kOpponent, 0, {Model::Dto::PhotonMessageDto::Voice, "", {{1, 1}}});
    });
    _addButton(list, "shake", [this] {
        if (_back)
            _back->shake(BackShake::Light);
    });
    // Each tick sends the next attack number from 1 to 4 and then starts over. The counter is a
    // member, so stopping and restarting carries on where it left off.
    _addButton(list, "enemyAtk", [this] {
        _switch(EnemyAttack, "atkButton", 1.5f, [this] {
            room().onReceiveHunterAttackStart({kOpponent, 1 + cycle(_attackStep, 4)});
        });
    });
    _addButton(list, "enemyGuard", [this] {
        room().onReceiveHunterDefenceAnime({kOpponent, 1 + cycle(_guardStep, 2)});
    });
    _addButton(list, "enemySkill", [this] {
        _switch(EnemySkill, "skillButton", 1.5f, [this] {
            room().onReceiveHunterSkillAnimation({kOpponent, 1 + cycle(_skillStep, 3)});
        });
    });
    // One level per click, from 0 up to 5 and then back to 0.
    _addButton(list, "enemySkillLevel", [this] {
        room().onReceiveHunterSkillChargeLevel({kOpponent, cycle(_levelStep, 6)});
    });
    _addButton(list, "timeSchedule", [this] {
        CCUpdater::scheduleStartInterval(
            this, [this](float dt) { _onElapsedTime(dt); }, 1, "ElapsedTime");
    });
    _addButton(list, "damageBtn", [this] {
        _switch(Damage, "damageBtn", 0.3f, [this] {
            // Side 0 is the one hit here. The first tick takes 12 hp with guard result 0, the
            // fifth takes none with guard result 2, and the sixth starts over.
            const auto [hp, guard] = kDamages[cycle(_damageStep, int(std::size(kDamages)))];
            Photon::ReceiveHunterDamageData damage{.positionNo = 0, .guardResult = guard, .stamina = 80};
            damage.hunterDiff.hp = hp;
            room().onReceiveHunterDamage(damage);
        });
    });
    _addButton(list, "skillResultDbgBtn", [this] {
        _switch(SkillResult, "skillResultDbgBtn", 2.5f, [this] {
            // The sides take turns as the user, and the loss goes to the other one: user 0 writes
            // -60 into entry 1, user 1 writes -150 into entry 0.
            const int user = cycle(_resultStep, 2);
            Photon::ReceiveHunterSkillResultData result{.positionNo = user, .skillId = 1, .category = 1};
            result.hunterDiffs[1 - user].hp = kSkillDamages[user];
            room().onReceiveHunterSkillResult(result);
        });
    });
    _addButton(list, "pvpReceiveDamageBtn", [this] {
        // Walks the same table as "damageBtn" but with its own counter, once per click, and with
        // the opponent as the side named.
        const auto [hp, guard] = kDamages[cycle(_receiveStep, int(std::size(kDamages)))];
        Photon::ReceivePvPReceiveDamageData damage{.positionNo = kOpponent, .key4 = guard, .stamina = 70};
        damage.senderDiff.hp = hp;
        // Only rows with guard result 0 flinch, which are the first, second and fourth.
        damage.senderFlinches = guard == 0;
        room().onReceivePvPReceiveDamage(damage);
    });
    return true;
}

// `list` has to be a ListView, as the cast below is unchecked. The title doubles as the node's
// name, and one image serves all the button's looks.
void PvPDebugLayer::_addButton(engine::Node* list, const std::string& title, std::function<void()> action)
{
    // "lose" is its title alone.
    const std::string image = title == "lose" ? "" : ButtonImage;
    auto* button = engine::Button::create(image, image, image, engine::PictureKind::Frame);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setTitleText(title);
    button->setName(title);
    button->setClickListener([action](engine::Widget*) { Maybe::call(action); });
    static_cast<engine::ListView*>(list)->pushBackItem(button);
}

void PvPDebugLayer::_switch(Repeating repeating, const std::string& key, float interval, std::function<void()> tick)
{
    // The flag is flipped and its old value tested in one step: the first click finds false and
    // starts the schedule, the second finds true and stops it. Each flag needs a key of its own,
    // or stopping one schedule would end another.
    if (std::exchange(_on[repeating], !_on[repeating]))
        return CCUpdater::scheduleStop(this, key);
    CCUpdater::scheduleStartInterval(
        this, [tick](float) { tick(); }, interval, key);
}

void PvPDebugLayer::_onElapsedTime(float dt)
{
    // Only a tick of nearly a full second counts down; a shorter one just reports the same number
    // again. From 91, the first full tick reports 90.
    if (dt > 0.9f)
        --_remainingSeconds;
    room().onReceiveElapsedTime(_remainingSeconds);
    // The zero is reported before the schedule stops, so receivers do see the time run out.
    if (_remainingSeconds <= 0)
        CCUpdater::scheduleStop(this, "ElapsedTime");
}

// Test data.

Model::Dto::HunterLiteDto PvPDebug::createHunterDummyData()
{
    Model::Dto::HunterLiteDto hunter;
    hunter.id = 765;
    hunter.code = "00000765";
    hunter.name = "ハンター";
    hunter.gender = 2;
    hunter.weapon_type = Model::Dto::WeaponType::Sword;
    hunter.level = 1;
    hunter.max_hp = 500;
    hunter.total_power = 1446;
    hunter.pvp_score = 0;
    hunter.introduction = "よろしくお願いします。";
    hunter.appearance = {.body = {1, 1}, .face = {1, 1}, .hair = {1, 1}, .voice = 1};
    // The travelling set: sword, body and feet.
    hunter.hunter_equips.weapon.equip_id = 1;
    hunter.hunter_equips.body.equip_id = 3;
    hunter.hunter_equips.feet.equip_id = 4;
    return hunter;
}

// Copies DUMMY_HUNTER_DATA, which has to be initialised by then. The header ensures it by
// declaring that constant above the two avatars made with this function, so their order there must
// be kept.
PvPAvatarData PvPDebug::createAvatarDummyData(const std::string& name, bool isHost)
{
    // One effect serves both as the hit effect and as the only skill effect.
    const EffectData skill{.kind = "effect",
                           .name = "skill_fire_sword",
                           .attribution = Attribution::Fire,
                           .weaponType = WeaponType::Sword};
    return {.weaponType = WeaponType::Sword,
            .name = name,
            .attribution = Attribution::Fire,
            .hitEffect = skill,
            .skillId = 1,
            .skillEffects = {skill},
            .isHost = isHost,
            .hunter = DUMMY_HUNTER_DATA};
}

} // namespace QVN::PvP
