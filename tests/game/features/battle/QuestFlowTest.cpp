/*
 * Plays whole quests through the game's own screens against a test server and checks which state,
 * scene and screen each step leads to. The tests enter a battle, drive it with scripted taps or by
 * calling BattleManager's listeners directly, and wait for a GameLogicState before they look at
 * anything. The battle, room, quest data and user defaults are singletons shared by game and test,
 * so a listener or a value must be replaced before the event that it is meant to catch. Leaving is
 * judged by the destination that the routes record, followed by a check that battle and room are
 * gone. For two-player cases a RoomGuest hosts the room and has to be stepped by hand.
 */
#include "game/base/Maybe.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/sound/SoundController.h"
#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/logic/BattleManager.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/logic/stage/BattleBaseGameView.h"
#include "game/features/chat/ChatLayers.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/ItemId.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/battle/BattleSprites.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/skeletal/SkeletonData.h"
#include "server/api/Accounts.h"
#include "server/api/Player.h"
#include "server/api/World.h"
#include "tests/support/game/Quest.h"
#include "tests/support/server/QuestPlayer.h"
#include "tests/support/server/RoomGuest.h"
#include "tools/drive/Sight.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using enum GameLogicState;

/// A quest whose first monster soon fells a lone hunter.
constexpr int Deadly = 215;
/// Its first wave fells a hunter who stands still.
constexpr int ThreeWaves = 5;
// Upper limit for waits that span actual fighting, such as clearing a wave or falling to a
// monster; the shorter transitions do without it.
constexpr int FightSeconds = 280;

class QuestFlow : public testing::Test, public support::Quest {
public:
    static PhotonManager& room() { return *PhotonManager::getInstance(); }

    // Finds the hunter by the player id that the room gave out and dereferences the row unchecked,
    // so call it only while a battle holds the player's hunter.
    static int ownHp()
    {
        return Model::BattleHunterModel::getInstance()->getByPlayerId(room().getThisPlayerPlayerId())->hp;
    }

    // Takes the first match; when nothing matches, at(0) throws, which fails the test instead of
    // yielding a meaningless point.
    static engine::Vec2 centreOf(const std::string& path)
    {
        return drive::windowRectOf(*drive::findByPath(path).at(0)).center();
    }

    // The id comes from the game's own hunter model, so the action edits the account that is
    // playing. The Player reference belongs to the edit and should not be kept beyond it.
    void onServer(const std::function<void(server::api::Player&)>& action)
    {
        const auto id = Model::HunterModel::getInstance()->GetHunterId();
        server().edit([&](server::api::World& world) { action(world.player(id)); });
    }

    // Reads the server's account, not a number on the screen, so a difference between two calls is
    // what was really paid. The count leaves the edit through the captured local, which relies on
    // the edit having run when onServer returns.
    int crystals()
    {
        int count = 0;
        onServer([&](auto& player) { count = int(player.itemCount(Model::ItemId::Crystal)); });
        return count;
    }

    // Saves a user setting, so the tests call it before entering the battle that is to be fought
    // automatically.
    void fightOnAuto() { Helper::QVNUserDefault::SaveData(Helper::QVNUserDefault::AutoBattle, true); }

    // Waits until a route has recorded its screen, then gives the battle 30 frames to be taken
    // down. Only then must the battle view be inactive and the room left, so a test that expects
    // the room to be still joined has to check that beforehand.
    void expectToArriveAt(const std::string& place)
    {
        waitUntil([&] { return !destination.empty(); }, "the next screen");
        EXPECT_EQ(destination, place);
        frames(30);
        EXPECT_FALSE(GameViewManager::getInstance()->isActive());
        EXPECT_FALSE(room().joined());
    }

    // Needs a running battle whose menu can be opened. It stops at QuestGameOver; the arrival at
    // the map is left to the caller.
    void retire()
    {
        play("tap MenuButton\ntap BattleMenuDialogView/button_resign\ntap RetireDialogView/button_resign");
        waitFor(QuestGameOver);
    }

    /// Returns the id of a second hunter.
    int logInHost()
    {
        constexpr int HostId = 1000;
        server().edit([](server::api::World& world) { openSession(world, HostId); });
        return HostId;
    }

