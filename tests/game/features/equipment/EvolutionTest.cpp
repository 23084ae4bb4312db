/*
 * Checks how a piece turns into its evolved form, from the rule that allows it to the screens and
 * animations that lead through it. The Evolution fixture plays as the smith, who wears a sword
 * ready to evolve and owns a spare one that is not. change() edits the server's world and brings
 * the device up to date, openTop() puts the evolution screen on show, and found() reaches into the
 * nodes that the scripts tap. Other tests fill the views and the rule directly with their own
 * values and send nothing.
 */
#include "game/features/equipment/evolution/EquipEvolutionScenes.h"
#include "game/features/equipment/evolution/EquipEvolutionSelectScene.h"
#include "game/features/equipment/evolution/EquipEvolutionTopScene.h"
#include "game/features/equipment/evolution/EvolutionResultContentLayer.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/ItemId.h"
#include "platform/cutout/Player.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/World.h"
#include "tests/game/features/equipment/EquipmentTables.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using Dto::HunterEquipDto;

constexpr uint32_t Plain = 1; // The travelling sword, of rarity 1.

struct Evolution : testing::Test, support::Game {
    Evolution() { playAs("smith"); }

    /// Changes the hunter on the server and lets the device learn of it, as an answer would.
    void change(const std::function<void(server::api::World&, server::api::Player&)>& edit)
    {
        // Only the server knows of the edit at first. The tables on the device stay as they were
        // until an answer brings the change, which is what the ping is for.
        server().edit([&](server::api::World& world) { edit(world, world.player(context().hunterId)); });
        bool answered = false;
        API::PingRequest().send([&](bool, const Dto::ErrorCodeDto&) { answered = true; });
        // ASSERT_TRUE leaves only the function it stands in, and so needs one that returns void. A
        // helper that returned a value could not use it.
        ASSERT_TRUE(runUntil([&] { return answered; }));
    }

    template <class T>
    static T* found(const std::string& path)
    {
        // Takes the last match, and gives null both when nothing matches and when the node has
        // another type, so a test checks the pointer or relies on an earlier wait.
        const auto nodes = drive::findByPath(path);
        return nodes.empty() ? nullptr : dynamic_cast<T*>(nodes.back());
    }

    EquipEvolutionTopScene* openTop(std::optional<unsigned> target)
    {
        // The function for going back is empty, as no test here leaves the screen that way.
        show(EquipEvolutionTopScene::createScene(target, [](SubDirectorManaged*) {}));
        play("wait-node EvolutionTopContentLayer");
        return found<EquipEvolutionTopScene>("EquipEvolutionTopScene");
    }

    static unsigned worn() { return *HunterModel::getInstance()->GetHunter().hunter_equips.weapon.id; }
    /// The spare sword that the smith keeps below the cap.
    static unsigned spare()
    {
        for (const auto& [id, piece] : EquipmentTables::owned()) {
            // The worn sword has the same equip_id, so its own id has to be ruled out.
            if (piece.equip_id == Plain && id != worn())
                return id;
        }
        throw std::runtime_error("no spare sword");
    }
};

TEST_F(Evolution, BelowTheCapWhatItBecomesIsUnknownAndItCannotEvolve)
{
    const auto& param = openTop(spare())->getViewParam();
    EXPECT_EQ(param.statusBefore.levelText, "1");
    EXPECT_EQ(param.statusAfter.skillName, "？？？？？");
    EXPECT_EQ(param.statusAfter.levelText, "？");
    EXPECT_TRUE(param.statusAfter.thumbnail.unidentified);
    EXPECT_FALSE(param.statusAfter.enabled);
    // It has all that the evolution takes, but the level.
    EXPECT_TRUE(param.resource.zenyEnough);
    EXPECT_TRUE(param.resource.resources[0].visible && param.resource.resources[0].enough);
    // Zeny and material are both there, so the level alone keeps the button off.
    EXPECT_FALSE(param.evolveEnabled);
    play("expect-text ？？？？？");
}

