/*
 * Plays whole quests in a room of the local server, answering its events as the battle's screens
 * would and failing when they come in an order that does not fit. begin() picks helpers, opens the
 * room and goes through the start and loading steps until `fighting` is set; fight() or the test
 * itself then makes the player's moves. Callbacks run while frames are stepped and keep
 * `fighting`, `bursting`, `wave`, `monsterHp` and `end` up to date for the checks. Monster hits
 * are queued by the attack callback and reported in the frame when they land.
 */
#include "game/model/api/QuestRequests.h"
#include "game/realtime/BattleModels.h"
#include "game/records/BuffDebuff.h"
#include "tests/game/realtime/Online.h"
#include "tests/support/server/QuestPlayer.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN;
using namespace QVN::Photon;
using Model::Entity::BattleHunterEntity;

constexpr int kThreeWaves = 5;
constexpr int kFarTooHard = 215;
constexpr size_t kHelpers = 3;

/// Plays the battle's side of the conversation, and fails on any order of events that would hang its screens.
class Quest : public testing::Test, public support::Online {
protected:
    // Listens before begin(), since the first events arrive while it still waits. The hook runs at
    // the start of each step, ahead of the game and the rooms.
    Quest()
    {
        listenToCourse();
        listenToFight();
        listenToBursts();
        beforeEachFrame = [this] { reportDueHits(); };
    }

    /// With the weakest of the helpers that the server offers.
    void begin(int questId, size_t helperCount, bool withPotions = false)
    {
        auto [result, offer] = call(Model::API::QuestHelperAllGetRequest(questId, 1));
        ASSERT_TRUE(result.succeeded());
        std::ranges::sort(offer.helpers, {}, [](const auto& helper) { return helper.hunter.total_power; });
        std::vector<int> helpers;
        // Takes no more than the server offers: with 2 offered and 3 wanted the loop ends at 2,
        // and the size check below fails rather than the index.
        for (size_t index = 0; index < std::min(helperCount, offer.helpers.size()); ++index)
            helpers.push_back(int(offer.helpers[index].hunter.id));
        ASSERT_EQ(helpers.size(), helperCount);
        ASSERT_TRUE(createRoom(questId));
        facade.sendSupportNpcs(helpers);
        if (withPotions)
            facade.sendBringInItem(1, 1, true);
        // From here the order is a handshake: the room confirms the start, the server is told over
        // the API, then the load is reported; the callback answers that with sendQuestReady(), and
        // the room's ready event sets `fighting`. Helpers and potions go in before it.
        facade.sendQuestStart();
        ASSERT_TRUE(stepUntil([&] { return started; }));
        ASSERT_TRUE(std::get<0>(call(Model::API::QuestGameStartRequest(facade.getCurrentlyJoinedRoomId()))));
        facade.sendQuestLoadComplete();
        ASSERT_TRUE(stepUntil([&] { return fighting; }));
    }

    /// A middling player: a first step every second and a half, which any weapon's pace allows, hitting a second
    /// after it began; a burst whenever the gauge is full.
    void fight()
    {
        // 400 turns of 1.5 seconds make 600, twice the 300 after which the room ends a quest, so
        // the loop runs out only if no end came.
        for (int turn = 0; turn < 400 && !end; ++turn) {
            if (own().special >= kFullBurstGauge)
                facade.sendBurstRequest(BurstRequest::Join);
            facade.sendHunterAttackStart(1);
            stepFor(1);
            facade.sendHunterAttackSuccess(1, 100);
            if (own().hp < own().maxHp / 2)
                facade.sendUsingPotion(1);
            stepFor(0.5f);
        }
        ASSERT_TRUE(end);
    }

    // Sends the id of the current room, so it must be called before leaving. The tests expect true
    // after a win and false after giving up.
    bool serverAcceptsResult()
    {
        return std::get<0>(
            call(Model::API::QuestResultRequest("", facade.getCurrentlyJoinedRoomId(), std::to_string(hunterId()))));
    }

    const BattleHunterEntity& own() const
    {
        return *Model::BattleHunterModel::getInstance()->getByPlayerId(facade.getThisPlayerPlayerId());
    }

    int guardResult = GuardResult::Guarded;
    /// Whether the monster's hits are reported at all: a guard raised, or a hit taken, breaks a charge.
    bool answers = true;
    bool started = false;
    bool fighting = false;
    bool bursting = false;
    int wave = 1;
    int monsterHp = 0;
    uint32_t monsterId = 0;
    int offers = 0;
    std::set<int> actions;
    std::set<std::string> seen;
    // Empty while the quest runs. fight() stops on it, so it must be reset before another quest.
    std::optional<ReceiveQuestEndData> end;

private:
    void listenToCourse()
    {
        facade.questStartCallback = [this](const auto&) { started = true; };
        facade.questLoadCompleteCallback = [this](int) { facade.sendQuestReady(); };
        facade.questReadyCallback = [this](int) { EXPECT_FALSE(std::exchange(fighting, true)); };
        // A win clears `fighting`, so the ready event of the next wave finds it false. `wave`
        // starts at 1, and the first call must therefore name wave 2.
        facade.nextQuestCallback = [this](int next) {
            expectWaveWon();
            EXPECT_EQ(next, ++wave);
            facade.sendQuestReady();
        };
        facade.questEndCallback = [this](const ReceiveQuestEndData& data) {
            if (data.endState == EndState::Cleared)
                expectWaveWon();
            EXPECT_EQ(data.positionNo, 0);
            // exchange() gives the former value, which must be empty: a second end event fails
            // here.
            EXPECT_FALSE(std::exchange(end, data));
        };
        facade.continueTimeUpdateCallback = [this](const auto& offer) {
            EXPECT_TRUE(fighting && !bursting && offer.positionNo == 0 && own().hp == 0);
            ++offers;
        };
        facade.questContinueCallback = [this](const auto&) { EXPECT_TRUE(fighting); };
    }

