/*
 * Runs the strengthening screen against the test server and checks what remains after an answer
 * that is lost or that cannot be matched with a piece. The fixture picks two unworn pieces, opens
 * the screen with one as target and the other as material, and confirms through the dialog. A test
 * sets its fault after opening the screen and before confirming, then waits for the next scene.
 * Balances are read on the server, while the target and its parameters are read from the screen.
 */
#include "game/features/equipment/strengthen/EquipStrengthenTopScene.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/ItemId.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/game/features/equipment/EquipmentTables.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;

class StrengthenTop : public testing::Test, public support::Game {
protected:
    StrengthenTop() { playAs("veteran"); }

    /// Two owned pieces that nothing wears.
    std::pair<unsigned, unsigned> idlePieces() const
    {
        // Worn pieces are left out by id. Asking for the normal state leaves out locked, repairing
        // and deleted ones, and a level under 5 leaves room to grow.
        const auto worn = EquipLogic::createHunterEquipIdSet(HunterModel::getInstance()->GetHunter().hunter_equips);
        std::vector<unsigned> idle;
        for (const auto& [id, piece] : EquipmentTables::owned())
            if (piece.state == Dto::HunterEquipDto::Normal && !worn.contains(id) && piece.level < 5)
                idle.push_back(id);
        // A pair of zeros stands for too few pieces; the tests assert that the target is not 0
        // before using it.
        return idle.size() < 2 ? std::pair(0u, 0u) : std::pair(idle[0], idle[1]);
    }

    /// Opens the top screen on `target` with one material.
    EquipStrengthenTopScene* open(unsigned target, unsigned material)
    {
        show(EquipStrengthenTopScene::createScene(target, EquipStrengthenTopScene::Back()));
        play("wait-node StrengthenStatusView");
        EquipStrengthenTopScene* opened = screen();
        // The material is set on the scene directly, without passing through the selection screen.
        if (opened)
            opened->setResourceHunterEquips({material}, {});
        // A few frames go by before the callers read the view's parameters.
        frames(5);
        return opened;
    }
    uint32_t zeny()
    {
        uint32_t held = 0;
        // Reads the server's world rather than the client's model, so a second payment would show
        // even if the client had not heard of it.
        server().look([&](server::api::World& world) {
            held = world.player(HunterModel::getInstance()->GetHunter().id).itemCount(ItemId::Zeny);
        });
        return held;
    }
    void strengthen()
    {
        // Waits for loading to end before the first tap and gives the dialog 20 frames before the
        // second. It returns without waiting for the answer, which is left to the caller.
        play("wait-no-node ShortLoadingLayer\ntap +strengthen_button\nwait-node StrengthenConfirmDialogLayer\nframes "
             "20\n"
             "tap StrengthenConfirmDialogLayer/panel/buttons/+ok");
    }

    static EquipStrengthenTopScene* screen()
    {
        // Looks the scene up at each call, since a strengthening replaces it. Null when no such
        // scene is shown.
        const auto found = drive::findByPath("EquipStrengthenTopScene");
        return found.empty() ? nullptr : dynamic_cast<EquipStrengthenTopScene*>(found.back());
    }
};

TEST_F(StrengthenTop, APieceThatCannotBeReadAfterItsStrengtheningLeavesTheScreenWithNoTarget)
{
    const auto [target, material] = idlePieces();
    ASSERT_NE(target, 0u);
    // Kept to tell the old scene from the one that follows it; after the strengthening only its
    // address is compared.
    EquipStrengthenTopScene* first = open(target, material);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->getViewParam().canStrengthen);

    // The piece is gone on the server, which answers the strengthening as made and has the table fetched.
    const unsigned hunter = HunterModel::getInstance()->GetHunter().id;
    // The piece is erased on the server alone, so the client still offers it and can send the
    // request.
    server().edit(
        [&](server::api::World& world) { world.store.erase(server::api::table::HunterEquips, hunter, target); });
    // The answer reports level 1 to 2, and its notification names the equipment table with a very
    // high revision. That sends the client to fetch a table in which the target no longer exists.
    server().addFault({.path = "/synthesis/equips/upgrade",
                       .status = 200,
                       .body = R"({"success_type":1,"payment_gold":100,"prev_level":1,"prev_exp":0,)"
                               R"("prev_skill_level":1,"updated_level":2,"updated_exp":0,"updated_skill_level":1,)"
                               R"("user_notifications":[{"table":"hunter_equips","revision":999999}],"masters":[]})",
                       .served = true});
    strengthen();
    ASSERT_TRUE(runUntil([&] { return screen() && screen() != first; })) << "the screen waits for ever";
    // A new scene alone is not enough: the loading layer has to be gone as well, or the player
    // would be stuck behind it.
    play("wait-node StrengthenStatusView\nexpect-no-node ShortLoadingLayer");
    EXPECT_FALSE(screen()->getTarget());
    EXPECT_FALSE(screen()->getViewParam().resource.isEnabled);
}

TEST_F(StrengthenTop, ARetryAfterALostAnswerIsTheSameUpgradeAndIsPaidOnce)
{
    const auto [target, material] = idlePieces();
    ASSERT_NE(target, 0u);
    ASSERT_NE(open(target, material), nullptr);
    ASSERT_TRUE(screen()->getViewParam().canStrengthen);
    const uint32_t before = zeny();
    // Copied before the strengthening, which leads away from this screen.
    const auto cost = uint32_t(screen()->getViewParam().resource.zenyCost);
    // With a cost of 0 the balance below would look right even if it had been paid twice.
    ASSERT_GT(cost, 0u);

    // The server carries the request out, but its answer does not arrive, so the client cannot
    // know that the upgrade was made.
    server().addFault({.path = "/synthesis/equips/upgrade", .status = 0, .served = true});
    strengthen();
    // OK in the error dialog sends the request again, and the animation scene shows that this time
    // an answer came.
    play("wait-node SimpleDialogLayer\nframes 10\ntap SimpleDialogLayer/BtnOk\nwait-scene EquipAnimationScene");
    EXPECT_EQ(server().requestCount("/synthesis/equips/upgrade"), 2u);
    // Two requests were counted, yet the cost is taken off once.
    EXPECT_EQ(zeny(), before - cost);
    // The client's own table has lost the material too, so it took in the answer to the retry.
    EXPECT_FALSE(EquipmentTables::owned().contains(material));
}

} // namespace
} // namespace QVN
