/*
 * Exercises the gacha screens from plain data up to the running game. The plain tests call view
 * models, text helpers and layout functions directly with values built by hand, while those on the
 * fixture start a game with its own local server, open a scene, and drive it with small scripts of
 * taps and waits. Server state is changed through `edit` or disturbed through `addFault` before
 * the step that depends on it, and results are then read back from the scene, the client's models
 * or the server's world. A scene pointer is good only while that scene is the running one, so
 * tests fetch it anew after the scene changes.
 */
#include "game/features/gacha/GachaCategorySelector.h"
#include "game/features/gacha/GachaDetailViews.h"
#include "game/features/gacha/GachaResultScene.h"
#include "game/features/gacha/GachaTopScene.h"
#include "game/features/gacha/GachaTopViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/Label.h"
#include "server/api/World.h"
#include "server/local/LocalServer.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"
#include <filesystem>

#include <gmock/gmock.h>

#include <set>

using namespace QVN;
using Model::Dto::InventoryType;
using ViewModel::GachaDtoVM;
using ViewModel::GachaSettingDtoVM;
using ViewModel::GachaTopViewModel;

namespace {

// Sets just the id and the category. The terms and settings keep their defaults, so a test that
// needs them fills them in afterwards.
Model::Dto::GachaDto gachaOf(uint32_t id, uint32_t category)
{
    Model::Dto::GachaDto gacha;
    gacha.id = id;
    gacha.category = category;
    return gacha;
}

// Builds a setting with its price already chosen, skipping the choice between several prices that
// the constructor from a `GachaSettingDto` makes. `room` stays empty, which means that no
// inventory limits the draw until a test adds an entry.
GachaSettingDtoVM settingOf(uint32_t multiple, uint32_t amount, uint32_t owned)
{
    GachaSettingDtoVM setting;
    setting.multiple = multiple;
    setting.price = {InventoryType::Item, Model::ItemId::Crystal, amount, owned};
    return setting;
}

// GoogleTest constructs the fixture anew for every test, so crystals spent or faults added in one
// test do not reach the next through `game`. The constructor logs the player in before the test
// body runs, and the bodies rely on the hunter models being filled by then.
struct GachaTop : testing::Test {
    GachaTop() { game.playAs(); }

    // Shows the scene and waits until a draw button exists, so the gacha list has arrived when
    // this returns. It cannot be used where the list is expected to fail, because the wait would
    // not be met. The scene is the first child of the running engine scene; the unchecked cast
    // depends on that, and the pointer must not be used once another scene is shown.
    GachaTopScene* open(unsigned category)
    {
        game.show(GachaTopScene::createScene(category));
        auto* screen = static_cast<GachaTopScene*>(engine::director().getRunningScene()->getChildren().front());
        game.play("patience 120\n wait-node @gachabutton_2\n frames 10");
        return screen;
    }

    support::Game game;
};

} // namespace

TEST(GachaTopViewModel, GroupsByCategoryInTheServersOrder)
{
    const auto viewModel = std::make_shared<GachaTopViewModel>();
    viewModel->setGachas({gachaOf(1, 5), gachaOf(2, 2), gachaOf(3, 5), gachaOf(1, 2)});
    // Categories stand in the order of their first appearance: the input runs 5, 2, 5, 2, which
    // gives 5 then 2 and not the sorted order.
    EXPECT_THAT(viewModel->getCategories(), testing::ElementsAre(5, 2));
    ASSERT_NE(viewModel->getGachaByCategoryId(5), nullptr);
    EXPECT_THAT(*viewModel->getGachaByCategoryId(5),
                testing::ElementsAre(testing::Field(&GachaDtoVM::id, 1), testing::Field(&GachaDtoVM::id, 3)));
    // A repeated id is found only where it came first, but both copies are listed.
    EXPECT_EQ(viewModel->getGachaById(1)->category, 5u);
    EXPECT_EQ(viewModel->getGachaByCategoryId(2)->size(), 2u);
    EXPECT_EQ(viewModel->getGachaById(9), nullptr);
    EXPECT_EQ(viewModel->getGachaByCategoryId(9), nullptr);
    EXPECT_FALSE(viewModel->drawOf(9, 1)) << "an unknown gacha";
    // Gacha 1 exists here but was given no settings, so this reaches the second lookup, where the
    // line before fails at the first.
    EXPECT_FALSE(viewModel->drawOf(1, 99)) << "an unknown setting";
}

