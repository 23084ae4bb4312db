/*
 * Drives PlayerEquipModel as a newly made hunter against the test server. The first two tests edit
 * the model's local set, push it with sync and compare the outcome with the hunter's stored equips
 * or the count of update requests. The last one makes the stored hunter stale and checks when, and
 * in what order, initialisation callbacks run.
 */
#include "game/model/equipment/PlayerEquipModel.h"

#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/ErrorCodeDto.h"
#include "server/api/World.h"
#include "tests/support/game/Client.h"

namespace {

using namespace QVN::Model;
using namespace testing;
using Dto::EquipType;

class PlayerEquip : public Test, public support::Client {
protected:
    PlayerEquip()
    {
        playAsNewHunter();
        settle();
    }

    static const Dto::EquipsListDto& worn() { return HunterModel::getInstance()->GetHunter().hunter_equips; }
    size_t updatesSent() { return server().requestCount("/equips/update"); }

    // Turns the two callbacks into one word and runs the client until either has come. An error
    // object means the request failed; null means it was answered but the stored set still isn't
    // the local one.
    std::string sync()
    {
        std::string outcome;
        model->sync([&](const Dto::EquipsListDto&) { outcome = "synced"; },
                    [&](const Dto::ErrorCodeDto* error) { outcome = error ? "refused" : "differs"; });
        EXPECT_TRUE(runUntil([&] { return !outcome.empty(); }));
        return outcome;
    }

    std::shared_ptr<PlayerEquipModel> model = std::make_shared<PlayerEquipModel>();
};

TEST_F(PlayerEquip, OnlyASetThatDiffersIsSent)
{
    model->initWithServerData({});
    // Slots count from zero, so the maximum itself is one past the last.
    EXPECT_EQ(model->getEquip(EquipType::Sub, model->getMaxSubCount()), nullptr);
    ASSERT_NE(model->getEquip(EquipType::Companion, 2), nullptr);
    EXPECT_EQ(model->getLocalPlayerEquip().companions.size(), 3u);
    EXPECT_EQ(model->getCurrentOtomonCount(), 0u);
    // Leaves the set equal to the stored one, so the sync below succeeds without a request.
    model->setEquip(987654, EquipType::Weapon, [] {});
    EXPECT_EQ(sync(), "synced");
    EXPECT_EQ(updatesSent(), 0u);

    const auto body = worn().body.id;
    ASSERT_TRUE(worn().body.exists());
    model->setEquip(std::nullopt, EquipType::Body, [] {});
    model->setEquip(body, EquipType::Sub, 0, [] {});
    EXPECT_EQ(sync(), "synced");
    EXPECT_FALSE(worn().body.exists());
    EXPECT_EQ(worn().subs.at(0).id, body);
}

TEST_F(PlayerEquip, AFailedOrIneffectiveUpdateIsReported)
{
    model->initWithServerData({});
    model->removeEquipByType(EquipType::Body);
    server().addFault({.path = "/equips/update", .status = 500, .body = "{}"});
    EXPECT_EQ(sync(), "refused");
    // Answered with success but carrying no new equips, so the stored hunter keeps the body that
    // was removed locally.
    server().addFault({.path = "/equips/update", .status = 200, .body = "{}"});
    EXPECT_EQ(sync(), "differs");
    EXPECT_FALSE(model->getLocalPlayerEquip().body.exists());
}

TEST_F(PlayerEquip, InitialisationsWaitTogetherAndAVanishedModelCallsNobody)
{
    server().edit([&](server::api::World& world) { world.player(hunterId()).hunter.max_subs = 7; });
    // The edit happens on the server alone; it takes an answer to tell the client that its hunter
    // is out of date.
    call(API::PingRequest());
    ASSERT_FALSE(HunterModel::getInstance()->isNewest());

    std::string calls;
    // The only owner dies at the end of this statement, while the initialisation is still waiting,
    // so 'x' must never appear.
    std::make_shared<PlayerEquipModel>()->initWithServerData([&] { calls += 'x'; });
    model->initWithServerData([&] { calls += 'a'; });
    model->initWithLocalData(Dto::EquipsListDto(), [&] { calls += 'b'; });
    EXPECT_EQ(calls, "");
    ASSERT_TRUE(runUntil([&] { return !calls.empty(); }));
    // The hunter is fresh by now, so this callback runs before the call returns.
    model->initWithLocalData(Dto::HunterDto(), [&] { calls += 'c'; });
    EXPECT_EQ(calls, "abc");
    EXPECT_EQ(model->getMaxSubCount(), 7u);
    EXPECT_TRUE(model->getLocalPlayerEquip().weapon.exists());
}

} // namespace