    // Leaves the battle in QuestContinue with the continue dialog up. Waiting for the state alone
    // would not do: the callers read the dialog's crystal text or tap its buttons at once.
    void fallAlone()
    {
        enterBattle(Deadly, 0);
        waitFor(QuestContinue, FightSeconds);
        play("wait-text 個所持");
    }
};

// The order of the checks follows the phases: normal music in waves 1 and 2, the boss's entrance
// and music in wave 3, then the result.
TEST_F(QuestFlow, AutoBattleWinsThreeWavesAndLeadsToTheResult)
{
    fightOnAuto();
    enterBattle(ThreeWavesAndABoss);
    play("wait-text 野火の主");

    // Two rounds for three waves: waves 1 and 2 each end in QuestBattleNext, whereas the last one
    // ends in QuestClear and is followed separately below.
    for (int wave = 1; wave <= 2; ++wave) {
        waitFor(QuestBattle);
        EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Battle);
        waitFor(QuestBattleNext, FightSeconds);
    }
    // The entrance lies between two fights, so the name and the moving camera must be seen before
    // the wait for QuestBattle, when it is over.
    play("wait-node Sprite_Name");
    EXPECT_TRUE(battleStage().isCameraWorking());
    waitFor(QuestBattle);
    EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Boss);
    waitFor(QuestClear, FightSeconds);
    // A won quest keeps its room until the battle leaves, so this has to come before
    // expectToArriveAt, which demands the opposite.
    EXPECT_TRUE(room().joined());

    expectToArriveAt("result");
    const auto context = Model::QuestBattleContext::Get();
    EXPECT_TRUE(context->getJustBehindQuestClear());
    // The sum exceeds the largest single hit only if more than one damaging hit was counted.
    EXPECT_GT(context->getStatsParam().sumDamage, context->getStatsParam().maxDamage);
    EXPECT_EQ(context->getHunters().size(), 4u);

    // A second quest must start from here, which it could not if the first had left the battle or
    // room half open.
    enterBattle(OneWave);
    waitFor(QuestBattle);
}

// Covers the menu's contents, backing out of the dialog, and retiring for real, then plays the
// same quest again to compare the downloads.
TEST_F(QuestFlow, RetiringReturnsToTheMapAndTheNextQuestDownloadsNothing)
{
    enterBattle(OneWave);
    // Taken after the first entry, when the quest's archives have been fetched. The second entry
    // must leave the count exactly equal, so even one repeated .zip request fails the test.
    const auto downloads = server().requestCount(".zip");
    EXPECT_GE(downloads, 4);
    waitFor(QuestBattle);
    // Set before the menu is opened, so that the menu shows these values: the centre mission is
    // achieved and star_2 appears, the right one is not and star_3 stays away.
    Model::QuestBattleContext::Get()->setDetailParam({.missionRight = "三つ目の目標", .missionCenterAchieved = true});
    play("tap MenuButton\nwait-text 三つ目の目標\nexpect-node star_2\nexpect-no-node star_3");
    // Backing out must close the dialog and leave the fight running; retire() then goes through
    // the same dialogs to the end.
    play("tap BattleMenuDialogView/button_resign\ntap RetireDialogView/button_back\n"
         "expect-no-node RetireDialogView");
    EXPECT_EQ(state(), QuestBattle);
    retire();
    expectToArriveAt("map");

    fightOnAuto();
    enterBattle(OneWave);
    EXPECT_EQ(server().requestCount(".zip"), downloads);
    waitFor(QuestClear, FightSeconds);
    expectToArriveAt("result");
}

TEST_F(QuestFlow, TheResultScreensBackdropsAreDecodedBeforeTheBattleLeaves)
{
    // Asked for after the battle's last purge, they are there to be shown at once.
    std::vector<std::string> missing;
    // Looks at the texture cache at the very moment the result screen is asked for; a check after
    // the arrival could be misled by later loading or purging. Since this replaces the route, it
    // must record the destination itself, or expectToArriveAt would wait in vain.
    Routes::questResult = [&](const std::string&) {
        for (const char* layout : {View::NormalChatLayer::Layout, View::Common::BgCommonBasicLayer::Layout})
            for (const std::string& picture : engine::picturesOfLayout(layout))
                if (!picture.ends_with(".plist") && !engine::textures().find(picture))
                    missing.push_back(picture);
        destination = "result";
        return engine::Scene::create();
    };
    fightOnAuto();
    enterBattle(OneWave);
    waitFor(QuestClear, FightSeconds);
    expectToArriveAt("result");
    EXPECT_THAT(missing, testing::IsEmpty());
}

