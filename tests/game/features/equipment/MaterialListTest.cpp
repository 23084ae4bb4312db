/*
 * Checks how owned materials become sellable stacks, how picks turn into a sale, and how the list
 * leads to the quests that drop a material. The stack test calls the splitting function on
 * hand-made rows, and the pick test drives the view model without a screen. The others show the
 * scene and steer it with tap scripts. The fixture's helpers read the client's models and the
 * labels on screen, while the lost-answer test also reads the server's own rows. Requests finish
 * some frames after a tap, so changed balances are awaited before they are compared.
 */
#include "game/features/equipment/material/MaterialListViewModel.h"
#include "game/features/equipment/material/MaterialScenes.h"
#include "game/model/GlobalContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/HunterInventoryDtos.h"
#include "game/records/ItemId.h"
#include "game/records/masters/ItemDto.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using ViewModel::MaterialListViewModel;

Dto::MaterialDto master(unsigned id, unsigned seq, unsigned rarity, unsigned gold)
{
    Dto::MaterialDto row;
    row.id = id;
    row.seq = seq;
    row.rarity = rarity;
    row.gold = gold;
    return row;
}

TEST(MaterialStacks, AStackHoldsAtMost99AndPricesItsOwnPieces)
{
    // Material 1 is worth 10 a piece at rarity 3, material 2 is worth 4 at rarity 1. Their seq
    // values run against their ids, so the order expected below is that of the owned rows, not of
    // seq.
    const std::map<unsigned, Dto::MaterialDto> masters{{1, master(1, 5, 3, 10)}, {2, master(2, 1, 1, 4)}};
    // Yields null for an unknown id, which is how makeStacks learns that row 9 has no master. The
    // pointers lead into masters, so that map has to outlive their use.
    const auto find = [&](unsigned id) { return masters.contains(id) ? &masters.at(id) : nullptr; };
    const std::vector<Dto::HunterMaterialDto> owned{
        {.id = 7, .material_id = 1, .state = 1, .quantity = 250},
        {.id = 8, .material_id = 2, .state = 0, .quantity = 5}, // deleted
        {.id = 9, .material_id = 3, .state = 1, .quantity = 5}, // no master row
        {.id = 10, .material_id = 2, .state = 1, .quantity = 0},
        {.id = 11, .material_id = 2, .state = 1, .quantity = 99},
    };
    // 250 pieces split into 99, 99 and 52. Exactly 99 make one full stack with no empty one after
    // it, and the deleted, unknown and zero rows make none.
    const auto stacks = MaterialListViewModel::makeStacks(owned, find);
    std::vector<std::pair<unsigned, unsigned>> shape;
    for (const auto& stack : stacks)
        shape.emplace_back(stack.materialId, stack.quantity);
    EXPECT_EQ(shape, (std::vector<std::pair<unsigned, unsigned>>{{1, 99}, {1, 99}, {1, 52}, {2, 99}}));
    // The price is that of the stack's own 52 pieces at 10 each, not of the 250 in the row.
    EXPECT_EQ(stacks[2].price, 520);
    // Rarity 3 counts as rare and rarity 1 does not; rarity 2 is not covered here.
    EXPECT_TRUE(stacks[0].isRare);
    EXPECT_FALSE(stacks[3].isRare);
}

class MaterialList : public testing::Test, public support::Game {
protected:
    MaterialList() { playAs("veteran"); }

    // Adds up the client's rows of one material, leaving out deleted ones (state 0). It reads the
    // model, so after a sale it changes only once the client has taken in the answer.
    static unsigned owned(unsigned materialId)
    {
        bool isNewest = false;
        unsigned count = 0;
        for (const auto& [id, row] : HunterMaterialsModel::getInstance()->GetHunterMaterials(isNewest))
            if (row.material_id == materialId && row.state != 0)
                count += row.quantity;
        return count;
    }
    // Handed to the master getters as their flag argument; the tests that use this member do not
    // read it back.
    bool loaded = false;

    // Needs a zeny row in the model, because the result is dereferenced without a check.
    static unsigned zeny() { return HunterItemsModel::getInstance()->GetHunterItem(ItemId::Zeny)->quantity; }

    // Takes the last node that matches the path. A missing node or one that is not a text gives an
    // empty string, so a comparison with a real value fails instead of crashing.
    static std::string text(const std::string& path)
    {
        const auto found = drive::findByPath(path);
        auto* label = found.empty() ? nullptr : dynamic_cast<engine::Text*>(found.back());
        return label ? label->getString() : "";
    }

    /// The centre of grid cell `place`, counted in display order.
    static std::string cell(unsigned place)
    {
        // Six cells to a row, 104 apart, with rows 108 apart going down from 913. Place 7 is
        // column 1 of row 1, giving "164 805". This holds for a grid that has not been scrolled,
        // and for places below 54, since the unsigned height would wrap at row 9.
        return std::to_string(60 + 104 * (place % 6)) + " " + std::to_string(913 - 108 * (place / 6));
    }
};

