#include "game/features/battle/logic/BattleTypes.h"
#include "game/features/battle/weapons/AvatarMotionState.h"
#include "game/features/pvp/PvPAvatar.h"
#include "game/features/pvp/PvPAvatarControllers.h"
#include "game/features/pvp/PvPAvatarGauge.h"
#include "game/features/pvp/PvPBattleScene.h"
#include "game/features/pvp/PvPControls.h"
#include "game/features/pvp/PvPGameManager.h"
#include "game/features/pvp/PvPMatchingLogic.h"
#include "game/features/pvp/PvPMatchingScene.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/features/pvp/PvPScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/PhotonUtil.h"
#include "game/records/RoomCodec.h"
#include "game/records/RoomMessages.h"
#include "game/rules/EquipLogic.h"
#include "platform/engine/scene/Director.h"
#include "server/api/Accounts.h"
#include "server/api/Gear.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>

namespace QVN::PvP {
namespace {

/// One player alone in the duel's menus, whom the room gives the computer as an opponent.
class ComputerDuel : public testing::Test, public support::Game {
protected:
    ComputerDuel()
    {
        PvPMatchingLogic::sleepUntil = [](PvPMatchingLogic::Nanoseconds) {};
        PvPMatchingLogic::clock = [] {
            static PvPMatchingLogic::Nanoseconds time = 0;
            return time += PvPMatchingLogic::Interval;
        };
        playAs("veteran");
    }

    ~ComputerDuel() override { StateMachine::resetRoot(); }

    void openMatching()
    {
        PvPScene* scene = PvPScene::create();
        auto* matching = CreateSubSceneHelperV2<PvPMatchingScene>::createSubScene(
            scene->getPvPDirector(), scene->getPvPSceneManager(), [](PvPMatchingScene*) {});
        ASSERT_TRUE(matching);
        scene->startSceneImpl(matching);
        show(scene);
    }

    static PvPBattleScene* battle() { return GameManager::current() ? GameManager::current()->getScene() : nullptr; }
    static std::string clock() { return battle() ? battle()->getTimeText() : ""; }

    /// The touch layer above the buttons takes every touch and hands it to them, so they are touched by place.
    void press(PvPUILayer::ActType type, int frames = 1)
    {
        const engine::Vec2 at = buttonAt(type);
        play("hold " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " " + std::to_string(frames));
    }
    /// Keeps the button down while `meanwhile` runs.
    void holding(PvPUILayer::ActType type, const std::function<void()>& meanwhile)
    {
        player().holdAt(buttonAt(type), meanwhile);
    }
    static engine::Vec2 buttonAt(PvPUILayer::ActType type)
    {
        return battle()->getUILayer()->getActButton(type)->getPosition();
    }

    /// From the matching room to the fight, once the room's clock has begun to run.
    void startFight()
    {
        openMatching();
        play("patience 60\nwait-node slot1/front/rank_suffix_within\nframes 30\ntap button_ready");
        ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
        ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; }));
    }

    static PvPPlayerAvatarController& own()
    {
        return dynamic_cast<PvPPlayerAvatarController&>(*GameManager::current()->getPlayerAvatarController());
    }
    static PvPEnemyAvatarController& opponent()
    {
        return dynamic_cast<PvPEnemyAvatarController&>(*GameManager::current()->getEnemyAvatarController());
    }
    static float opponentsHp() { return opponent().getAvatar()->getAvatarGauge()->getHpPercent(); }
    static bool isOver() { return !battle() || GameManager::current()->getResult() != BattleResult::None; }
};