// Each phase gets a quest of its own. TwoWaves is needed because QuestBattleNext comes only when
// another wave follows.
TEST_F(QuestFlow, RetiringBetweenFightsEndsTheQuestToo)
{
    fightOnAuto();
    for (const GameLogicState phase :
         {QuestStart, QuestBattleInit, QuestBattleReady, QuestBattleEnd, QuestBattleNext}) {
        SCOPED_TRACE(toString(phase));
        enterBattle(TwoWaves);
        waitFor(phase, FightSeconds);
        // Goes straight to BattleManager, since retire() depends on tapping the menu and these
        // phases lie outside the fight.
        BattleManager::getInstance()->sendQuestLoseEvent(Photon::LoseAnswer::GiveUp);
        expectToArriveAt("map");
    }
}

// Turns the ordinary monster of a one-wave quest into a boss before the battle begins, so the
// warning has to come without any earlier wave.
TEST_F(QuestFlow, ABossInTheFirstWaveOpensWithItsWarning)
{
    // Unlike enterBattle in the other tests, this leaves time to change the enemies before the
    // battle reads them.
    startQuest(OneWave);
    auto* waves = QuestDataManager::getInstance();
    // A copy, not a reference: the entry it comes from is removed two lines further on, before the
    // changed one is put back under wave 1.
    EnemyDtoData boss = waves->getEnemiesDtoData(1);
    boss.enemyKind = EnemyType::Boss;
    waves->removeAllEnemiesDtoData();
    waves->setEnemiesDtoData(1, boss);

    play("wait-node Sprite_Name");
    waitFor(QuestBattle);
    EXPECT_EQ(SoundController::GetPlayingBGM(), BGMList::Boss);
    // The HUD has to be back once the warning is over; a centre at or below 0 would mean a button
    // left beneath the window's lower edge.
    EXPECT_GT(centreOf("AttackButton").y, 0);
}

TEST_F(QuestFlow, ButtonsTakeOneFingerAtATimeAndNoneWhileTheChatIsOpen)
{
    using engine::TouchPhase;
    enterBattle(ThreeWavesAndABoss, 0);
    waitFor(QuestBattle);
    int attacks = 0;
    BattleManager::getInstance()->hunterAttackStartListener = [&](auto&&) { ++attacks; };
    // Clears the count, presses and allows 15 frames, so the answer covers only swings begun in
    // that window and not those of an earlier press.
    const auto attackLands = [&] {
        attacks = 0;
        press("AttackButton");
        frames(15);
        return attacks > 0;
    };

    play("tap ButtonChat\nframes 15");
    EXPECT_FALSE(attackLands());
    battleStage().closeVoicePhrasePalette();
    frames(15);

    constexpr int OtherFinger = 1;
    const engine::Vec2 sky(320, 900);
    // A second finger rests on an empty part of the screen. As long as it is down the attack
    // button must refuse the first finger, and accept it again after the release.
    engine::events().dispatchTouch(TouchPhase::Began, OtherFinger, sky);
    EXPECT_FALSE(attackLands());
    engine::events().dispatchTouch(TouchPhase::Ended, OtherFinger, sky);
    EXPECT_TRUE(attackLands());
    frames(30);

    // The auto battle's presses are refused while the guard is held.
    play("tap Button_Auto");
    // Switching to auto may have started a swing already, so the count is cleared right before the
    // guard is pressed.
    attacks = 0;
    press("DefenseButton", 20);
    EXPECT_EQ(attacks, 0);
    frames(45);
    EXPECT_GT(attacks, 0);
}