    void listenToFight()
    {
        Model::BattleMonsterModel::getInstance()->addListener([this](const auto& monster) {
            EXPECT_TRUE(fighting);
            EXPECT_LE(monster.rage + monster.stun + monster.cooldown, 1);
            monsterHp = monster.hp;
            monsterId = uint32_t(monster.monsterId);
            note(monster.rage, "rage");
            note(monster.stun, "stun");
        });
        facade.enemyAttackStartCallback = [this](const ReceiveEnemyMotionData& attack) {
            EXPECT_FALSE(bursting);
            // Noted before the target check, so actions aimed at helpers count too. Position 0 is
            // the player; an attack without it needs no answer.
            actions.insert(attack.actionId);
            if (!answers || !std::ranges::count(attack.targets, 0))
                return;
            // Every hit of the action is reported as it lands, which is when the room counts it.
            for (const support::ActionHit& hit : support::hitsOf(monsterId, attack.actionId))
                dueHits.push_back({hit.due, attack.actionId, hit.index});
        };
        facade.hunterAttackSuccessCallback = [this](const auto& hit) {
            EXPECT_FALSE(bursting);
            note(facade.isCPU(hit.positionNo), "helper attacks");
        };
        facade.hunterSkillResultCallback = [this](const auto& skill) { note(skill.positionNo > 0, "helper's skill"); };
        facade.hunterDamageCallback = [this](const ReceiveHunterDamageData& hit) {
            const auto* hunter = Model::BattleHunterModel::getInstance()->getByPlayerId(*hit.hunterDiff.playerId);
            note(hit.positionNo > 0 && hit.guardResult != GuardResult::Hit, "helper guards");
            note(hit.positionNo > 0 && hunter->hp == 0, "helper falls");
        };
    }

    void listenToBursts()
    {
        facade.burstCallback = [this](const ReceiveBurstData& burst) {
            // Start must find no burst and the other phases must find one. Start sets the flag,
            // Attack keeps it and End clears it.
            EXPECT_EQ(bursting, burst.phase != BurstPhase::Start);
            bursting = burst.phase != BurstPhase::End;
            if (burst.phase != BurstPhase::Attack)
                return;
            note(burst.joined.size() > 1, "helper joins a burst");
            // More than one participant brings one extra entry: 3 joined give 4 bursts, 1 alone
            // gives 1.
            EXPECT_EQ(burst.bursts.size(), burst.joined.size() + (burst.joined.size() > 1));
            EXPECT_EQ(own().special, 0);
            facade.sendBurstRequest(BurstRequest::Finish);
        };
    }

    struct DueHit {
        float in = 0;
        int actionId = 0;
        int index = 0;
    };

    /// A guard counts only while the room sees it up: it is raised for the hit, and lowered once it is reported.
    void reportDueHits()
    {
        // Counts down first, so a hit due in half a second goes out about 15 frames after it was
        // queued.
        for (DueHit& hit : dueHits)
            hit.in -= kFrame;
        // erase_if() asks once for each hit, so sending from the predicate reports each of them
        // once, and returning true takes it off the list.
        std::erase_if(dueHits, [this](const DueHit& hit) {
            if (hit.in > 0)
                return false;
            if (guardResult != GuardResult::Hit)
                facade.sendHunterDefenceAnime(GuardMotion::Up);
            facade.sendHunterDefenceCheck(hit.actionId, guardResult, 100, hit.index);
            if (guardResult != GuardResult::Hit)
                facade.sendHunterDefenceAnime(GuardMotion::Down);
            return true;
        });
    }

    std::vector<DueHit> dueHits;

    void expectWaveWon()
    {
        // Closes the wave as well as checking it: were `fighting` left set, the next ready event
        // would fail.
        EXPECT_TRUE(std::exchange(fighting, false));
        EXPECT_FALSE(bursting);
        EXPECT_EQ(monsterHp, 0);
        EXPECT_GT(own().hp, 0);
    }

    void note(bool happened, const char* what)
    {
        if (happened)
            seen.insert(what);
    }
};