TEST(GachaTopViewModel, EndTimesCountOnlyRunningGachas)
{
    // The view model measures terms against this global clock, so it has to be set before any end
    // time is asked for.
    Model::context().serverTime = 1000;
    const auto at = [](uint32_t from, uint32_t to) {
        // The id is the sum of both ends of the term, which lets the checks below name a gacha by
        // its times: 6000 is the one from 1000 to 5000, and 900 the one that ended at 900.
        Model::Dto::GachaDto gacha = gachaOf(from + to, 1);
        gacha.term_from = from;
        gacha.term_to = to;
        return gacha;
    };
    const auto viewModel = std::make_shared<GachaTopViewModel>();
    viewModel->setGachas({at(1000, 5000), at(0, 0), at(0, 900), at(0, 3000), at(0, 2000)});
    // The start equals the server time of 1000, and that still counts as not begun: a gacha runs
    // only once its start lies in the past.
    EXPECT_EQ(viewModel->getNextEventEndTimeByGachaId(6000, true), 0u) << "not begun";
    EXPECT_EQ(viewModel->getNextEventEndTimeByGachaId(0, true), 0u) << "no end";
    // Asked for one gacha, the flag decides whether an end that has already passed is reported:
    // 900 lies before 1000, so true gives 900 and false gives 0.
    EXPECT_EQ(viewModel->getNextEventEndTime(*viewModel->getGachaById(900), true), 900u);
    EXPECT_EQ(viewModel->getNextEventEndTime(*viewModel->getGachaById(900), false), 0u);
    // Of the five, one has not begun, one has no end and one ended at 900. That leaves 3000 and
    // 2000, and the smaller wins. Even with the flag set, the category skips the end that has
    // passed.
    EXPECT_EQ(viewModel->getNextEventEndTimeByCategoryId(1, true), 2000u) << "the earliest that runs";
    EXPECT_EQ(viewModel->getNextEventEndTimeByCategoryId(2, true), 0u);
}

TEST_F(GachaTop, ADrawSaysWhatItCostsOrWhatIsMissing)
{
    struct Case {
        GachaSettingDtoVM setting;
        std::optional<ViewModel::InventoryRoom> room;
        bool enabled;
        const char* message;
    };
    // The cases sit on the limits. Owning exactly 250 is enough and leaves 0, while 249 is
    // refused. A ten-draw is allowed with 99 of 100 slots used, so one free slot suffices and not
    // ten; at 100 of 100 the message asks for one slot to be cleared.
    const Case cases[] = {
        {settingOf(1, 25, 100), {}, true, "クリスタル×25を消費して\nガチャを引きますか？\n\nクリスタル : 100 → 75"},
        {settingOf(10, 250, 250),
         {{100, 99}},
         true,
         "クリスタル×250を消費して\n10連ガチャを引きますか？\n\nクリスタル : 250 → 0"},
        {settingOf(10, 250, 249),
         {},
         false,
         "クリスタルが不足しています。\n\n所持クリスタル : 249\n必要クリスタル : 250"},
        {settingOf(10, 250, 900),
         {{100, 100}},
         false,
         "装備枠が不足しています。\nあと1枠分の装備を減らす必要があります。\n\n(現在の使用装備枠数 : 100 / 100)"},
    };
    // Taken by value because the table is const and the room is written into the setting before it
    // is checked.
    for (Case c : cases) {
        if (c.room)
            c.setting.room[InventoryType::Equip] = *c.room;
        EXPECT_EQ(c.setting.enable(), c.enabled) << c.message;
        EXPECT_EQ(c.setting.title(), c.enabled ? "確認" : "エラー");
        EXPECT_EQ(c.setting.message(), c.message);
    }
}

