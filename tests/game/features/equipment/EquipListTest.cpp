/*
 * Checks the equipment list, its sell mode and the detail screen against a test server that holds
 * the real stock. A test edits the veteran's pieces on the server, lets the device learn that
 * something changed, and then loads the view model it wants to check. The models on the device are
 * a second copy that can lag behind, so most steps depend on whether a fetch has happened yet.
 * Views are added to the screen only where colours, texts or button callbacks matter.
 */
#include "game/features/equipment/list/EquipDetailScene.h"
#include "game/features/equipment/list/EquipDetailViewModel.h"
#include "game/features/equipment/list/EquipListViewModel.h"
#include "game/features/equipment/list/EquipListViews.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/rules/HunterFormulaHelper.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Player.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using Model::Dto::HunterEquipDto;
using ViewModel::EquipListViewModel;

struct EquipList : testing::Test, support::Game {
    EquipList() { playAs("veteran"); }

    /// Changes the veteran on the server and lets the device learn of it, as an answer would.
    void change(const std::function<void(server::api::World&, server::api::Player&)>& edit)
    {
        server().edit([&](server::api::World& world) { edit(world, world.player(Model::context().hunterId)); });
        bool answered = false;
        // The answer tells the device that its copies are out of date but does not replace them:
        // after a change the stored hunter still wears the old weapon until it is fetched. Read a
        // model only after loading it again.
        Model::API::PingRequest().send([&](bool, const Model::Dto::ErrorCodeDto&) { answered = true; });
        ASSERT_TRUE(runUntil([&] { return answered; }));
    }