TEST_F(ComputerDuel, OnePlayerFightsTheComputerFromTheMatchToTheResult)
{
    openMatching();
    play("patience 60\nwait-node slot1/front/rank_suffix_within\nframes 30\ntap button_ready");

    // The room's start hands over to the battle, which loads and meets the computer's hunter.
    ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
    play("frames 8\nshot pvp-duel-loading.png");
    ASSERT_TRUE(runUntil([] { return GameManager::current()->getEnemyAvatarController() != nullptr; }));
    EXPECT_GE(GameManager::current()->getOpponentId(), GameManager::FirstComputerHunter);
    play("frames 30\nshot pvp-duel-start.png");
    ASSERT_TRUE(runUntil([] { return battle()->getCameraWorkType() == PvPBattleScene::PvPStartCameraWork; }));
    play("frames 30\nshot pvp-duel-camera-run.png");

    // Both have said that they are ready: the room's clock runs down from 01 : 30.
    ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; }));
    play("frames 20\nshot pvp-duel-buttons.png");
    // Both plates have slid in under their hunters, the own one on the right inside the window too.
    const auto plates = drive::findByPath("PvPAvatarGauge");
    ASSERT_EQ(plates.size(), 2u);
    for (const engine::Node* plate : plates) {
        const engine::Rect rect = drive::windowRectOf(*plate);
        EXPECT_GE(rect.minX(), 0);
        EXPECT_LE(rect.maxX(), engine::director().getWinSize().width);
    }
    for (int blow = 0; blow < 12; ++blow) {
        press(PvPUILayer::Attack);
        frames(8);
    }
    play("shot pvp-duel-fight.png");
    press(PvPUILayer::Guard, 20);
    play("shot pvp-duel-guard.png");
    press(PvPUILayer::Skill, 90);
    play("shot pvp-duel-charge.png");

    // A knock-out or the time-out ends it; the finish leads on to the result.
    play("patience 150");
    ASSERT_TRUE(runUntil([] { return !battle() || GameManager::current()->getResult() != BattleResult::None; }));
    play("frames 100\nshot pvp-duel-finish.png");
    if (GameManager::current() && GameManager::current()->getResult() != BattleResult::Even) {
        // The fallen hunter has become a ghost beside the winner's pose.
        const bool won = GameManager::current()->getResult() == BattleResult::Win;
        PvPAvatarBase& winner = won ? static_cast<PvPAvatarBase&>(*own().getAvatar()) : *opponent().getAvatar();
        PvPAvatarBase& loser = won ? static_cast<PvPAvatarBase&>(*opponent().getAvatar()) : *own().getAvatar();
        EXPECT_EQ((won ? own().getStatus() : opponent().getStatus()), AvatarStatus::Won);
        EXPECT_EQ((won ? opponent().getStatus() : own().getStatus()), AvatarStatus::Dead);
        EXPECT_TRUE(loser.isGhostShown());
        EXPECT_FALSE(winner.isGhostShown());
    }
    play("wait-scene PvPResultScene\nframes 60\nshot pvp-duel-result.png");
    EXPECT_EQ(GameManager::current(), nullptr) << "the battle's manager goes with its scene";

    // Three rematches in a row, each loaded, started and fought to its end afresh.
    for (int rematch = 1; rematch <= 3; ++rematch) {
        SCOPED_TRACE(rematch);
        play("tap button_rematch");
        ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
        ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; })) << "the room's clock runs again from the start";
        EXPECT_EQ(GameManager::current()->getResult(), BattleResult::None);
        ASSERT_TRUE(runUntil([] { return !battle() || GameManager::current()->getResult() != BattleResult::None; }));
        play("wait-scene PvPResultScene\nframes 30");
    }
    play("shot pvp-duel-third-rematch-result.png");
}

TEST_F(ComputerDuel, AHeldChargeCanBeFlinchedByTheComputersBlows)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    const int maximum = own().getMaxChargeLevel();
    bool flinched = false;
    for (int attempt = 0; attempt < 30 && !flinched && !isOver(); ++attempt) {
        holding(PvPUILayer::Skill, [&] {
            (void)runUntil([] { return own().isCharging(); });
            (void)runUntil([] { return !own().isCharging() || isOver(); });
            flinched = !isOver() && own().getChargeLevel() < maximum && own().getStatus() == AvatarStatus::Normal;
        });
        if (flinched)
            play("frames 2\nshot pvp-duel-charge-flinched.png");
        frames(30);
    }
    EXPECT_TRUE(flinched) << "some blow breaks a charge that is still climbing";
}