TEST_F(Evolution, WhatMakesAPieceEvolvable)
{
    bool isNewest = false;
    const auto& equips = EquipsModel::getInstance()->GetEquips(isNewest);
    const Dto::EquipDto& row = equips.at(Plain);
    const Dto::EquipDto& evolved = equips.at(row.evolution_id);
    // Rarities are found by number and type together. This is a copy, so the changed one made from
    // it leaves the table alone.
    const Dto::RarityDto plain = EquipmentTables::rarities().at({row.rarity, row.rarity_type});
    Dto::RarityDto rare = plain; // A rarity that asks for limit breaks.
    rare.rarity = 7;
    rare.type = 10005;
    const int32_t cost = int32_t(HunterFormulaHelper::calcEvolutionCostZeny(row, EquipmentTables::rarities()).value());

    // The rarity is only referred to, so the two rows above have to outlive the cases. belowCap is
    // how many levels the piece lacks, with 0 for one at its cap.
    struct Case {
        const char* what;
        const Dto::RarityDto& rarity;
        uint32_t belowCap, limitBreaks;
        int32_t zeny;
        bool materials, evolvable;
    };
    // Each case that must fail lacks exactly one thing. If two were missing, a condition that no
    // longer worked would go unnoticed behind the other.
    const Case cases[] = {
        {"all there", plain, 0, 0, cost, true, true},
        {"a zeny short", plain, 0, 0, cost - 1, true, false},
        {"a material short", plain, 0, 0, cost, false, false},
        {"below the cap", plain, 1, 0, cost, true, false},
        {"two of three limit breaks", rare, 0, 2, cost, true, false},
        {"three limit breaks", rare, 0, 3, cost, true, true},
    };
    for (const Case& each : cases) {
        View::EvolutionTopContentLayer::Param param;
        param.resource.resources[0] = {.visible = true, .enough = each.materials};
        HunterEquipDto owned{.id = 7, .equip_id = Plain, .state = 1, .skill_level = 1};
        owned.limit_breakthrough_count = each.limitBreaks;
        // The cap is worked out from the piece itself, so its limit breaks have to be filled in
        // first. With a cap of 20 and belowCap 1 the level is 19.
        owned.level = uint32_t(HunterFormulaHelper::calcCurrentMaxLevel(owned, row, each.rarity)) - each.belowCap;
        // fill() does two things at once: it returns whether the piece may evolve and writes into
        // param what the screen shows, which the next check reads.
        EXPECT_EQ(EquipEvolutionTopScene::fill(param, owned, row, each.rarity, &evolved, 1, each.zeny), each.evolvable)
            << each.what;
        EXPECT_EQ(param.resource.zenyEnough, each.zeny >= cost) << each.what;
    }
}

TEST_F(Evolution, LimitBreaksShowWhatIsLeftAndHideWhenNoneAreNeeded)
{
    // What is left stops at zero: 5 done of 3 leaves 0, not -2, while 1 of 3 leaves 2.
    EXPECT_EQ(View::EvolutionResourceView::requiredLimitBreakText(5, 3),
              "必要回数 : あと 0 回 (現在 5 回 / 必要 3 回)");
    EXPECT_EQ(View::EvolutionResourceView::requiredLimitBreakText(1, 3),
              "必要回数 : あと 2 回 (現在 1 回 / 必要 3 回)");
    auto* view = showNode(View::EvolutionResourceView::create());
    View::EvolutionResourceView::Param param;
    param.requiredLimitBreaks = 0;
    view->updateView(param);
    play("expect-no-node @limit_break_text");
    param.requiredLimitBreaks = 3;
    param.currentLimitBreaks = 1;
    // The node names count from one and the array from zero, so hiding entry 2 takes away
    // resource_3 and leaves resource_4.
    param.resources[2].visible = false;
    view->updateView(param);
    play("expect-text 必要回数 : あと 2 回 (現在 1 回 / 必要 3 回)\n expect-no-node +resource_3\n expect-node "
         "+resource_4");
}