TEST_F(GachaTop, ADrawTakesTheFirstPriceThatIsOwnedElseTheLast)
{
    // Goes through the constructor that picks one price out of the list and looks up what the
    // player owns, which is the behaviour under test.
    const auto priced = [](std::vector<Model::Dto::PaymentPriceDto> prices) {
        return GachaSettingDtoVM(Model::Dto::GachaSettingDto{
            .id = 1, .multiple = 1, .prices = std::move(prices), .prize_types = {InventoryType::Equip}});
    };
    const uint32_t crystals = Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal)->quantity;
    const Model::Dto::PaymentPriceDto ticket{InventoryType::Item, Model::ItemId::GachaTicket, 1};
    // The player holds no ticket yet, so the choice passes over the first price and lands on the
    // crystals, which cover 25.
    const GachaSettingDtoVM byCrystals = priced({ticket, {InventoryType::Item, Model::ItemId::Crystal, 25}});
    EXPECT_EQ(byCrystals.price.id, Model::ItemId::Crystal);
    EXPECT_EQ(byCrystals.price.owned, crystals);
    EXPECT_TRUE(byCrystals.enable());
    // One crystal more than is owned: neither price can be paid, so the last one is kept for the
    // error to name, and the draw is disabled.
    const GachaSettingDtoVM tooDear = priced({ticket, {InventoryType::Item, Model::ItemId::Crystal, crystals + 1}});
    EXPECT_EQ(tooDear.price.id, Model::ItemId::Crystal);
    EXPECT_FALSE(tooDear.enable());
    // With no prices at all the amount is 0 and the draw is allowed. The room is still filled,
    // with one entry for the single prize type.
    const GachaSettingDtoVM free = priced({});
    EXPECT_EQ(free.price.amount, 0u);
    EXPECT_TRUE(free.enable());
    const Model::Dto::InventoriesDto& room = Model::HunterModel::getInstance()->rows().inventories;
    ASSERT_EQ(free.room.size(), 1u);
    EXPECT_EQ(free.room.at(InventoryType::Equip).max, room.equip.max);
    EXPECT_EQ(free.room.at(InventoryType::Equip).used, room.equip.used);

    // A ticket that is owned pays for the rare single draw, which then shows its ticket.
    game.server().edit([](server::api::World& world) {
        // The ticket is given before the scene opens, because a setting fixes its price when it is
        // constructed; a ticket gained later would not change a setting already built.
        world.player(Model::HunterModel::getInstance()->rows().id).gainItem(Model::ItemId::GachaTicket, 1);
    });
    GachaTopScene* screen = open(1);
    EXPECT_EQ(screen->viewModel().getGachaById(1)->settings.at(0).price.id, Model::ItemId::GachaTicket);
    game.play("shot gacha-ticket.png\n tap @gachabutton_2[0]\n wait-text ガチャチケット : 1 → 0");
}

TEST_F(GachaTop, ADrawWhoseAnswerWasLostAndThatIsGivenUpIsPricedFromWhatIsLeft)
{
    // The draw is made and its answer lost; the player cancels on the error, and the next draw's question counts the
    // crystals that the server holds, as the header does.
    GachaTopScene* screen = open(1);
    // Reads the view model again on each call and returns a copy, so `before` keeps the old
    // figures while later calls see the refreshed ones. The script must therefore end on the same
    // scene that `screen` points to.
    const auto priced = [&] { return screen->viewModel().getGachaById(1)->settings.at(0).price; };
    // Asks the server's own world and not the client's models, which may still hold the count from
    // before the lost answer.
    const auto onTheServer = [&] {
        uint32_t crystals = 0;
        game.server().look([&](server::api::World& world) {
            crystals = world.player(Model::HunterModel::getInstance()->rows().id).itemCount(Model::ItemId::Crystal);
        });
        return crystals;
    };
    const auto before = priced();
    ASSERT_EQ(before.id, Model::ItemId::Crystal);
    ASSERT_GE(before.owned, before.amount);
    // With `served` set the server carries out the request and only the answer is lost, so the
    // crystals are gone although the client sees a communication error.
    game.server().addFault({.path = "/play", .served = true});
    game.play(
        "tap @gachabutton_2[0]\n wait-node SimpleDialogLayer\n tap SimpleDialogLayer/BtnOk\n wait-text 通信エラー\n"
        " tap SimpleDialogLayer/BtnCancel\n wait-no-node SimpleDialogLayer\n wait-no-node ShortLoadingLayer\n"
        " frames 10\n expect-no-node SimpleDialogLayer\n expect-scene GachaTopScene");
    EXPECT_EQ(onTheServer(), before.owned - before.amount) << "the draw was not made";
    EXPECT_EQ(priced().owned, onTheServer());
    const std::string left = std::to_string(onTheServer());
    // The new question must start from the reduced count. The subtraction is unsigned, so the
    // player needs enough crystals for two draws at this price.
    game.play("tap @gachabutton_2[0]\n wait-text クリスタル : " + left + " → " +
              std::to_string(onTheServer() - before.amount));
}