TEST_F(ComputerDuel, AStunPulsesTheButtonsAndATapOnlyShortensIt)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    for (int blow = 0; blow < 400 && !isOver() && own().getStatus() != AvatarStatus::Stunned; ++blow) {
        press(PvPUILayer::Attack);
        frames(4);
    }
    ASSERT_EQ(own().getStatus(), AvatarStatus::Stunned);
    PvPUILayer& buttons = *battle()->getUILayer();
    std::map<PvPUILayer::ActType, int> lit;
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
            lit[type] += buttons.getActButton(type)->getBrightSprite()->isVisible();
    }
    for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
        EXPECT_GT(lit[type], 0) << "button " << int(type);
    play("shot pvp-duel-stunned.png");

    const int state = own().getCurrentState();
    press(PvPUILayer::Attack);
    EXPECT_EQ(own().getCurrentState(), state) << "a stunned hunter does not swing";
    ASSERT_TRUE(runUntil([] { return isOver() || own().getStatus() == AvatarStatus::Normal; }));
    frames(2);
    for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill})
        EXPECT_FALSE(buttons.getActButton(type)->getBrightSprite()->isVisible()) << "button " << int(type);
}

/// A new hunter, in the gear that its tutorial leaves it and at its first level, so that the room seats the computer's
/// first hunter against it; played through its buttons as a new player plays who plays well. It fights in combos,
/// tapping the attack button as a thumb does; once it sees the computer begin a blow it presses the guard a hand's
/// reaction later and holds it for as long as the computer's blows go on; and it taps while it is stunned. No two are
/// played alike: it draws its reactions from its own seed.
class NewPlayerDuel : public ComputerDuel {
protected:
    NewPlayerDuel()
    {
        server().edit([](server::api::World& world) {
            server::api::Player& own = world.player(Model::HunterModel::getInstance()->GetHunterId());
            own.setLevel(1);
            for (const Model::Dto::EquipType slot : Model::EquipLogic::MainSlots)
                outfit(world, own, {.type = slot});
            own.save();
        });
    }

    /// A frame of the attack button's taps, and the frames from the sight of a blow to the guard's press.
    static constexpr int kTapFrames = 8;
    static constexpr int kFastestReaction = 9;
    static constexpr int kSlowestReaction = 18;

    static bool isBlow(int state)
    {
        return AvatarMotionState::isAttack(state) || state == AvatarMotionState::SkillAttack;
    }

    /// Until the duel is over.
    void fight(uint32_t seed)
    {
        std::mt19937 dice(seed);
        int seen = opponent().getCurrentState();
        // Whether the computer has begun a blow since the last look: a step of its own, or an art let go.
        const auto begins = [&] {
            const int state = isOver() ? seen : opponent().getCurrentState();
            const bool began = isBlow(state) && state != seen;
            seen = state;
            return began;
        };
        std::optional<int> raiseIn;
        int tapIn = 0;
        while (!isOver()) {
            if (begins() && !raiseIn)
                raiseIn = std::uniform_int_distribution(kFastestReaction, kSlowestReaction)(dice);
            if (raiseIn && --*raiseIn <= 0) {
                raiseIn.reset();
                holding(PvPUILayer::Guard, [&] {
                    do {
                        frames(1);
                        (void)begins();
                    } while (!isOver() && isBlow(seen));
                });
                continue;
            }
            if (--tapIn <= 0) {
                press(PvPUILayer::Attack);
                tapIn = kTapFrames;
            } else {
                frames(1);
            }
        }
    }
};

TEST_F(NewPlayerDuel, ANewPlayerWhoFightsInCombosAndGuardsTheComputersBlowsWinsAboutHalfItsDuels)
{
    // Each a rematch of the one before, against the same hunter of the computer's.
    constexpr int kDuels = 16;
    ASSERT_NO_FATAL_FAILURE(startFight());
    int wins = 0;
    for (int duel = 0; duel < kDuels; ++duel) {
        SCOPED_TRACE(duel);
        if (duel > 0) {
            play("patience 150\nwait-scene PvPResultScene\nframes 30\ntap button_rematch");
            ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
            ASSERT_TRUE(runUntil([] { return clock() == "01 : 29"; }));
        }
        fight(uint32_t(duel + 1));
        ASSERT_NE(GameManager::current(), nullptr);
        wins += GameManager::current()->getResult() == BattleResult::Win;
        // Both sides landed blows, as the player saw them.
        EXPECT_LT(own().getAvatar()->getAvatarGauge()->getHpPercent(), 100);
        EXPECT_LT(opponentsHp(), 100);
    }
    // About half, within what chance gives so few duels.
    RecordProperty("wins", wins);
    EXPECT_GE(wins, kDuels / 4);
    EXPECT_LE(wins, kDuels * 3 / 4);
}