TEST_F(MaterialList, PicksAreNumberedUpToTenAndTheSaleSendsEachStack)
{
    auto model = std::make_shared<MaterialListViewModel>();
    bool loaded = false;
    model->reloadItems([&] { loaded = true; });
    // The callback writes to a local by reference, so the test must see it fire before going on.
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    // The presses below reach index 10, so a shorter list would be read past its end.
    ASSERT_GE(model->getSourceItems().size(), 12u);
    model->changeModeSell();
    // Eleven presses for ten places: the last one, on index 10, is refused and leaves that stack
    // without a number.
    for (unsigned index = 0; index < 11; ++index)
        model->onPressIconSell(index);
    EXPECT_EQ(model->getParam().grid.selectedCount, 10u);
    EXPECT_FALSE(model->getSourceItems()[10].selectedIndex);

    // Unpicking the second renumbers those after it.
    model->onPressIconSell(1);
    // selectedIndex counts from zero. With index 1 gone, stack 2 moves from 2 to 1 and stack 9
    // from 9 to 8.
    EXPECT_EQ(*model->getSourceItems()[2].selectedIndex, 1);
    EXPECT_EQ(*model->getSourceItems()[9].selectedIndex, 8);
    // Nine picks remain, so the stack refused before now fits and takes the last number, 9.
    model->onPressIconSell(10);
    EXPECT_EQ(*model->getSourceItems()[10].selectedIndex, 9);

    // The total is worked out again from the units that would be sent, which ties the shown price
    // to the sale itself.
    int price = 0;
    for (const auto& [id, quantity] : model->saleUnits())
        price += int(quantity) * MaterialsModel::getInstance()->GetMaterials(loaded).at(id).gold;
    EXPECT_EQ(model->getPrice(), price);
    EXPECT_EQ(model->getParam().grid.priceText, std::to_string(price));
    // The units follow the order of picking, so the first pick leads.
    EXPECT_EQ(model->saleUnits().front().first, model->getSourceItems()[0].materialId);

    // Leaving sell mode drops the picks.
    model->changeModeList();
    EXPECT_FALSE(model->anyItemSelected());
    EXPECT_EQ(model->getParam().items[0].badgeNumber, 0u);
}

TEST_F(MaterialList, TwoStacksOfOneMaterialAreSoldInOneSale)
{
    // The veteran holds 250 of the first ore.
    constexpr unsigned Ore = 1;
    // The stacks and amounts below all follow from this holding: 250 gives 99, 99 and 52.
    ASSERT_EQ(owned(Ore), 250u);
    const unsigned zenyBefore = zeny();
    show(MaterialListScene::createScene(true, [](MaterialListScene*) {}));
    play("wait-node MaterialListLayer\n"
         "frames 30\n"
         "shot materials-list.png");
    const auto found = drive::findByPath("MaterialListScene");
    ASSERT_FALSE(found.empty());
    // This is a reference into the live scene, so places and quantities are copied out before the
    // sale changes the list.
    const auto& shown = static_cast<MaterialListScene*>(found.back())->getViewModel().sortedItems;
    std::vector<unsigned> places, quantities;
    for (unsigned place = 0; place < shown.size(); ++place)
        if (shown[place].second->materialId == Ore) {
            places.push_back(place);
            quantities.push_back(shown[place].second->quantity);
        }
    ASSERT_EQ(quantities, (std::vector<unsigned>{99, 99, 52}));
    // The places were gathered in rising order, so a distance of two between first and last leaves
    // no room for another material.
    ASSERT_EQ(places[2], places[0] + 2) << "the stacks of one material stay together";
    // Two full stacks are sold, 2 * 99 = 198 pieces.
    const unsigned price = 198 * unsigned(MaterialsModel::getInstance()->GetMaterialItemByItemId(Ore, loaded).gold);

    play("tap +change_sell\n"
         "frames 20\n"
         "tap-at " +
         cell(places[0]) +
         "\n"
         "tap-at " +
         cell(places[1]) +
         "\n"
         "frames 10\n"
         "shot materials-sell.png\n"
         "tap +sell_button\n"
         "wait-node MaterialSellDialogLayer\n"
         "frames 20\n"
         "shot materials-sell-dialog.png");
    EXPECT_EQ(text("MaterialSellDialogLayer/@price"), std::to_string(price));
    play("tap MaterialSellDialogLayer/+ok");
    // The tap only starts the sale. Waiting for any rise first lets the next line check the exact
    // sum.
    ASSERT_TRUE(runUntil([&] { return zeny() > zenyBefore; }));
    EXPECT_EQ(zeny(), zenyBefore + price);
    EXPECT_EQ(owned(Ore), 52u);
    play("wait-no-node MaterialSellDialogLayer\n"
         "frames 20\n"
         "shot materials-sold.png");
}