TEST(GachaCategorySelector, ShowsTheTimeLeftUnderAHundredHours)
{
    using Selector = View::GachaCategorySelector;
    // 99 hours and 3599 seconds is the last second that is shown. One second more makes 100 hours,
    // for which there is no text.
    EXPECT_EQ(Selector::leftTimeText(1000 + 99 * 3600 + 3599, 1000), "99:59:59");
    EXPECT_EQ(Selector::leftTimeText(1000 + 100 * 3600, 1000), std::nullopt);
    EXPECT_EQ(Selector::leftTimeText(1061, 1000), "00:01:01");
    // No time left gives no text instead of 00:00:00. An end of 0, which the view model returns
    // when nothing is running, gives none either, although it lies before the current time.
    EXPECT_EQ(Selector::leftTimeText(1000, 1000), std::nullopt);
    EXPECT_EQ(Selector::leftTimeText(0, 1000), std::nullopt);
}

TEST(GachaNoticeLabel, BreaksLinesAndDropsColours)
{
    EXPECT_EQ(View::GachaNoticeLabel::plainText("上<br>下"), "上\n下");
    // Colour tags go but the text between them stays, and trailing breaks are kept as empty lines.
    EXPECT_EQ(View::GachaNoticeLabel::plainText("a<color=red>赤</color>b<br><br>"), "a赤b\n\n");
    // In the notice's own small size, not the body text's.
    const engine::Ref<View::GachaNoticeLabel> notice =
        View::GachaNoticeLabel::createLabel("上<br>下", 300, engine::TextAlign::Left, 0, engine::VerticalAlign::Top);
    const auto* label = dynamic_cast<const engine::Label*>(notice->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontSize(), 16);
    EXPECT_EQ(label->getLineCount(), 2u);
}

TEST(GachaResultScene, ListsTheEquipmentAndMaterialsOfTheFirstPrizes)
{
    Model::Dto::GachaDataDto draw;
    // Each result is a rarity with its list of prizes, and only the first prize is looked at: 7 is
    // listed but material 8 behind it is not. The empty result is passed over without a read, and
    // items and pets belong to neither list.
    draw.results = {{3, {{InventoryType::Equip, 7, 1}, {InventoryType::Material, 8, 1}}},
                    {1, {}},
                    {1, {{InventoryType::Item, 12, 5}}},
                    {2, {{InventoryType::Material, 4, 2}}},
                    {2, {{InventoryType::Pet, 5, 1}}}};
    const auto listed = GachaResultScene::listed(draw);
    EXPECT_THAT(listed.equipIds, testing::ElementsAre(7));
    EXPECT_THAT(listed.materialIds, testing::ElementsAre(4));
}

TEST_F(GachaTop, OpensOnTheCategoryAskedForOrTheFirst)
{
    // The server offers categories 1 and 3. Asking for 3 opens 3, while 0 and the unknown 7 both
    // fall back to the first one.
    for (const auto& [asked, shown] : {std::pair{3u, 3u}, {0u, 1u}, {7u, 1u}}) {
        GachaTopScene* screen = open(asked);
        EXPECT_EQ(screen->currentCategory(), shown) << asked;
        EXPECT_THAT(screen->viewModel().getCategories(), testing::ElementsAre(1, 3));
    }
    // The archive was unpacked on the first visit and is gone.
    EXPECT_FALSE(std::filesystem::exists(Model::context().system.dataFolder + GachaTopScene::Archive));
    EXPECT_TRUE(std::filesystem::exists(Model::context().system.dataFolder + "gachas/banner_1_0.png"));
    // A tap on the other icon changes the list; a second tap on it changes nothing.
    open(1);
    // The list of category 1 has a @gachabutton_3, so its absence shows that the list was replaced
    // and not merely added to.
    game.play("tap-text ノーマル\n frames 5\n expect-node @gachabutton_2\n expect-no-node @gachabutton_3");
}