// The test plays the host and holds back its two reports in turn, to show that the joiner waits at
// each of them.
TEST_F(QuestFlow, AJoinerWaitsForTheHostToLoadAndRevivesAsItself)
{
    support::RoomGuest host(server(), logInHost());
    const auto report = [&](int kind) {
        host.send(Photon::SendCode::QuestReady, {nByte(kind)});
        host.step();
    };
    joinQuest(host, Deadly);
    waitUntil([] { return GameViewManager::getInstance()->isActive(); }, "the battle to be built");
    // Built but not shown: after 60 frames the joiner must still be on the loading screen, because
    // the host has not yet reported Loaded.
    play("frames 60\nexpect-scene LoadingScene");
    report(Photon::ReadyKind::Loaded);
    play("wait-scene QuestBattleScene");
    waitFor(QuestBattleReady);
    // Likewise 90 frames in QuestBattleReady prove that the fight does not open before the host's
    // WaveReady.
    frames(90);
    EXPECT_EQ(state(), QuestBattleReady);
    report(Photon::ReadyKind::WaveReady);

    waitFor(QuestContinue, FightSeconds);
    int revivedId = 0;
    auto& listener = BattleManager::getInstance()->questContinueListener;
    // The capture copies the old listener before the assignment replaces it, so the call inside
    // reaches the battle's own handler and not this lambda again. Without that call the hunter
    // would never be revived.
    listener = [&revivedId, controller = listener](const Photon::ReceiveQuestContinueData& data) {
        revivedId = data.hunters.at(OwnPosition).hunterId;
        controller(data);
    };
    play("tap button_retry");
    waitFor(QuestBattle);
    EXPECT_EQ(revivedId, int(Model::HunterModel::getInstance()->GetHunterId()));
}

// Runs from the player's fall, through the partner's lone win, to the revival in wave 2, which
// must cost the player nothing.
TEST_F(QuestFlow, AGhostWhosePartnerWinsTheWaveFightsTheNextOne)
{
    using Photon::SendCode;
    support::RoomGuest host(server(), logInHost());
    // Sends the same message on each poll until the game reaches the wanted state, so the caller
    // need not know from which moment the room heeds it.
    const auto hostUntil = [&](GameLogicState wanted, SendCode code,
                               const std::vector<support::RoomGuest::Object>& values) {
        const auto repeat = [&] {
            host.send(code, values);
            host.step();
            return state() == wanted;
        };
        waitUntil(repeat, toString(wanted));
    };
    const int crystalsBefore = crystals();
    joinQuest(host, ThreeWaves);
    host.send(SendCode::QuestReady, {nByte(Photon::ReadyKind::Loaded)});
    hostUntil(QuestBattle, SendCode::QuestReady, {nByte(Photon::ReadyKind::WaveReady)});

    // The partner wears the monster down at its weapon's pace, paying to go on if it falls, and spares its last
    // strength while the player stands still and falls; then it wins the wave alone.
    uint32_t weaponType = 0;
    // Gives the partner the means to continue and reads its weapon type from the server, so that
    // the simulated player fights with the weapon that hunter really carries.
    server().edit([&](server::api::World& world) {
        server::api::Player& partnerHunter = world.player(uint32_t(host.hunterId));
        partnerHunter.gainItem(Model::ItemId::Crystal, 1000);
        weaponType = uint32_t(partnerHunter.hunter.hunter_equips.weapon.weapon_type);
    });
    support::QuestPlayer partner(host, weaponType);
    // The test reports readiness itself through hostUntil, so the partner must not do so on its
    // own.
    partner.readies = false;
    // Every poll advances the partner by a thirtieth of a second and then steps the host, without
    // which its messages would not be exchanged.
    const auto fightsUntil = [&](GameLogicState wanted) {
        const auto fights = [&] {
            partner.tick(1.0f / 30);
            host.step();
            return state() == wanted;
        };
        waitUntil(fights, toString(wanted), FightSeconds);
    };
    // Walks the events from the newest back, and the first that carries the monster's state
    // decides. The monster lies under key 1 in a status update and under key 4 in a successful
    // attack. With 30 of 400 hp left the share is 0.075; with no such event yet it is 1, a full
    // monster. The maximum with 1 prevents a division by zero.
    const auto monsterShare = [&] {
        using Photon::ReceiveCode;
        for (auto event = host.events.rbegin(); event != host.events.rend(); ++event) {
            const int key = event->code == ReceiveCode::MonsterStatusUpdate   ? 1
                            : event->code == ReceiveCode::HunterAttackSuccess ? 4
                                                                              : -1;
            if (key < 0)
                continue;
            const auto& monster = event->payload[key].as<support::RoomGuest::Hashtable>();
            return float(monster[Photon::MonsterKey::Hp].as<int>()) /
                   float(std::max(monster[Photon::MonsterKey::MaxHp].as<int>(), 1));
        }
        return 1.0f;
    };
    // Decides anew before each tick: at a share of 0.1 or less the partner stops attacking, so the
    // wave cannot end before the player has fallen.
    const auto waitsToFinish = [&] {
        partner.attacks = monsterShare() > 0.1f;
        partner.tick(1.0f / 30);
        host.step();
        return state() == QuestContinue;
    };
    waitUntil(waitsToFinish, toString(QuestContinue), FightSeconds);
    // The player must be seen as a ghost before the partner may strike again, or the wave could be
    // won before there is one.
    play("wait-node Avatar0/Ghost");
    partner.attacks = true;
    // A ghost's battle goes on to the next wave at once.
    fightsUntil(QuestBattleNext);
    EXPECT_FALSE(battleStage().isVisibleContinueDialog());
    hostUntil(QuestBattle, SendCode::QuestReady, {nByte(Photon::ReadyKind::WaveReady)});
    EXPECT_EQ(QuestDataManager::getInstance()->getCurrentWave(), 2);
    // The balance from before the quest shows that the revival between waves was free.
    EXPECT_EQ(crystals(), crystalsBefore);
    play("expect-no-node Avatar0/Ghost");
    int ownHits = 0;
    // The partner hits the monster too, so only hits from the player's own position count. Set
    // before the press, so that the first hit is not missed.
    BattleManager::getInstance()->hunterAttackSuccessListener = [&](const auto& hit) {
        ownHits += hit.positionNo == OwnPosition;
    };
    press("AttackButton");
    waitUntil([&] { return ownHits > 0; }, "a hit by the rescued hunter", 3);
}