TEST_F(MaterialList, ASaleWhoseAnswerWasLostIsMadeOnceByTheRetry)
{
    // The veteran sells the stack of 52 ore; the server sells it, the answer never comes, and the player retries a
    // moment later, in another second than the first.
    constexpr unsigned Ore = 1;
    ASSERT_EQ(owned(Ore), 250u);
    show(MaterialListScene::createScene(true, [](MaterialListScene*) {}));
    play("wait-node MaterialListLayer\nframes 30");
    const auto found = drive::findByPath("MaterialListScene");
    ASSERT_FALSE(found.empty());
    const auto& shown = static_cast<MaterialListScene*>(found.back())->getViewModel().sortedItems;
    // Ends on the last ore stack in display order, which is the partial one of 52; the assertion
    // below makes sure of it.
    unsigned last = 0;
    for (unsigned place = 0; place < shown.size(); ++place)
        if (shown[place].second->materialId == Ore)
            last = place;
    ASSERT_EQ(shown[last].second->quantity, 52u);
    const unsigned zenyBefore = zeny();
    // The loss is armed before the OK tap, so it strikes the first request. The 45 frames let time
    // pass before the dialog's OK sends the retry.
    play("tap +change_sell\nframes 20\ntap-at " + cell(last) +
         "\nframes 10\ntap +sell_button\nwait-node MaterialSellDialogLayer\nframes 20\n"
         "server lose /synthesis/materials/sell\n"
         "tap MaterialSellDialogLayer/+ok\n"
         "wait-text 通信エラー\n"
         "frames 45\n"
         "shot materials-sale-lost.png\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer\n"
         "wait-no-node ShortLoadingLayer\n"
         "frames 30");
    // Both requests reached the server, so the single sale below is not due to the retry staying
    // at home.
    EXPECT_EQ(server().requestCount("/synthesis/materials/sell"), 2u);
    unsigned held = 0;
    // Counts on the server, where a second sale would show first: 250 - 52 = 198 is right, 146
    // would mean the stack went twice.
    server().edit([&](server::api::World& world) {
        for (const auto& row : world.store.all(server::api::table::HunterMaterials, context().hunterId))
            if (row.material_id == Ore)
                held += row.quantity;
    });
    EXPECT_EQ(held, 198u) << "sold twice";
    // The client's own rows follow later than the server's, so they are awaited.
    ASSERT_TRUE(runUntil([&] { return owned(Ore) == 198u; }));
    EXPECT_EQ(zeny(),
              zenyBefore + 52 * unsigned(MaterialsModel::getInstance()->GetMaterialItemByItemId(Ore, loaded).gold));
}

TEST_F(MaterialList, TheDetailLeadsToTheQuestsThatDropItAndBack)
{
    show(MaterialListScene::createScene(true, [](MaterialListScene*) {}));
    play("wait-node MaterialListLayer\n"
         "frames 20");
    const auto found = drive::findByPath("MaterialListScene");
    ASSERT_FALSE(found.empty());
    // Copied as a number while the list scene is still shown, to be compared after several scene
    // changes.
    const unsigned material =
        static_cast<MaterialListScene*>(found.back())->getViewModel().sortedItems[0].second->materialId;
    play("tap-at " + cell(0) +
         "\n"
         "wait-scene MaterialDetailScene\n"
         "frames 30\n"
         "shot materials-detail.png\n"
         "tap button_obtaining\n"
         "wait-scene MaterialQuestScene\n"
         "frames 30\n"
         "shot materials-quests.png\n"
         "tap MaterialQuestListItemView\n"
         "wait-node QuestDetailView2\n"
         "frames 30\n"
         "shot materials-quest-detail.png\n"
         "tap QuestDetailView2/button_solo\n"
         "wait-scene QuestMapScene");
    // Read only after the map scene is up, since the taps on the way there fill the context.
    const auto context = QuestBattleContext::Get();
    EXPECT_EQ(context->getQuestPartyType(), QuestPartyType::Solo);
    EXPECT_EQ(context->getTransitionFrom(), TransitionFrom::MaterialQuest);
    EXPECT_EQ(context->getMaterialQuestInfo().materialId, int(material));
    EXPECT_EQ(context->getQuestBattleParam().questType, QuestBattleParam::AreaQuest);
    // Goes back through the same scenes, and switches the quest list to the hard level on the way
    // to see that Back still leads to the detail.
    play("frames 30\n"
         "shot materials-quest-deck.png\n"
         "tap-text もどる\n"
         "wait-scene MaterialQuestScene\n"
         "tap LevelChangeBtn\n"
         "wait-text クエスト(Hard)\n"
         "tap SecondHeaderView/Back\n"
         "wait-scene MaterialDetailScene\n"
         "tap SecondHeaderView/Back\n"
         "wait-scene MaterialListScene");
}

} // namespace
} // namespace QVN