TEST_F(GachaTop, TheDetailShowsOnlyPickupsThatStayInTheGachaFolder)
{
    GachaTopScene* screen = open(1);
    // Copied out of the view model, so the value does not depend on the scene's own list.
    GachaDtoVM gacha = *screen->viewModel().getGachaById(3);
    // Paths that climb out of the folder, an absolute path and an empty name yield no item at all.
    // The third starts with a folder inside and climbs out only afterwards, so looking at the
    // beginning of the path would not be enough.
    for (const char* image : {"../../masters/gachas", "/etc/passwd", "a/../../b", ""}) {
        GachaDtoVM unsafe;
        unsafe.pickups = {{"x", image}};
        EXPECT_EQ(GachaDetailListItem::createDetailItem(unsafe, 0), nullptr) << image;
    }
    EXPECT_NE(GachaDetailListItem::createDetailItem(gacha, 0), nullptr);
    // An index past the end of the pickups gives null, not a read beyond the list.
    EXPECT_EQ(GachaDetailListItem::createDetailItem(gacha, 9), nullptr);

    game.play("tap @button_detail[0]\n wait-node GachaDetailLayer\n frames 20\n"
              "expect-inside GachaDetailListView SpriteBase\n tap BtnClose\n wait-no-node GachaDetailLayer");
}

TEST_F(GachaTop, AShortageOrAFullInventoryRefusesWithoutARequest)
{
    struct Case {
        const char* text;
        std::function<void(server::api::Player&)> change;
    };
    // The order matters, since both cases change the same player: the second first gives back the
    // 800 crystals that the first took, so that the full inventory is the reason left for
    // refusing. Setting the maximum to the number used fills it whatever the player holds.
    const Case cases[] = {
        {"クリスタルが不足しています。", [](server::api::Player& me) { me.payItem(Model::ItemId::Crystal, 800); }},
        {"装備枠が不足しています。",
         [](server::api::Player& me) {
             me.gainItem(Model::ItemId::Crystal, 800);
             me.hunter.inventories.equip.max = me.hunter.inventories.equip.used;
         }},
    };
    for (const Case& c : cases) {
        game.server().edit(
            [&](server::api::World& world) { c.change(world.player(Model::HunterModel::getInstance()->rows().id)); });
        open(1);
        // Counted before the tap and compared after the dialog closes, which shows that the
        // refusal is decided on the client.
        const size_t draws = game.server().requestCount("/play");
        game.play(std::string("tap @gachabutton_3[0]\n wait-text ") + c.text +
                  "\n expect-text エラー\n tap SimpleDialogLayer/BtnOk\n frames 10\n expect-no-node SimpleDialogLayer");
        EXPECT_EQ(game.server().requestCount("/play"), draws) << c.text;
    }
}

TEST_F(GachaTop, ATenDrawShowsTenPiecesAndComesBackWithFewerCrystals)
{
    open(1);
    const int crystals = int(Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal)->quantity);
    const size_t pieces = Model::HunterEquipsModel::getInstance()->rows().size();
    // The animation waits for taps, so the script keeps tapping until the skip button and then the
    // OK button appears, without relying on a fixed number of frames.
    game.play("tap @gachabutton_3[0]\n tap SimpleDialogLayer/BtnOk\n wait-scene GachaAnimationScene\n"
              "until node +screen_skip_button do tap-at 320 800\n until node +ok_button do tap-at 320 800");
    // A set of positions, so two pieces on the same spot count once and the total falls short of
    // ten. Hidden nodes and those at or below a height of 600 in the same container are left out.
    std::set<std::pair<float, float>> places;
    auto* screen = static_cast<BaseScene*>(engine::director().getRunningScene()->getChildren().front());
    engine::Node* layer = screen->getMainLayer()->getChildren().front();
    for (engine::Node* node : childOf(layer, "gacha_animation/+main_container")->getChildren())
        if (node->isVisible() && node->getPosition().y > 600)
            places.emplace(node->getPosition().x, node->getPosition().y);
    EXPECT_EQ(places.size(), 10u) << "five across, two down";
    game.play("tap +ok_button\n wait-scene GachaTopScene\n wait-node @gachabutton_3\n frames 10");
    // Fetched again because the animation replaced the scene that `open` returned. It should come
    // back on category 1, where the draw was started.
    auto* top = static_cast<GachaTopScene*>(engine::director().getRunningScene()->getChildren().front());
    EXPECT_EQ(top->currentCategory(), 1u);
    EXPECT_EQ(int(Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal)->quantity),
              crystals - 250);
    EXPECT_EQ(Model::HunterEquipsModel::getInstance()->rows().size(), pieces + 10);
}