TEST_F(Evolution, AtTheCapItEvolvesThroughBothAnimationsAndComesBackEmpty)
{
    const unsigned sword = worn();
    uint32_t zeny = 0;
    // Nothing is edited here; the function is only used to read the zeny on the server before the
    // evolution.
    change([&](server::api::World&, server::api::Player& me) { zeny = me.itemCount(ItemId::Zeny); });
    openTop(sword);
    play("tap +evolve_button\n tap Panel/+ok\n wait-scene EquipAnimationScene\n wait-node +skip_button");
    // Both materials of the line are fed, in their order.
    auto* animation = found<EquipAnimationScene>("EquipAnimationScene");
    ASSERT_NE(animation, nullptr);
    for (engine::Node* node : animation->getMainLayer()->getChildren()) {
        if (auto* player = dynamic_cast<ss::Player*>(node)) {
            // Two materials fill the slots ma_1 and ma_6, not ma_1 and ma_2. The slot between them
            // has to stay hidden.
            for (const auto& [slot, shown] : {std::pair("ma_1", true), {"ma_2", false}, {"ma_6", true}})
                EXPECT_EQ(player->getPartSpriteByName(slot)->isVisible(), shown) << slot;
        }
    }
    play("until scene EquipEvolutionResultScene do tap-at 320 600\n wait-node EvolutionResultContentLayer");
    // The result shows the record that the server returned.
    auto* result = found<View::EvolutionResultContentLayer>("EvolutionResultContentLayer");
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isAnimating());
    // The first tap only skips to the end of the animation; it takes the next one to close the
    // result.
    play("tap-at 320 600\n expect-text 1\n wait-text 新たな可能性を感じますっ！");
    EXPECT_FALSE(result->isAnimating());
    play("tap-at 320 600\n wait-node EvolutionTopContentLayer");
    // The screen comes back without a target, so the piece just evolved is not offered again by
    // itself.
    EXPECT_FALSE(found<EquipEvolutionTopScene>("EquipEvolutionTopScene")->getTarget());

    server().edit([&](server::api::World& world) {
        server::api::Player& me = world.player(context().hunterId);
        // The piece keeps its id while it evolves, so the id noted at the start still finds it,
        // now with the evolved equip_id and back at level 1.
        const HunterEquipDto piece = me.equip(sword);
        EXPECT_EQ(piece.equip_id, world.rules.equips.at(Plain).evolution_id);
        EXPECT_EQ(piece.level, 1u);
        EXPECT_LT(me.itemCount(ItemId::Zeny), zeny);
        // A material that is used up has no row left at all, rather than one with a count of zero.
        EXPECT_FALSE(world.store.find(server::api::table::HunterMaterials, me.id(), 31));
    });
}

TEST_F(Evolution, AFailedEvolutionLeavesTheScreenAsItWasAndItsRetrySendsAgain)
{
    const unsigned sword = worn();
    openTop(sword);
    // Given a 500, the server does answer, and OK merely closes the dialog. In the second round no
    // code is given, the connection breaks, and OK sends the request again.
    play("server fail /synthesis/equips/evolve 500\n tap +evolve_button\n tap Panel/+ok\n wait-node SimpleDialogLayer\n"
         "tap SimpleDialogLayer/BtnOk\n wait-no-node SimpleDialogLayer\n frames 10\n expect-no-node ShortLoadingLayer");
    EXPECT_EQ(found<EquipEvolutionTopScene>("EquipEvolutionTopScene")->getTarget(), sword);
    // Cut off: the retry sends it again, and the piece evolves once.
    play("server fail /synthesis/equips/evolve\n tap +evolve_button\n tap Panel/+ok\n wait-node SimpleDialogLayer\n"
         "tap SimpleDialogLayer/BtnOk\n wait-scene EquipAnimationScene");
    server().look([&](server::api::World& world) {
        EXPECT_EQ(world.player(context().hunterId).equip(sword).equip_id, world.rules.equips.at(Plain).evolution_id);
    });
}