/// The own hunter with a weapon of one type against the computer.
class WeaponDuel : public ComputerDuel, public testing::WithParamInterface<Model::Dto::WeaponType> {
protected:
    WeaponDuel()
    {
        server().edit([](server::api::World& world) {
            outfit(world, world.player(Model::HunterModel::getInstance()->GetHunterId()), {.weaponType = GetParam()});
        });
    }
};

TEST_P(WeaponDuel, TheWeaponsBlowsLandOnTheComputer)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    EXPECT_EQ(own().getAvatarData().weaponType, WeaponTypeUtil::fromMasterId(int(GetParam())));
    const float full = opponentsHp();
    for (int blow = 0; blow < 40 && !isOver() && opponentsHp() == full; ++blow) {
        press(PvPUILayer::Attack);
        frames(8);
    }
    EXPECT_LT(opponentsHp(), full) << "a combo of this weapon hurts the opponent";
    play("frames 4\nshot pvp-duel-weapon-" + std::to_string(int(GetParam())) + ".png");
}

INSTANTIATE_TEST_SUITE_P(EachType, WeaponDuel,
                         testing::Values(Model::Dto::WeaponType::Sword, Model::Dto::WeaponType::LongSword,
                                         Model::Dto::WeaponType::Gun, Model::Dto::WeaponType::Bow,
                                         Model::Dto::WeaponType::Magic, Model::Dto::WeaponType::Orb),
                         [](const auto& type) { return std::to_string(int(type.param)); });

/// Every computer hunter with a sword of an element whose art seals one of the own hunter's buttons; the own hunter in
/// the best armour, so that it lives through the seal.
struct Seal {
    uint32_t element;
    PvPUILayer::ActType sealed;
};
class SealDuel : public ComputerDuel, public testing::WithParamInterface<Seal> {
protected:
    SealDuel()
    {
        server().edit([](server::api::World& world) {
            std::vector<uint32_t> computers;
            for (const auto& hunter : world.summaries()) {
                if (hunter.id >= server::api::FirstComputerOpponentId &&
                    hunter.id <= server::api::LastComputerOpponentId)
                    computers.push_back(hunter.id);
            }
            for (const uint32_t id : computers)
                outfit(world, world.player(id),
                       {.weaponType = Model::Dto::WeaponType::Sword, .rarity = 3, .element = GetParam().element});
            server::api::Player& own = world.player(Model::HunterModel::getInstance()->GetHunterId());
            for (const auto slot : {Model::Dto::EquipType::Head, Model::Dto::EquipType::Body,
                                    Model::Dto::EquipType::Back, Model::Dto::EquipType::Feet})
                outfit(world, own, {.type = slot, .rarity = 5}, 100);
        });
    }
    static ActButton::State stateOf(PvPUILayer::ActType type)
    {
        return battle()->getUILayer()->getActButton(type)->getCurrentState();
    }
};

TEST_P(SealDuel, TheComputersArtDisablesTheSealedButtonWhileTheSealLasts)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    const PvPUILayer::ActType sealed = GetParam().sealed;
    // The own hunter stands still until the computer's charged art lands.
    play("patience 90");
    ASSERT_TRUE(runUntil([&] { return isOver() || stateOf(sealed) == ActButton::State::Disabled; }));
    ASSERT_FALSE(isOver()) << "the computer's art seals the hunter before the duel ends";
    for (const auto type : {PvPUILayer::Attack, PvPUILayer::Guard, PvPUILayer::Skill}) {
        if (type != sealed) {
            EXPECT_NE(stateOf(type), ActButton::State::Disabled) << "button " << int(type);
        }
    }
    play("frames 2\nshot pvp-duel-sealed-" + std::to_string(int(sealed)) + ".png");

    const int state = own().getCurrentState();
    press(sealed);
    EXPECT_EQ(own().getCurrentState(), state) << "a sealed button starts nothing";
    // The guard stays the hunter's own while the seal lasts, and keeps it alive till the end.
    holding(PvPUILayer::Guard,
            [&] { (void)runUntil([&] { return isOver() || stateOf(sealed) != ActButton::State::Disabled; }); });
    ASSERT_FALSE(isOver()) << clock() << " " << (battle() ? int(GameManager::current()->getResult()) : -1) << " "
                           << own().getAvatar()->getAvatarGauge()->getHpPercent();
    EXPECT_EQ(stateOf(sealed), ActButton::State::Normal) << "the button comes back when the seal ends";
}