TEST_F(Quest, ThreeWavesRunToAWin)
{
    playAs("veteran");
    begin(kThreeWaves, kHelpers, true);
    fight();
    EXPECT_EQ(end->endState, EndState::Cleared);
    EXPECT_EQ(wave, 3);
    EXPECT_GE(actions.size(), 3u);
    EXPECT_THAT(seen, testing::IsSupersetOf({"helper attacks", "helper guards", "helper's skill",
                                             "helper joins a burst", "rage", "stun"}));
    EXPECT_GT(end->burstCount, 0);
    EXPECT_EQ(end->guardCount, end->guardCheckCount);
    EXPECT_GT(end->totalDamage, end->maxDamage);
    EXPECT_TRUE(facade.joined());
    EXPECT_TRUE(serverAcceptsResult());
}

TEST_F(Quest, ANewHunterWinsAnEarlyQuestUnguardedAndBetterEquipmentKillsFaster)
{
    guardResult = GuardResult::Hit;
    const auto secondsToWin = [&] {
        // Leftovers of the first quest would break the second: with `started` still true begin()
        // would not wait for the room, and with `end` still set fight() would stop before its
        // first turn.
        started = false;
        wave = 1;
        end.reset();
        begin(1, kHelpers);
        fight();
        EXPECT_EQ(end.value().endState, EndState::Cleared);
        return end->seconds;
    };
    playAsNewHunter();
    const int starter = secondsToWin();
    EXPECT_THAT(starter, testing::AllOf(testing::Gt(20), testing::Lt(120)));
    EXPECT_EQ(offers, 0);
    playAs("veteran");
    // A starter time of 60 seconds, for example, asks for less than 51.
    EXPECT_LT(secondsToWin(), starter * 0.85);
}

TEST_F(Quest, AFallenHunterContinuesOnceAndThenGivesUp)
{
    playAs("veteran");
    guardResult = GuardResult::Hit;
    begin(kFarTooHard, kHelpers);
    ASSERT_TRUE(stepUntil([&] { return offers == 1; }, 200));
    facade.sendQuestLoseEvent(LoseAnswer::Continue);
    ASSERT_TRUE(stepUntil([&] { return own().hp == own().maxHp; }));
    ASSERT_TRUE(stepUntil([&] { return offers == 2; }, 200));
    facade.sendQuestLoseEvent(LoseAnswer::GiveUp);
    ASSERT_TRUE(stepUntil([&] { return end.has_value(); }));
    EXPECT_EQ(end->endState, EndState::Failed);
    EXPECT_EQ(end->continueCount, 1);
    EXPECT_TRUE(seen.contains("helper falls"));
    EXPECT_FALSE(serverAcceptsResult());
}

TEST_F(Quest, TheRoomEndsTheQuestWhenTimeRunsOut)
{
    playAs("veteran");
    guardResult = GuardResult::JustGuarded;
    int clock = 0;
    // Each second is announced once and in order, so the count ends at exactly 300. The wait
    // allows 5 seconds more.
    facade.elapsedTimeCallback = [&](const auto& time) { EXPECT_EQ(time.seconds, ++clock); };
    begin(kThreeWaves, 0);
    ASSERT_TRUE(stepUntil([&] { return end.has_value(); }, 305));
    EXPECT_EQ(end->endState, EndState::Failed);
    EXPECT_EQ(clock, 300);
    EXPECT_EQ(own().hp, own().maxHp);
}

TEST_F(Quest, AFullChargeIsReleasedForTheOthersAndItsBuffExpires)
{
    playAs("veteran");
    std::vector<int> motions;
    std::optional<int> expiry;
    facade.hunterSkillAnimationCallback = [&](const auto& motion) { motions.push_back(motion.type); };
    facade.hunterStatusUpdateCallback = [&](const ReceiveHunterData& update) {
        if (update.hunterDiff.buffDebuff.contains(BuffDebuff::AttackUp))
            expiry = update.hunterDiff.buffDebuff.at(BuffDebuff::AttackUp);
    };
    answers = false;
    begin(kThreeWaves, 0);
    facade.sendHunterSkillAnimation(HunterSkillAnimationType::ChargeStart);
    // The art's hit comes when the charge is full and its motion has played to its frame; a game that never lets go
    // reports it then, and the room counts it no sooner.
    ASSERT_TRUE(stepUntil(
        [&] {
            // Sent once per frame, as stepUntil() tests its condition before each step. The room
            // ignores it until the charge is full, and the single 3 in `motions` shows that the
            // repeats released nothing twice.
            facade.sendHunterSkillStart(3);
            return std::ranges::count(motions, 3) > 0;
        },
        10));
    // The buff is still on 14 seconds after the release and gone after 16. It stays in the map
    // with the value 0, so at() does not throw, and the room tells of the change in an update.
    stepFor(14);
    EXPECT_THAT(motions, testing::ElementsAre(1, 3));
    EXPECT_EQ(own().buffDebuff.at(BuffDebuff::AttackUp), 1);
    stepFor(2);
    EXPECT_EQ(expiry, 0);
    EXPECT_EQ(own().buffDebuff.at(BuffDebuff::AttackUp), 0);
}

} // namespace