    std::shared_ptr<EquipListViewModel> loaded()
    {
        auto list = EquipListViewModel::create();
        bool done = false;
        // The reload answers through a callback, so the list must not be read before the wait
        // below has ended.
        list->reloadItems([&] { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return list;
    }

    /// The owned ids of the spare pieces, in the order shown.
    static std::vector<unsigned> shown(const EquipListViewModel& list)
    {
        std::vector<unsigned> ids;
        // Each entry pairs a position in the source items with the item itself. The position is
        // what getSourceItems takes; the order of the entries is what the player sees.
        for (const auto& [index, item] : list.sortedItems)
            ids.push_back(item->data.hunterEquipId);
        return ids;
    }

    static unsigned zeny()
    {
        const Model::Dto::HunterItemDto* item =
            Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Zeny);
        // A hunter without a row for this item simply owns none.
        return item ? item->quantity : 0;
    }
};

TEST_F(EquipList, SellModePicksTenFreePiecesAtMostAndRenumbersThePicks)
{
    std::vector<unsigned> spares;
    change([&](server::api::World& world, server::api::Player& me) {
        // Worn pieces are left out, so the two that get locked are refused for their state and not
        // for being worn.
        const auto worn = Model::EquipLogic::createHunterEquipIdSet(me.hunter.hunter_equips);
        for (const auto& piece : world.store.all(server::api::table::HunterEquips, me.id())) {
            if (!worn.contains(*piece.id))
                spares.push_back(*piece.id);
        }
        HunterEquipDto locked = me.equip(spares.at(0)), training = me.equip(spares.at(1));
        locked.state = HunterEquipDto::Locked;
        training.state = HunterEquipDto::LockedAndRepairing;
        me.saveEquip(locked);
        me.saveEquip(training);
    });
    auto list = loaded();
    list->changeModeSell();
    const std::vector<unsigned> order = shown(*list);
    auto param = list->makeParam();
    ASSERT_EQ(param.items.size(), order.size());

    std::vector<size_t> free;
    const auto worn =
        Model::EquipLogic::createHunterEquipIdSet(Model::HunterModel::getInstance()->GetHunter().hunter_equips);
    for (size_t at = 0; at < order.size(); ++at) {
        // Three things rule a piece out: being worn, Locked, and LockedAndRepairing. A refused
        // piece is inactive and has no press callback at all, so it cannot be picked by a tap.
        const bool refused = worn.contains(order[at]) || order[at] == spares[0] || order[at] == spares[1];
        EXPECT_EQ(param.items[at].active, !refused) << order[at];
        EXPECT_EQ(bool(param.items[at].onPress), !refused) << order[at];
        // These are positions in the shown order and not owned ids, because the items of the
        // parameter are addressed by position.
        if (!refused)
            free.push_back(at);
    }
    // Ten picks fill the selection, and one more free piece is needed to show that the eleventh is
    // ignored.
    ASSERT_GE(free.size(), 11u);

    int32_t price = 0;
    for (size_t pick = 0; pick < 11; ++pick) {
        // The parameter is built anew for each pick, so every press uses a callback made for the
        // current selection.
        list->makeParam().items[free[pick]].onPress();
        // Only the ten accepted picks count towards the price; adding the eleventh would make the
        // comparison below fail.
        if (pick < 10)
            price += list->getSourceItems()[list->sortedItems[free[pick]].first].price;
    }
    param = list->makeParam();
    EXPECT_EQ(param.selectedCount, 10u);
    EXPECT_EQ(param.items[free[9]].selectedOrder, 10u);
    EXPECT_EQ(param.items[free[10]].selectedOrder, 0u) << "an eleventh pick is ignored";
    EXPECT_EQ(list->getPrice(), price);
    EXPECT_EQ(param.priceText, std::to_string(price));
    EXPECT_TRUE(param.sellEnabled && param.resetEnabled);

    // Pressing a picked piece again drops it and closes the gap: the third pick becomes the second
    // and the tenth becomes the ninth.
    param.items[free[1]].onPress();
    param = list->makeParam();
    EXPECT_EQ(param.items[free[0]].selectedOrder, 1u);
    EXPECT_EQ(param.items[free[1]].selectedOrder, 0u);
    EXPECT_EQ(param.items[free[2]].selectedOrder, 2u);
    EXPECT_EQ(param.items[free[9]].selectedOrder, 9u);

    // Leaving sell mode must forget the picks, so coming back starts from an empty selection with
    // the sell button off.
    list->changeModeList();
    list->changeModeSell();
    param = list->makeParam();
    EXPECT_FALSE(list->anyItemSelected());
    EXPECT_EQ(param.selectedCount, 0u);
    EXPECT_EQ(param.selectedMax, 10u);
    EXPECT_FALSE(param.sellEnabled);
}

TEST_F(EquipList, ASaleSellsThePicksForTheirPriceAndTheReloadDropsThem)
{
    unsigned inSavedSet = 0;
    change([&](server::api::World& world, server::api::Player& me) {
        const auto worn = Model::EquipLogic::createHunterEquipIdSet(me.hunter.hunter_equips);
        for (const auto& piece : world.store.all(server::api::table::HunterEquips, me.id())) {
            // The first spare piece is taken. It has to be one that is not worn, since a worn
            // piece could not be picked for sale.
            if (!worn.contains(*piece.id) && !inSavedSet)
                inSavedSet = *piece.id;
        }
        auto decks = world.store.get(server::api::table::HunterDecks, me.id(), me.id());
        // Putting the piece into a saved set does not block the sale; the list only reports it
        // through includesMysetEquip.
        decks.decks[2].equips.weapon = me.equip(inSavedSet);
        world.store.put(server::api::table::HunterDecks, me.id(), me.id(), decks);
    });
    auto list = loaded();
    // Money and used places are read before the sale, because both are compared with the values
    // after it.
    const unsigned before = zeny();
    const uint32_t used = Model::HunterModel::getInstance()->GetHunter().inventories.equip.used;
    list->changeModeSell();
    const std::vector<unsigned> order = shown(*list);
    const auto at = std::ranges::find(order, inSavedSet) - order.begin();
    auto param = list->makeParam();
    param.items[at].onPress();
    EXPECT_TRUE(list->includesMysetEquip());
    // The selection holds positions in the source items. A piece counts as rare from rarity 3
    // upwards.
    EXPECT_EQ(list->includesRareItem(), list->getSourceItems()[list->getSelection()[0]].data.itemData.rarity > 2);

    // Read before the request, while the piece is still selected.
    const int32_t price = list->getPrice();
    std::optional<bool> sold;
    list->sellRequest([&](bool ok, const Model::Dto::ErrorCodeDto&) { sold = ok; });
    ASSERT_TRUE(runUntil([&] { return sold.has_value(); }));
    EXPECT_TRUE(*sold);
    // A newly created list is loaded, so the sold piece is missing because the stock changed and
    // not because the old view model removed it.
    list = loaded();
    EXPECT_EQ(std::ranges::count(shown(*list), inSavedSet), 0);
    EXPECT_EQ(zeny(), before + unsigned(price));
    EXPECT_EQ(Model::HunterModel::getInstance()->GetHunter().inventories.equip.used, used - 1);
}

TEST_F(EquipList, TheDetailShowsThePieceAsStoredAndNothingForAMissingOne)
{
    const HunterEquipDto weapon = Model::HunterModel::getInstance()->GetHunter().hunter_equips.weapon;
    const auto detail = ViewModel::EquipDetailViewModel::create(*weapon.id);
    // This reference points into the view model, so detail has to stay alive while it is used.
    const auto& shownParam = detail->getParam();
    EXPECT_TRUE(shownParam.present);
    EXPECT_EQ(shownParam.hunterEquipId, *weapon.id);
    EXPECT_EQ(shownParam.level, int(weapon.level));
    EXPECT_FALSE(shownParam.name.empty());
    EXPECT_EQ(shownParam.imagePath.rfind("equips/e_", 0), 0u);
    EXPECT_GE(shownParam.expRatio, 0.0f);
    EXPECT_LE(shownParam.expRatio, 100.0f);

    // At the level cap nothing is left to gain, and the bar is full.
    change([&](server::api::World& world, server::api::Player& me) {
        HunterEquipDto capped = me.equip(*weapon.id);
        const auto& row = world.rules.equips.at(capped.equip_id);
        // The cap depends on the piece, its table row and its rarity, so it is calculated with the
        // game's own formula instead of being written as a number.
        capped.level = Model::HunterFormulaHelper::calcCurrentMaxLevel(capped, row, world.rules.rarityOf(row));
        me.saveEquip(capped);
    });
    // The change above reached only the server. Without this fetch the next view model would still
    // be built from the old level.
    bool fetched = false;
    Model::HunterEquipsModel::getInstance()->GetHunterEquips([&](const auto&) { fetched = true; });
    ASSERT_TRUE(runUntil([&] { return fetched; }));
    // The view model here is a temporary, but auto without a reference copies the parameter, so it
    // outlives the statement.
    const auto atCap = ViewModel::EquipDetailViewModel::create(*weapon.id)->getParam();
    EXPECT_EQ(atCap.level, atCap.maxLevel);
    EXPECT_EQ(atCap.expLeft, 0);
    EXPECT_EQ(atCap.expRatio, 100.0f);

    // An unknown id still gives a view model; present is what tells a caller that there is nothing
    // to show.
    const auto missing = ViewModel::EquipDetailViewModel::create(999999);
    EXPECT_FALSE(missing->getParam().present);
    EXPECT_TRUE(missing->getParam().name.empty());
}

TEST_F(EquipList, TheDetailOfASlotNeedsAPieceInIt)
{
    const auto back = [](EquipDetailScene*) {};
    using Model::Dto::EquipType;
    // Create refuses by returning null, both for an index beyond the sub slots and for a value
    // that names no slot.
    EXPECT_EQ(EquipDetailScene::create(nullptr, EquipType::Sub, 5, back), nullptr) << "an index outside the list";
    EXPECT_EQ(EquipDetailScene::create(nullptr, EquipType(7), back), nullptr) << "no such slot";
    EXPECT_NE(EquipDetailScene::create(nullptr, EquipType::Weapon, back), nullptr);
}

TEST_F(EquipList, TheDetailOfASlotShowsThePieceWornAfterTheLatestChange)
{
    unsigned spare = 0;
    change([&](server::api::World& world, server::api::Player& me) {
        for (const auto& piece : world.store.all(server::api::table::HunterEquips, me.id())) {
            const auto& row = world.rules.equips.at(piece.equip_id);
            // The new weapon must be of another kind than the worn one, because two pieces of the
            // same kind could have the same name and the title would then prove little.
            if (row.type == Model::Dto::EquipType::Weapon && piece.equip_id != me.hunter.hunter_equips.weapon.equip_id)
                spare = *piece.id;
        }
        me.hunter.hunter_equips.weapon = me.equip(spare);
    });
    ASSERT_NE(spare, 0u);
    bool newest = true;
    // The call reports through its argument whether the stored hunter is current. It must not be
    // here: the scene is the one that has to notice this and fetch before it shows a piece.
    Model::HunterModel::getInstance()->GetHunter(newest);
    ASSERT_FALSE(newest) << "the stored hunter still wears the old weapon";

    show(EquipDetailScene::createScene(Model::Dto::EquipType::Weapon, EquipDetailScene::Back()));
    play("wait-node text_title");
    // Read once the title is on the screen, when the scene has loaded the changed pieces.
    const auto& piece = Model::HunterEquipsModel::getInstance()->rows().at(spare);
    bool fresh = false;
    const auto& row = Model::EquipsModel::getInstance()->GetEquips(fresh).at(piece.equip_id);
    const auto* title = dynamic_cast<engine::Text*>(drive::findByPath("text_title").at(0));
    EXPECT_EQ(title->getString(),
              Model::EquipLogic::getHunterEquipName(piece, row, Model::HunterModel::getInstance()->GetHunter()));
}

TEST_F(EquipList, InSellModeTheWornPiecesAreGrey)
{
    auto list = loaded();
    auto* layer = showNode(View::EquipListLayer::create());
    // The view has to be connected before the mode changes, so that the layer is redrawn with the
    // sell state.
    list->setTargetView(layer);
    list->changeModeSell();
    frames(5);
    const auto worn =
        Model::EquipLogic::createMainHunterEquipIdSet(Model::HunterModel::getInstance()->GetHunter().hunter_equips);
    int grey = 0;
    for (engine::Node* cell : drive::findByPath("EquipListItemView")) {
        auto* button = dynamic_cast<View::ButtonView*>(cell);
        grey += button->getNormalView()->getColor() == engine::Color::Gray ? 1 : 0;
    }
    // Comparing the whole count also fails when a piece that may be sold is grey.
    EXPECT_EQ(grey, int(worn.size()));
}

TEST_F(EquipList, TheStandAloneSellFooterShowsItsTextsAndReportsEachButton)
{
    auto* footer = showNode(View::EquipListFooterView::create());
    ASSERT_NE(footer, nullptr);
    // The callbacks all append to one string, so the final comparison checks their order and
    // catches any that fires twice or not at all.
    std::string heard;
    footer->onPressButtonSell = [&](View::EquipListFooterView*) { heard += "sell "; };
    footer->onHoldButtonSell = [&](View::EquipListFooterView*) { heard += "hold-sell "; };
    footer->onPressButtonReset = [&](View::EquipListFooterView*) { heard += "reset "; };
    footer->onHoldButtonReset = [&](View::EquipListFooterView*) { heard += "hold-reset "; };
    footer->updateView({"1,200", "3/10", "42/100"});
    frames(2);

    const auto text = [&](const char* path) { return childOf<engine::Text>(footer, path)->getString(); };
    EXPECT_EQ(text("+main/@price_text"), "1,200");
    EXPECT_EQ(text("+main/@selected_num_text"), "3/10");
    EXPECT_EQ(text("+main/+inventory/@inventory_num_text"), "42/100");
    ASSERT_NE(childOf(footer, "+main/+bg1"), nullptr);

    play("tap EquipListFooterView/+main/+button_sell\ntap EquipListFooterView/+main/+button_reset\n"
         "hold-on EquipListFooterView/+main/+button_sell\nhold-on EquipListFooterView/+main/+button_reset");
    // A button that was held still reports its press when let go.
    EXPECT_EQ(heard, "sell reset hold-sell sell hold-reset reset ");
}

} // namespace
} // namespace QVN