TEST_F(Evolution, TheListOffersOwnedPiecesAndOnlyThoseWithALineAreActive)
{
    // Adds a deleted piece, which the list has to leave out, and one of the evolved form, so that
    // more than plain swords are checked.
    change([](server::api::World&, server::api::Player& me) {
        HunterEquipDto gone = me.addEquip(Plain);
        gone.state = HunterEquipDto::Deleted;
        me.saveEquip(gone);
        me.addEquip(EquipmentTables::equips().at(Plain).evolution_id);
    });
    show(EquipEvolutionSelectScene::createScene([](EquipEvolutionSelectScene*) {},
                                                [](EquipEvolutionSelectScene*, unsigned) {}));
    play("wait-node EvolutionSelectContentLayer");
    auto* list = found<EquipEvolutionSelectScene>("EquipEvolutionSelectScene");
    size_t shown = 0;
    // A comparison counts as 0 or 1, so this adds one for each piece that is not deleted.
    for (const auto& [id, piece] : EquipmentTables::owned())
        shown += piece.state != HunterEquipDto::Deleted;
    ASSERT_EQ(list->getViewParam().items.size(), shown);
    for (const auto& cell : list->getViewParam().items) {
        const Dto::EquipDto& row = EquipmentTables::equips().at(cell.thumbnail.equipId);
        EXPECT_EQ(cell.enabled, row.evolution_id != 0) << row.id;
    }
}

TEST_F(Evolution, TheQuestionHearsOnlyItsFirstAnswer)
{
    int oks = 0, cancels = 0;
    auto* dialog = EquipEvolutionConfirmDialogScene::create(
        nullptr, [&](EquipEvolutionConfirmDialogScene*) { ++oks; },
        [&](EquipEvolutionConfirmDialogScene*) { ++cancels; });
    showNode(dialog);
    auto* ok = found<View::ButtonView>("Panel/+ok");
    auto* cancel = found<View::ButtonView>("Panel/+cancel");
    ASSERT_TRUE(ok && cancel);
    // The actions are called directly, with no frame between them, so the dialog has no time to
    // close. Of ok, cancel and ok only the first may count.
    ok->pressAction(ok);
    cancel->pressAction(cancel);
    ok->pressAction(ok);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(cancels, 0);
}

TEST_F(Evolution, ATapDuringTheLightningSkipsToTheEndAndTheLateEndChangesNothing)
{
    auto* layer = showNode(View::EvolutionResultContentLayer::create());
    View::EvolutionResultContentLayer::AnimationParam param;
    // The two names tell which half is on show: the old one before the lightning, the new one
    // after it.
    param.before.equipName = "前の剣";
    param.after.equipName = "後の剣";
    int closes = 0;
    layer->startAnimation(param);
    play("frames 4\n expect-text 前の剣\n tap-at 320 600\n expect-text 後の剣");
    EXPECT_FALSE(layer->isAnimating());
    // Without a close function a tap after the end does nothing.
    play("frames 120\n tap-at 320 600\n expect-text 後の剣");

    // Set only now, so that the taps above ran without one.
    layer->endCallback = [&](View::EvolutionResultContentLayer*) { ++closes; };
    layer->startAnimation(param);
    // The second start has to replace the first. Two animations running side by side could end
    // twice, and the single close counted below would not hold.
    layer->startAnimation(param);
    play("frames 2\n expect-text 前の剣");
    EXPECT_TRUE(layer->isAnimating());
    // This time no tap skips it: the animation has to reach its end by itself, and the tap after
    // that is the one that closes.
    ASSERT_TRUE(runUntil([&] { return !layer->isAnimating(); }));
    play("expect-text 後の剣\n tap-at 320 600");
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace QVN