// The room plays on for a player who leaves; the one who stays reads it over that hunter, whose plate now says so.
TEST_F(QuestFlow, APartnerWhoLeavesIsToldOfAndItsHunterFightsOnAsTheComputers)
{
    using Photon::SendCode;
    support::RoomGuest host(server(), logInHost());
    joinQuest(host, ThreeWaves);
    host.send(SendCode::QuestReady, {nByte(Photon::ReadyKind::Loaded)});
    // Repeats WaveReady until the fight opens, as a single report might come before the room is
    // waiting for it.
    waitUntil(
        [&] {
            host.send(SendCode::QuestReady, {nByte(Photon::ReadyKind::WaveReady)});
            host.step();
            return state() == QuestBattle;
        },
        "the fight");

    // Tells the marks by their picture, not by name: a Sprite_Player node counts when its texture
    // rectangle equals that of one of the four computer gauges. The cast relies on every node of
    // that name being a sprite.
    const auto computerMarks = [] {
        std::vector<engine::Rect> frames;
        for (const char* color : {"red", "blue", "yellow", "green"})
            frames.push_back(engine::Ref(BattleSprites::create("avatar_gauge_cpu_" + std::string(color) + ".png"))
                                 ->getTextureRect());
        return std::ranges::count_if(drive::findByPath("Sprite_Player"), [&](engine::Node* mark) {
            return std::ranges::find(frames, static_cast<engine::Sprite*>(mark)->getTextureRect()) != frames.end();
        });
    };
    // The baseline: neither message nor computer mark may be there while the partner is still in
    // the room, or the later checks would prove nothing.
    play("frames 30\nexpect-no-text 退出しました。");
    EXPECT_EQ(computerMarks(), 0);

    int partnerMoves = 0;
    BattleManager::getInstance()->hunterAttackStartListener = [&](const Photon::ReceiveMotionData& motion) {
        partnerMoves += motion.positionNo != OwnPosition;
    };
    host.client.opLeaveRoom();
    host.step();
    play("wait-text 退出しました。\nshot partner-left.png");
    EXPECT_EQ(computerMarks(), 1);
    waitUntil([&] { return partnerMoves > 0; }, "the computer's move on the partner's hunter", 20);
    EXPECT_EQ(state(), QuestBattle);
    // Once, however often the room sends the party again.
    room().sendFetchHunterData();
    play("wait-no-text 退出しました。\nframes 60\nexpect-no-text 退出しました。");
}