TEST(GachaResultScene, StandsItsItemsInRowsOfFiveAboutTheMiddle)
{
    using View::Common::GetItemSequenceShowView;
    const engine::Size area{500, 200};
    EXPECT_EQ(GetItemSequenceShowView::placeOf(0, 1, area), engine::Vec2(250, 100));
    struct Case {
        size_t count;
        std::vector<engine::Vec2> places;
    };
    // Cells stand 98 apart both ways about the middle (250, 100). Two items lie 49 to either side,
    // at 201 and 299. Seven make a row of five from 54 to 446 at height 149 and a row of two at
    // 51, centred on its own and not aligned to the left. Heights fall from the first row to the
    // next.
    const std::vector<Case> cases{
        {2, {{201, 100}, {299, 100}}},
        {7, {{54, 149}, {152, 149}, {250, 149}, {348, 149}, {446, 149}, {201, 51}, {299, 51}}},
    };
    for (const Case& c : cases)
        for (size_t index = 0; index < c.count; ++index)
            EXPECT_EQ(GetItemSequenceShowView::placeOf(index, c.count, area), c.places[index])
                << c.count << " items, " << index;
}

TEST_F(GachaTop, TheResultShowsThePiecesAndLeavesForTheGacha)
{
    // Six pieces and a material, in a row of five and a short one, each centred; then a single draw's one piece.
    Model::Dto::GachaDataDto draw;
    bool isNewest = false;
    for (const auto& [id, equip] : Model::EquipsModel::getInstance()->GetEquips(isNewest))
        if (draw.results.size() < 6)
            draw.results.push_back({equip.rarity, {{InventoryType::Equip, id, 1}}});
    draw.results.push_back({1, {{InventoryType::Material, 1, 3}}});
    const Model::Dto::GachaDataDto single{.results = {draw.results.front()}};
    using Shown = std::pair<const Model::Dto::GachaDataDto*, const char*>;
    for (const auto& [shown, picture] : {Shown{&draw, "gacha-result.png"}, Shown{&single, "gacha-result-single.png"}}) {
        game.show(GachaResultScene::createScene(*shown));
        game.play(std::string("wait-node BtnOk\n frames 30\n expect-inside NodeResultItems ItemsPanel\n shot ") +
                  picture);
        const engine::Vec2 middle = drive::windowRectOf(*drive::findByPath("NodeResultItems").at(0)).center();
        std::map<float, std::vector<float>> rows;
        for (engine::Node* item : drive::findByPath("GetItemSequenceShowView").at(0)->getChildren()) {
            const engine::Vec2 cell = drive::windowRectOf(*item).center();
            // Rounding the height puts cells that differ by a fraction of a pixel into the same
            // row. The map also sorts the rows by height, which the vertical check below uses.
            rows[std::round(cell.y)].push_back(cell.x);
        }
        // Seven results need two rows and one needs a single row. The assertion also guards the
        // reads of the first and last row below.
        ASSERT_EQ(rows.size(), shown->results.size() > 5 ? 2u : 1u);
        // The midpoint of the first and last cell is the middle of the row, provided the children
        // are laid out in order along it. With a single row, the vertical check compares that
        // row's own height with the panel's middle.
        for (const auto& [y, row] : rows)
            EXPECT_NEAR((row.front() + row.back()) / 2, middle.x, 1) << "the row at " << y;
        EXPECT_NEAR((rows.begin()->first + rows.rbegin()->first) / 2, middle.y, 1);
        game.play("tap BtnOk\n wait-scene GachaTopScene");
    }
}