INSTANTIATE_TEST_SUITE_P(EachSeal, SealDuel,
                         testing::Values(Seal{.element = 3, .sealed = PvPUILayer::Attack},
                                         Seal{.element = 6, .sealed = PvPUILayer::Skill}),
                         [](const auto& seal) { return seal.param.sealed == PvPUILayer::Attack ? "Attack" : "Skill"; });

/// Against a second player whom the test plays through the room service alone: it loads at once and does nothing more.
class PartnerDuel : public ComputerDuel {
protected:
    PartnerDuel()
    {
        server().edit([this](server::api::World& world) { server::api::openSession(world, uint32_t(partnerId)); });
    }

    void startFight()
    {
        ASSERT_EQ(partner.createDuel("pvp-78"), 0);
        openMatching();
        ASSERT_TRUE(runUntil([] { return PvPMatchingRoomManager::getInstance()->positionCount() == 2; }));
        play("wait-node slot1/front/rank_suffix_within\nframes 30\ntap button_ready");
        partner.send(Photon::SendCode::PvPMatchingReadyUpdate, {nByte(Photon::PvPReadyType::Ready)});

        // The partner is ready as soon as the room says that both have loaded.
        ASSERT_TRUE(runUntil([] { return battle() != nullptr; }));
        partner.send(Photon::SendCode::QuestReady, {nByte(0)});
        ASSERT_TRUE(runUntil([this] {
            partner.step();
            return !partner.received(Photon::ReceiveCode::QuestReady).empty();
        }));
        partner.send(Photon::SendCode::QuestReady, {nByte(1)});
        ASSERT_TRUE(runUntil([this] {
            partner.step();
            if (startedClock.empty())
                startedClock = clock();
            return clock() == "01 : 29";
        }));
    }

    /// Until `done`, with the partner hearing the room meanwhile; for longer than one wait may take.
    [[nodiscard]] bool runLongUntil(const std::function<bool()>& done)
    {
        for (int wait = 0; wait < 8; ++wait) {
            if (runUntil([&] {
                    partner.step();
                    return done();
                }))
                return true;
        }
        return false;
    }

    const int partnerId = int(server().account("partner").hunterId);
    support::RoomGuest partner{server(), partnerId};
    std::string startedClock;
};

TEST_F(PartnerDuel, AnOpponentWhoLeavesMidFightSendsThePlayerBackToTheTop)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    EXPECT_EQ(GameManager::current()->getOpponentId(), partnerId);
    EXPECT_FALSE(GameManager::current()->getIsHost());

    play("frames 20\nshot pvp-duel-two-players.png");
    const auto figures = [] {
        std::vector<std::pair<bool, engine::Rect>> seen;
        for (const char* hunter : {"PvPEnemyAvatar/CustomSSPlayerImpl", "PvPPlayerAvatar/CustomSSPlayerImpl"})
            for (const engine::Node* figure : drive::findByPath(hunter))
                seen.emplace_back(figure->isVisibleInTree() && figure->getDisplayedOpacity() > 0,
                                  drive::windowRectOf(*figure));
        return seen;
    };
    const auto standing = figures();
    ASSERT_EQ(standing.size(), 2u);
    partner.client.disconnect();
    partner.step();
    play("patience 30\nwait-text 通信が切断されました。トップ画面に戻ります。\nshot pvp-duel-opponent-left.png");
    // The dialog stands over the window's middle, where the hunters are: they are hidden behind it, not gone.
    EXPECT_EQ(figures(), standing);
    play("tap SimpleDialogLayer/ButtonView\nwait-scene PvPTopScene");
}