// Takes both ways out of the dialog: cancelling leads to the map, while OK tries the download
// again and reaches the battle.
TEST_F(QuestFlow, AFailedDownloadCanBeRetriedOrLeft)
{
    play("server fail bgs/ 500");
    startQuest(OneWave);
    // The 90 frames show that the loading screen stays put while the dialog is unanswered.
    play("wait-text ダウンロードに失敗\nframes 90\nexpect-scene LoadingScene\ntap SimpleDialogLayer/BtnCancel");
    expectToArriveAt("map");

    play("server fail bgs/ 500");
    startQuest(OneWave);
    play("wait-text ダウンロードに失敗\ntap SimpleDialogLayer/BtnOk\nwait-scene QuestBattleScene");
    waitFor(QuestBattle);
}

// The first round drops the connection while the quest is loading, the second in mid-fight; dialog
// and destination must be the same.
TEST_F(QuestFlow, LosingTheRoomReturnsToTheMap)
{
    for (const bool whileLoading : {true, false}) {
        startQuest(OneWave);
        if (!whileLoading) {
            play("wait-scene QuestBattleScene");
            waitFor(QuestBattle);
        }
        room().disconnect();
        play("wait-text 接続がタイムアウトしました。\ntap SimpleDialogLayer/BtnOk");
        expectToArriveAt("map");
    }
}

TEST_F(QuestFlow, ARoomThatFallsSilentIsLostWithinSeconds)
{
    enterBattle(OneWave);
    waitFor(QuestBattle);
    // Stopped, the service neither answers nor says goodbye. The game's clock is stepped, the wall's hardly moves.
    play("server down\npatience 15\nwait-text 接続がタイムアウトしました。\nserver up\ntap SimpleDialogLayer/BtnOk");
    expectToArriveAt("map");
}

// Falls twice: the first time the player pays and fights on, the second time nobody taps and the
// countdown ends the quest.
TEST_F(QuestFlow, ContinuingRevivesForCrystalsUntilTheCountdownRunsOut)
{
    const int before = crystals();
    fallAlone();
    EXPECT_EQ(ownHp(), 0);
    play("expect-text " + std::to_string(before) + "個所持\ntap button_retry");
    waitFor(QuestBattle);
    EXPECT_GT(ownHp(), 0);
    EXPECT_FALSE(battleStage().isVisibleContinueDialog());
    // The price is read from the item table, so the check follows the game data. Were it 5, a
    // balance of 50 would have to become 45.
    EXPECT_EQ(crystals(), before - int(Model::ItemsModel::getInstance()->GetItem(Model::ItemId::Continue)->price));

    waitFor(QuestContinue, FightSeconds);
    play("expect-text " + std::to_string(crystals()) + "個所持");
    waitFor(QuestGameOver);
    expectToArriveAt("map");
}

TEST_F(QuestFlow, WhileTheOwnHunterIsDownOnlyItsOwnEventsMoveTheBattle)
{
    fallAlone();
    auto& battle = *BattleManager::getInstance();
    // The listeners are called directly, as the room would call them. Nothing sent for position 1
    // may end the quest or close the dialog, and the player's own countdown at 5 seconds must not
    // either.
    battle.questEndListener({.positionNo = 1, .endState = Photon::EndState::Failed});
    battle.questContinueListener({.positionNo = 1});
    battle.continueTimeUpdateListener({.positionNo = 1, .seconds = 5});
    battle.continueTimeUpdateListener({.positionNo = OwnPosition, .seconds = 5});
    frames(10);
    EXPECT_EQ(state(), QuestContinue);
    EXPECT_TRUE(battleStage().isVisibleContinueDialog());

    // A phase that the room does not know keeps whatever the last known one said.
    auto& burstShown = GameStateObserver::getInstance()->isBurst;
    // Set by hand so that a handler which took the unknown phase for an end would be caught
    // clearing it; put back before the battle goes on.
    burstShown = true;
    battle.burstListener({.phase = Photon::BurstPhase::End + 1});
    EXPECT_TRUE(burstShown);
    burstShown = false;

    play("tap button_retry");
    waitFor(QuestBattle);
}