TEST_F(GachaTop, ADrawWhoseAnswerWasLostIsPaidOnceWhenRetried)
{
    open(1);
    const auto owned = [] {
        return std::pair(Model::HunterItemsModel::getInstance()->GetHunterItem(Model::ItemId::Crystal)->quantity,
                         Model::HunterEquipsModel::getInstance()->rows().size());
    };
    const auto [crystals, pieces] = owned();
    game.server().addFault({.path = "/play", .served = true});
    // The first OK confirms the draw and the second, on the error dialog, sends the request again.
    game.play("tap @gachabutton_2[0]\n tap SimpleDialogLayer/BtnOk\n wait-text 通信エラー\n frames 60\n"
              "tap SimpleDialogLayer/BtnOk\n wait-scene GachaAnimationScene\n until node +ok_button do tap-at 320 800\n"
              "tap +ok_button\n wait-scene GachaTopScene\n wait-node @gachabutton_3");
    // Both requests reached the server, yet 25 crystals and one piece are the whole difference:
    // the repeat has to be answered with the draw already made.
    EXPECT_EQ(game.server().requestCount("/play"), 2u);
    EXPECT_EQ(owned(), std::pair(crystals - 25, pieces + 1));
}

TEST_F(GachaTop, AFailedRequestEndsItsIndicatorWhetherItsAnswerMakesADialogOrNot)
{
    // An answer that lacks its keys makes no dialog of its own.
    game.server().addFault({.path = "/play", .status = 200, .body = "{}"});
    open(1);
    game.play("tap @gachabutton_2[0]\n tap SimpleDialogLayer/BtnOk\n wait-text 不明なエラーが発生しました。\n"
              "tap SimpleDialogLayer/BtnOk\n frames 10\n expect-no-node ShortLoadingLayer\n"
              "tap @button_detail[0]\n wait-node GachaDetailLayer");

    // A list that is not retried shows nothing, and the screen can still be left.
    game.server().addFault({.path = "/gachas/all/get", .status = 500, .body = "{}"});
    // Shown directly, since `open` waits for a draw button and none appears when the list fails.
    game.show(GachaTopScene::createScene(1));
    game.play("patience 120\n wait-text 通信に失敗しました。\n tap SimpleDialogLayer/BtnOk\n frames 10\n"
              "expect-no-node ShortLoadingLayer\n expect-no-node @gachabutton_2\n tap Footer/MypageButton\n"
              "wait-scene MypageScene");
}

TEST_F(GachaTop, AnArchiveThatCannotBeFetchedSaysSoAndCanBeTriedAgain)
{
    // The fault is spent on the first fetch, so the OK on the dialog starts a second one that
    // succeeds and brings up the buttons.
    game.server().addFault({.path = "gachas.zip", .status = 404});
    game.show(GachaTopScene::createScene(1));
    game.play(
        "patience 120\n wait-text ガチャの情報を取得できませんでした。\n frames 5\n shot gacha-archive-error.png\n"
        "expect-no-node ShortLoadingLayer\n tap SimpleDialogLayer/BtnOk\n wait-node @gachabutton_2");
}

TEST_F(GachaTop, TheCursorGlidesToTheTappedCategory)
{
    open(1);
    // Measured in window coordinates, the same as the target's text, so the two can be compared
    // although they hang under different nodes.
    const auto cursorX = [] { return drive::windowRectOf(*drive::findByPath("selector/Frame").back()).center().x; };
    const float from = cursorX();
    const float to = drive::windowRectOf(*drive::findByText("ノーマル").back()).center().x;
    game.play("tap-text ノーマル");
    std::vector<float> path;
    // Each position is taken before the frame advances, so the first is where the cursor stands
    // right after the tap and the last is eleven frames later.
    for (int frame = 0; frame < 12; ++frame) {
        path.push_back(cursorX());
        game.frames(1);
    }
    // Sorted means rising or equal, so this holds only because the tapped category lies to the
    // right of the starting one. The checks after it require that the cursor has already left its
    // start, is still more than 20 short of the target at first, and ends within 2 of it.
    EXPECT_TRUE(std::ranges::is_sorted(path)) << "it moves one way";
    EXPECT_GT(path.front(), from);
    EXPECT_LT(path.front(), to - 20) << "it does not jump";
    EXPECT_NEAR(path.back(), to, 2);
}