TEST_F(PartnerDuel, AnOpponentsBlowHurtsTheOwnHunterByWhatTheRoomTellsBothPlayers)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    const auto ownHp = [] { return own().getAvatar()->getAvatarGauge()->getHpPercent(); };
    const float full = ownHp();
    // The partner swings and reports its hit until the room counts it at the step's frame; the own game judges the
    // hit that its hunter takes and reports it to the room.
    partner.send(Photon::SendCode::HunterAttackStart, {nByte(AvatarMotionState::Attack1)});
    ASSERT_TRUE(runLongUntil([this] {
        if (partner.received(Photon::ReceiveCode::PvPAttackSuccess).empty())
            partner.send(Photon::SendCode::HunterAttackSuccess, {nByte(AvatarMotionState::Attack1), nByte(100)});
        return !partner.received(Photon::ReceiveCode::PvPReceiveDamage).empty();
    }));
    const auto told = partner.received(Photon::ReceiveCode::PvPReceiveDamage).front();
    const auto damage = Photon::decode<Photon::Receive::PvPReceiveDamage>(RoomValues::in(told.payload));
    ASSERT_TRUE(damage.sender.hp && damage.sender.maxHp);
    EXPECT_LT(*damage.sender.hp, *damage.sender.maxHp);
    frames(2);
    EXPECT_LT(ownHp(), full);
    EXPECT_NEAR(ownHp(), 100.0f * float(*damage.sender.hp) / float(*damage.sender.maxHp), 0.01f)
        << "the own window shows the hp that the other's is told";
    play("shot pvp-duel-hit-by-the-partner.png");
}

TEST_F(PartnerDuel, NinetySecondsWithoutABlowAreADrawThatReachesTheResult)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    EXPECT_EQ(startedClock, "01 : 30") << "the clock stands at the full time until the room starts it";
    const float hp = opponentsHp();
    ASSERT_TRUE(runLongUntil([] { return clock() == "00 : 01"; }));
    play("frames 10\nshot pvp-duel-last-second.png");
    ASSERT_TRUE(runLongUntil(isOver));
    EXPECT_EQ(GameManager::current()->getResult(), BattleResult::Even);
    EXPECT_EQ(own().getStatus(), AvatarStatus::Draw);
    EXPECT_EQ(opponent().getStatus(), AvatarStatus::Draw);
    EXPECT_FLOAT_EQ(opponentsHp(), hp);
    EXPECT_FALSE(own().getAvatar()->isGhostShown());
    play("frames 100\nshot pvp-duel-draw.png");
    ASSERT_TRUE(runLongUntil([] { return GameManager::current() == nullptr; }));
    play("wait-scene PvPResultScene\nframes 60\nshot pvp-duel-draw-result.png");
}

TEST_F(ComputerDuel, GuardDrainsStaminaAndAnEarlyGuardIsAJustGuard)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    play("frames 30");
    const float rested = own().getStamina();
    float guarded = rested;
    holding(PvPUILayer::Guard, [&] {
        frames(30);
        guarded = own().getStamina();
        play("shot pvp-duel-guard-held.png");
    });
    EXPECT_LT(guarded, rested);

    // A guard raised just before the computer's blow lands is a just guard, shown by its word.
    // The own hunter stands on the right, and its words spring up above it.
    const auto justGuardShown = [] {
        return std::ranges::any_of(drive::findByPath("text_guard_just.png"), [](engine::Node* word) {
            return word->isVisible() && word->getPosition().x > engine::director().getWinSize().width / 2;
        });
    };
    bool shown = false;
    // A guard held a few frames at a time, each raised anew, so that some blow meets one that is just raised.
    for (int tries = 0; tries < 300 && !isOver() && !shown; ++tries) {
        holding(PvPUILayer::Guard, [&] {
            for (int frame = 0; frame < 6 && !shown; ++frame) {
                frames(1);
                shown = justGuardShown();
            }
        });
        frames(3);
    }

    EXPECT_TRUE(shown);
    play("shot pvp-duel-just-guard.png");
}

// Against a partner who does nothing, whose blows cannot break the charge before its top.
TEST_F(PartnerDuel, AHeldChargeClimbsEachLevelToItsMaximumAndFires)
{
    ASSERT_NO_FATAL_FAILURE(startFight());
    const int maximum = own().getMaxChargeLevel();
    ASSERT_GE(maximum, 1);
    std::vector<int> levels;
    bool fired = false;
    holding(PvPUILayer::Skill, [&] {
        fired = runUntil([&] {
            if (levels.empty() || levels.back() != own().getChargeLevel()) {
                levels.push_back(own().getChargeLevel());
                if (levels.back() == maximum)
                    play("shot pvp-duel-charge-full.png");
            }
            return levels.size() > 1 && !own().isCharging();
        });
    });
    EXPECT_TRUE(fired);
    std::vector<int> climb(size_t(maximum) + 1);
    std::iota(climb.begin(), climb.end(), 0);
    EXPECT_EQ(levels, climb) << "a level at a time, from none to the maximum";
}

} // namespace
} // namespace QVN::PvP