TEST_F(QuestFlow, ABattleLeftInMidBurstLeavesNothingToTheNext)
{
    enterBattle(ThreeWavesAndABoss);
    waitFor(QuestBattle);
    // Opens the burst by its event instead of filling a gauge, so that the connection can be cut
    // while the burst is running.
    BattleManager::getInstance()->burstListener({.phase = Photon::BurstPhase::Start, .joined = {OwnPosition}});
    waitFor(QuestBattleBurst);
    room().disconnect();
    play("wait-text 接続がタイムアウトしました。\ntap SimpleDialogLayer/BtnOk");
    expectToArriveAt("map");

    fallAlone();
    play("wait-node Avatar0/Ghost\ntap button_retry");
    // Waits for any state other than QuestContinue, so that a revival into a leftover burst shows
    // up in the next check as a wrong state and not as a timeout.
    waitUntil([] { return state() != QuestContinue; }, "the revival");
    EXPECT_EQ(state(), QuestBattle);
    play("expect-no-node Avatar0/Ghost");
}

TEST_F(QuestFlow, GuardRatesCountJustGuardsAsGuardsAndSurviveNoChecks)
{
    enterBattle(OneWave);
    const auto ratesFor = [](int checks, int guards, int justGuards) {
        BattleManager::getInstance()->questEndListener({.positionNo = 1,
                                                        .endState = Photon::EndState::Failed,
                                                        .guardCheckCount = checks,
                                                        .guardCount = guards,
                                                        .justGuardCount = justGuards});
        const auto& stats = Model::QuestBattleContext::Get()->getStatsParam();
        return std::pair(stats.guardSuccessRate, stats.justGuardSuccessRate);
    };
    // Just guards count as guards too: (4 + 2) of 8 checks make 75 percent, and the 2 just guards
    // alone 25. Without any checks both rates must be 0 and not the result of dividing by zero.
    EXPECT_EQ(ratesFor(8, 4, 2), std::pair(75.f, 25.f));
    EXPECT_EQ(ratesFor(0, 0, 0), std::pair(0.f, 0.f));
}

TEST_F(QuestFlow, ARepeatedEndOfLoadingDoesNotRestartTheBattle)
{
    enterBattle(ThreeWavesAndABoss);
    waitFor(QuestBattle);
    // Calls the callback a second time by hand, when the fight is already on; the battle must
    // neither go back to an earlier phase nor leave the room.
    Maybe::call(room().questLoadCompleteCallback, OwnPosition);
    frames(5);
    EXPECT_EQ(state(), QuestBattle);
    EXPECT_TRUE(room().joined());
}

TEST_F(QuestFlow, TheLastPicturesAreTheMonstersPagesThatTheBattleShows)
{
    enterBattle(ThreeWavesAndABoss);
    // Holds bare addresses for comparison only. The monsters' pages must be the very same texture
    // objects, so a second copy of a picture would not pass.
    std::vector<engine::Texture*> loaded;
    for (const auto& texture : loadLastBattlePictures())
        loaded.push_back(texture.get());
    const auto& waves = QuestDataManager::getInstance()->getEnemiesDtoMapData();
    // With no waves the loop below would check nothing and still pass.
    ASSERT_FALSE(waves.empty());
    for (const auto& [wave, enemy] : waves) {
        const auto atlas = skeletal::Atlas::load(enemy.spinePath + ".atlas");
        ASSERT_TRUE(atlas);
        for (const auto& page : atlas->pages)
            EXPECT_THAT(loaded, testing::Contains(page.get())) << enemy.spinePath;
    }
}

TEST_F(QuestFlow, WithoutCrystalsAFallEndsTheQuest)
{
    // The balance is read while the capture is being made, before this edit begins, so the two
    // edits follow one another. Paying all of it leaves nothing for a continue.
    onServer([count = crystals()](auto& player) { player.payItem(Model::ItemId::Crystal, count); });
    playAs("veteran");
    fallAlone();
    play("tap button_retry\nwait-text クリスタルが足りない\ntap button_ok");
    waitFor(QuestGameOver);
    expectToArriveAt("map");
}

} // namespace
