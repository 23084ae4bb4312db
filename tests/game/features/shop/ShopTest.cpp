/*
 * Checks the shop's price, limit and capacity rules as plain functions, then plays the shop's
 * screens against a server that the test can edit, delay, fault or take down. The played tests
 * share a fixture that is a game client itself: scripts tap nodes, runUntil waits for a condition,
 * and the result is read from the client's tables, the server's store or its request counts.
 * Client and server state are separate, so a test that edits the server must decide whether the
 * client learns of it. Counts and balances are taken just before the step under test and compared
 * as differences afterwards.
 */
#include "game/base/StringHelper.h"
#include "game/features/shop/ExtendDialogViewModel.h"
#include "game/features/shop/ShopScenes.h"
#include "game/features/shop/ShopViewModels.h"
#include "game/model/PushPayHelper.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/helpers/InventoryItemHelper.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/model/tables/user/UserModel.h"
#include "game/records/ItemId.h"
#include "game/records/UserDto.h"
#include "game/ui/dialogs/ConfirmDialogs.h"
#include "platform/engine/widgets/Text.h"
#include "server/api/Accounts.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Device.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using namespace Model;
using ViewModel::ExtendDialogViewModel;
using ViewModel::NotExtendableReason;
using ViewModel::ShopCrystalViewModel;

// The extra text wins over the free count: with 5 free crystals the balloon counts them, with none
// it stays empty, and with an extra text the 5 goes unmentioned.
TEST(ShopCrystalViewModel, ABonusBalloonSaysTheExtraTextOrElseTheFreeCrystals)
{
    struct Case {
        std::string extra;
        uint32_t free;
        std::string shown;
    };
    for (const auto& [extra, free, shown] :
         {Case{"", 5, "5個お得！"}, Case{"", 0, ""}, Case{"おまけつき", 5, "おまけつき"}}) {
        const auto row = ShopCrystalViewModel::makeRow({.id = 3,
                                                        .display_name = "クリスタル",
                                                        .display_extra_text = extra,
                                                        .post_tax_price_android = 120,
                                                        .free_crystal = free});
        EXPECT_EQ(row.description, shown) << extra << " " << free;
        EXPECT_EQ(row.price, 120);
        EXPECT_EQ(row.crystalId, 3u);
    }
    EXPECT_EQ(View::ShopCrystalItemView::priceText(120), "￥120");
}

// A limit of 0 means no limit, so 999999 spent plus 1000 still passes. Otherwise spent plus price
// may not equal the limit: 4000 + 1000 reaches 5000 and is refused, 4000 + 980 = 4980 is not.
TEST(ShopCrystalViewModel, APurchaseMustStayBelowTheMonthsLimit)
{
    struct Case {
        uint32_t limit, spent, price;
        bool reached;
    };
    for (const auto& [limit, spent, price, reached] : {Case{0, 999999, 1000, false}, Case{5000, 4000, 1000, true},
                                                       Case{5000, 4000, 980, false}, Case{5000, 0, 5000, true}}) {
        const Dto::UserDto user{.billing_max = limit, .billing_current = spent};
        EXPECT_EQ(ShopCrystalViewModel::reachesLimit(user, price), reached) << limit << " " << spent << " " << price;
    }
}

// The maximum is judged before the crystals: at 60 of 60 with 0 crystals the answer is
// ReachedMaximum, not CrystalShortage. Holding exactly the price is enough, so 5 crystals pay for
// a price of 5 and 4 do not. An empty optional means that the extension may go ahead.
TEST(ExtendDialogViewModel, AnExtensionNeedsRoomAndTheCrystalsItCosts)
{
    struct Case {
        unsigned price, maximum, current, crystals;
        std::optional<NotExtendableReason> refusal;
    };
    for (const auto& [price, maximum, current, crystals, refusal] : {
             Case{5, 60, 59, 100, std::nullopt},
             Case{5, 60, 60, 100, NotExtendableReason::ReachedMaximum},
             Case{5, 60, 59, 5, std::nullopt},
             Case{5, 60, 59, 4, NotExtendableReason::CrystalShortage},
             Case{5, 60, 60, 0, NotExtendableReason::ReachedMaximum},
         })
        EXPECT_EQ(ExtendDialogViewModel::refusal(price, maximum, current, crystals), refusal)
            << current << " of " << maximum << ", " << crystals << " crystals";
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own client
// logged in as the same player, and request counts begin anew. Since the fixture is the game,
// tests call play, show, runUntil and server directly.
class Shop : public testing::Test, public support::Game {
protected:
    Shop() { playAs("veteran"); }

    // An item without a row counts as zero, so a balance can be compared even before the hunter
    // has ever held the item.
    static unsigned owned(unsigned itemId)
    {
        const Dto::HunterItemDto* row = HunterItemsModel::getInstance()->GetHunterItem(itemId);
        return row ? row->quantity : 0;
    }
    static const Dto::HunterDto& hunter() { return HunterModel::getInstance()->GetHunter(); }
    // Dereferences the row without a check, so the id must be in the items table. The test that
    // removes a row asks ItemsModel for the pointer instead.
    static const Dto::ItemDto& item(unsigned id) { return *ItemsModel::getInstance()->GetItem(id); }

    // Takes the last node found at the path and gives an empty string when there is none or it is
    // not a text, so a wrong path shows up as a failed comparison and not as a crash.
    static std::string text(const std::string& path)
    {
        const auto found = drive::findByPath(path);
        auto* label = found.empty() ? nullptr : dynamic_cast<engine::Text*>(found.back());
        return label ? label->getString() : "";
    }

    /// Changes the server's state, and has the game fetch the tables that it touched.
    void change(const std::function<void(server::api::World&, server::api::Player&)>& edit,
                std::initializer_list<TableId> tables)
    {
        // The client's own hunter id selects the player on the server, so the edit lands on the
        // account that is being played.
        const uint32_t id = hunter().id;
        server().edit([&](server::api::World& world) { edit(world, world.player(id)); });
        for (const TableId table : tables) {
            // Tables are fetched one at a time, each waited for before the next. The callback does
            // not look at the error code, so the flag means that an answer came; a test that wants
            // these fetches to succeed must set its faults after calling change.
            bool fetched = false;
            VersionDataManager::getInstance()->SingleFetch(table, [&](const Dto::ErrorCodeDto&) { fetched = true; });
            ASSERT_TRUE(runUntil([&] { return fetched; }));
        }
    }
    // Sets an exact balance whatever was held before: holding 40 and asking for 10 pays 40 away
    // and then gains 10. The item table is fetched afterwards, so owned() shows the new count on
    // return.
    void setCrystals(unsigned count)
    {
        change(
            [count](auto&, server::api::Player& me) {
                me.payItem(ItemId::Crystal, me.itemCount(ItemId::Crystal));
                me.gainItem(ItemId::Crystal, count);
            },
            {TableId::HunterItems});
    }
    // Reads the account from the server's store, not the client's copy, and returns it by value.
    // Tests use it to see that a change has really arrived there.
    Dto::UserDto serverUser()
    {
        Dto::UserDto user;
        const uint32_t id = hunter().id;
        server().edit([&](server::api::World& world) { user = world.store.get(server::api::table::Users, id, id); });
        return user;
    }

    // The client's view of the month's spending, which may lag behind serverUser(). GetUser
    // reports through its argument whether the row is the newest; that is ignored here, as callers
    // poll until the value fits.
    static uint32_t spent()
    {
        bool isNewest = false;
        return UserModel::getInstance()->GetUser(isNewest).billing_current;
    }

    void openShop() { show(ShopScene::createScene(ShopSceneInitialDialog::None)); }

    // The callback fills a local that is read on the next line, so the packs must be handed over
    // before GetCrystals returns; with an empty list at(0) throws. The pack is returned as a copy,
    // which stays valid when the table is fetched again.
    static Dto::CrystalDto firstPack()
    {
        CrystalsModel::Packs packs;
        CrystalsModel::getInstance()->GetCrystals([&](const auto& all) { packs = all; });
        return packs.at(0);
    }
};

TEST_F(Shop, TheExtensionQuestionNamesWhatItAddsAndItsPrice)
{
    // The type is set before the view is attached, and the parameters are read back without
    // running a frame, so attaching the view has to fill the dialog at once.
    const auto question = [](View::ExtendType type) {
        auto* dialog = View::ExtendDialogView::create();
        auto model = std::make_shared<ExtendDialogViewModel>();
        model->setExtendType(type);
        model->setTargetView(dialog);
        return dialog->getParam();
    };
    const Dto::ItemDto& equip = item(ItemId::EquipCapacityExtension);
    const auto equipQuestion = question(View::ExtendType::Equip);
    EXPECT_EQ(equipQuestion.dialogName, "装備所持枠拡張");
    EXPECT_EQ(equipQuestion.description,
              "クリスタルを消費して装備の所持枠を" + Helper::toString(equip.param) + "枠拡張しますか？");
    EXPECT_EQ(equipQuestion.consumption, int(equip.price));
    EXPECT_EQ(question(View::ExtendType::Material).description,
              "クリスタルを消費して素材の所持枠を" + Helper::toString(item(ItemId::MaterialCapacityExtension).param) +
                  "枠拡張しますか？");
    // Training has no fixed item here: the price comes from whatever slot the helper says is next,
    // and the player must still have one left to buy.
    const Dto::ItemDto* slot = ExtendAutoUpgradeHelper::nextExtendItem();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(question(View::ExtendType::Training).dialogName, "鍛錬枠拡張");
    EXPECT_EQ(question(View::ExtendType::Training).consumption, int(slot->price));
    // A value outside the three known types must give an empty question with no cost instead of
    // borrowing the text of another type.
    const auto unknown = question(View::ExtendType(7));
    EXPECT_EQ(unknown.dialogName, "");
    EXPECT_EQ(unknown.consumption, 0);

    std::optional<NotExtendableReason> heard;
    auto model = std::make_shared<ExtendDialogViewModel>();
    model->setExtendType(View::ExtendType(7));
    // The refusal may arrive in a later frame, hence the optional and the wait. The success
    // callback fails the test, so a wrong approval is reported by name and not just as a timeout.
    model->checkExtendable([] { FAIL() << "an unknown capacity is extendable"; },
                           [&](NotExtendableReason reason) { heard = reason; });
    ASSERT_TRUE(runUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(heard, NotExtendableReason::Unknown);
    EXPECT_EQ(Helper::toString(1.5f), "1.5");
}

TEST_F(Shop, AnExtensionWhoseRowIsMissingOffersNothing)
{
    const uint64_t revision = VersionDataManager::getInstance()->localRevision(TableId::Items);
    // Applies a change one revision above the one held, with no rows to add and the extension's id
    // in the list of rows to drop. The next line waits until the lookup gives null, since the rest
    // relies on the row being gone.
    support::Device::apply(TableId::Items, revision + 1, "[]",
                           "[" + std::to_string(ItemId::MaterialCapacityExtension) + "]");
    ASSERT_TRUE(runUntil([] { return !ItemsModel::getInstance()->GetItem(ItemId::MaterialCapacityExtension); }));
    auto* dialog = View::ExtendDialogView::create();
    auto model = std::make_shared<ExtendDialogViewModel>();
    model->setExtendType(View::ExtendType::Material);
    model->setTargetView(dialog);
    EXPECT_EQ(dialog->getParam().description, "現在は拡張できません。");
    EXPECT_EQ(dialog->getParam().consumption, 0);
    // Without its row the maximum is the base, which a new hunter has.
    std::optional<NotExtendableReason> heard;
    model->checkExtendable([] { FAIL() << "extendable without its row"; },
                           [&](NotExtendableReason reason) { heard = reason; });
    ASSERT_TRUE(runUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(heard, NotExtendableReason::ReachedMaximum);
}

TEST_F(Shop, AStartDialogOpensItsListAndTheAvatarButtonLeavesForTheAvatarMaker)
{
    show(ShopScene::createScene(ShopSceneInitialDialog::Zeny));
    play("wait-node ShopZenyItemView\n"
         "expect-no-node ShopCrystalLayer");
    show(ShopScene::createScene(ShopSceneInitialDialog::Crystal));
    play("wait-node ShopCrystalLayer");
    openShop();
    // With no initial dialog asked for, neither list may open by itself. The ten frames give one
    // time to appear before its absence is checked.
    play("frames 10\n"
         "expect-no-node ShopCrystalLayer\n"
         "expect-no-node ShopZenyLayer\n"
         "tap button_avatar\n"
         "wait-scene AvatarMakingScene");
}

TEST_F(Shop, TheAgeIsAskedOnceAndAPurchaseCreditsItsPackBelowTheLimit)
{
    openShop();
    play("tap button_crystal\n"
         "wait-node AgeVerificationDialogLayer");
    EXPECT_EQ(text("AgeVerificationDialogLayer/max_billing_age15"), "1ヶ月 5000円まで");
    EXPECT_EQ(text("AgeVerificationDialogLayer/max_billing_age19"), "1ヶ月 20000円まで");
    EXPECT_EQ(text("AgeVerificationDialogLayer/max_billing_age20"), "制限なし");
    // The dialog goes at once, before the server has answered.
    server().setDelay(std::chrono::milliseconds(300));
    play("tap button_age15\n"
         "expect-no-node AgeVerificationDialogLayer");
    // The delay is lifted before waiting for the server, whose stored limit of 5000 proves that
    // the choice was sent although the dialog had already closed.
    server().setDelay({});
    ASSERT_TRUE(runUntil([&] { return serverUser().billing_max == 5000; }));

    // Opens the list a second time. The 30 frames matter because an age dialog that came late
    // would otherwise be missed.
    play("tap ShopCrystalLayer/button_cancel\n"
         "wait-no-node ShopCrystalLayer\n"
         "tap button_crystal\n"
         "wait-node ShopCrystalItemView\n"
         "frames 30\n"
         "expect-no-node AgeVerificationDialogLayer");
    const Dto::CrystalDto pack = firstPack();
    // Two balances move by different amounts: Crystal rises by the pack's total_crystal,
    // PaidCrystal by its crystal field alone.
    const unsigned crystals = owned(ItemId::Crystal), paid = owned(ItemId::PaidCrystal);
    play("tap ShopCrystalItemView[0]\n"
         "tap StoreSheet/Buy");
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Crystal) == crystals + pack.total_crystal; }));
    EXPECT_EQ(owned(ItemId::PaidCrystal), paid + pack.crystal);
    ASSERT_TRUE(runUntil([&] { return spent() == pack.post_tax_price_android; }));
    play("tap StoreSheet/Close\n"
         "wait-no-node StoreSheet");

    // Landing on the limit is refused before the store is asked.
    change(
        [&](server::api::World& world, server::api::Player& me) {
            // Leaves exactly the pack's price below the limit. With a limit of 5000 and a pack at
            // 120, spending is set to 4880, and 4880 + 120 equals the limit, which already counts
            // as reached. The Users table is then fetched so that the client itself can refuse.
            server::api::changeAccount(world, server::api::table::Users, me.id(), [&](Dto::UserDto& user) {
                user.billing_current = user.billing_max - pack.post_tax_price_android;
            });
        },
        {TableId::Users});
    const size_t sales = server().requestCount("/shops/crystals/credit");
    play("tap ShopCrystalItemView[0]\n"
         "wait-text 課金上限");
    EXPECT_EQ(server().requestCount("/shops/crystals/credit"), sales);
    EXPECT_EQ(owned(ItemId::Crystal), crystals + pack.total_crystal);
}

TEST_F(Shop, AFailedAgeStateMayBeRetriedAndOtherwiseClosesTheList)
{
    openShop();
    // The two failures cover the first opening and the retry behind BtnOk. BtnCancel then gives up
    // and closes the list, and the zeny list opened afterwards shows that the shop is still
    // usable.
    server().addFault({.path = "/shops/age/all/get", .times = 2});
    play("tap button_crystal\n"
         "wait-node SimpleDialogLayer/BtnOk\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-node SimpleDialogLayer/BtnCancel\n"
         "tap SimpleDialogLayer/BtnCancel\n"
         "wait-no-node ShopCrystalLayer\n"
         "tap button_zeny\n"
         "wait-node ShopZenyItemView");
    EXPECT_EQ(server().requestCount("/shops/age/all/get"), 2u);
}

TEST_F(Shop, AFailedLimitCheckMayBeRetried)
{
    openShop();
    play("tap button_crystal\n"
         "tap button_age15\n"
         "wait-node ShopCrystalItemView");
    // The game's own fetch of the new limit must be over before the fault is set: else the fault may strike that
    // fetch, or miss it and let it bring the change below.
    ASSERT_TRUE(runUntil([&] {
        bool newest = false;
        return serverUser().billing_max == 5000 && UserModel::getInstance()->isNewest() &&
               UserModel::getInstance()->GetUser(newest).billing_max == 5000;
    }));

    // The account changes on the server (for real, so that its revision moves), and every fetch of it fails until the
    // server is mended.
    const auto fetchesUsers = [](const std::string&, const std::string& body) {
        // Only difference requests that name the users table are hit, so the other tables can
        // still be fetched while the account cannot.
        return body.find("\"users\"") != body.npos;
    };
    server().addFault({.path = "/client/differences/", .times = -1, .when = fetchesUsers});
    server().edit([&](server::api::World& world) {
        server::api::changeAccount(world, server::api::table::Users, hunter().id,
                                   [](Dto::UserDto& user) { user.billing_current = 1; });
    });
    // Waits for a whole round trip after the edit before tapping a pack. The limit check then
    // needs the account again, runs into the fault and shows the retry dialog.
    bool pinged = false;
    API::PingRequest().send([&](auto&&...) { pinged = true; });
    ASSERT_TRUE(runUntil([&] { return pinged; }));

    const unsigned crystals = owned(ItemId::Crystal);
    play("tap ShopCrystalItemView[0]\n"
         "wait-node SimpleDialogLayer/BtnOk");
    // The faults must go before BtnOk is tapped, since that tap repeats the check; once it
    // succeeds, the store's sheet opens without the pack being chosen again.
    server().clearFaults();
    play("tap SimpleDialogLayer/BtnOk\n"
         "tap StoreSheet/Buy");
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Crystal) > crystals; }));
    play("tap StoreSheet/Close\n"
         "wait-no-node StoreSheet\n"
         "wait-no-node SimpleDialogLayer\n"
         "wait-no-node ShortLoadingLayer");
}

TEST_F(Shop, ZenyIsBoughtOnlyWithTheCrystalsItCosts)
{
    const Dto::ItemDto& pack = item(ItemId::FirstZenyPack);
    // One crystal short is the closest case that must be refused. The request count of zero below
    // shows that the client refuses by itself without asking the server.
    setCrystals(pack.price - 1);
    openShop();
    play("tap button_zeny\n"
         "wait-node ShopZenyItemView\n"
         "tap ShopZenyItemView[0]\n"
         "wait-text クリスタル不足\n"
         "tap SimpleDialogLayer/BtnOk");
    EXPECT_EQ(server().requestCount("/shops/item/purchase"), 0u);

    // Exactly the price is the smallest balance that buys, and it must end at zero.
    setCrystals(pack.price);
    const unsigned zeny = owned(ItemId::Zeny);
    const std::string question =
        "クリスタルを" + std::to_string(pack.price) + "個消費して\n" + pack.name + "を購入しますか？";
    play("tap ShopZenyItemView[0]\n"
         "wait-node SimpleDialogLayer");
    EXPECT_FALSE(drive::findByText(question).empty()) << question;
    play("tap SimpleDialogLayer/BtnOk\n"
         "wait-text Zeny購入が完了しました。");
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Zeny) == zeny + unsigned(pack.param); }));
    EXPECT_EQ(owned(ItemId::Crystal), 0u);
}

TEST_F(Shop, TablesThatAFailedFetchLeftBehindStillFillTheListsAndCountTheCrystalsInSight)
{
    const Dto::ItemDto& pack = item(ItemId::FirstZenyPack);
    setCrystals(pack.price);
    // Set after setCrystals, whose own fetch would otherwise fail too. Local revisions of 0 then
    // make the three tables look outdated while their rows stay, so the lists and the crystal
    // count must come from those rows when the fetches fail.
    server().addFault({.path = "/client/differences/all/get", .times = -1});
    for (const TableId table : {TableId::Items, TableId::Crystals, TableId::HunterItems})
        VersionDataManager::getInstance()->setLocalRevision(table, 0);
    openShop();
    play("tap button_crystal\n"
         "wait-node ShopCrystalItemView");
    openShop();
    play("tap button_zeny\n"
         "wait-node ShopZenyItemView\n"
         "tap ShopZenyItemView[0]\n"
         "wait-node SimpleDialogLayer\n"
         "expect-no-text クリスタル不足");
    EXPECT_FALSE(
        drive::findByText("クリスタルを" + std::to_string(pack.price) + "個消費して\n" + pack.name + "を購入しますか？")
            .empty());
}

TEST_F(Shop, ARetryAfterALostAnswerPaysOnce)
{
    const Dto::ItemDto& pack = item(ItemId::FirstZenyPack);
    const Dto::ItemDto& extension = item(ItemId::MaterialCapacityExtension);
    // Ten times both prices leaves plenty for a second payment. With a tight balance, a retry that
    // was charged again would be refused as a shortage instead of showing up in the crystal count.
    setCrystals(10 * (pack.price + extension.price));
    const unsigned crystals = owned(ItemId::Crystal), zeny = owned(ItemId::Zeny);
    const unsigned materials = hunter().inventories.material.max;
    // The answer is lost after the purchase was made; the retry comes in another second, as a player's would.
    const auto loseTheAnswerThenRetry = [&](const std::string& path, const std::string& send, const std::string& done) {
        server().addFault({.path = path, .served = true});
        play(send + "\n"
                    "wait-text 通信エラー");
        // The first BtnOk belongs to the error dialog and sends the request again; the second
        // closes the message that reports success.
        play("frames 45\n"
             "tap SimpleDialogLayer/BtnOk\n"
             "wait-text " +
             done +
             "\n"
             "tap SimpleDialogLayer/BtnOk");
    };
    openShop();
    play("tap button_zeny\n"
         "wait-node ShopZenyItemView\n"
         "tap ShopZenyItemView[0]\n"
         "wait-node SimpleDialogLayer/BtnOk");
    loseTheAnswerThenRetry("/shops/item/purchase", "tap SimpleDialogLayer/BtnOk", "Zeny購入が完了しました。");
    play("tap ShopZenyLayer/button_cancel\n"
         "wait-no-node ShopZenyLayer\n"
         "tap button_material\n"
         "wait-node ExtendDialogView");
    loseTheAnswerThenRetry("/shops/inventories/materials/extend", "tap ExtendDialogView/button_ok", "拡張完了");
    // One pack and one extension are paid for, although each was requested twice. The zeny and the
    // material maximum must also have risen just once.
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Crystal) == crystals - pack.price - extension.price; }));
    EXPECT_EQ(owned(ItemId::Zeny), zeny + unsigned(pack.param));
    ASSERT_TRUE(runUntil([&] { return hunter().inventories.material.max == materials + unsigned(extension.param); }));
}

TEST_F(Shop, ACreditLeftUnconfirmedAfterTheSheetsMinuteIsSentAgainWhenTheShopOpensAndPaidOnce)
{
    openShop();
    play("tap button_crystal\n"
         "wait-node AgeVerificationDialogLayer\n"
         "tap button_age15\n"
         "wait-node ShopCrystalItemView\n"
         "frames 30");
    const Dto::CrystalDto pack = firstPack();
    const unsigned crystals = owned(ItemId::Crystal);
    const uint32_t spentBefore = serverUser().billing_current;
    // The server makes it while its answer is lost, and then stays away for longer than the sheet works.
    server().addFault({.path = "/shops/crystals/credit", .served = true});
    play("tap ShopCrystalItemView[0]\n"
         "tap StoreSheet/Buy");
    server().setAvailability(server::LocalServer::Availability::Down);
    // The frames outlast the sheet's own minute of trying. The player must then read that the
    // result is unconfirmed, not the general message of a failed connection, because the purchase
    // may have gone through.
    play("frames 1900\n"
         "wait-text 購入の結果を確認できませんでした。\n"
         "expect-no-text 通信に失敗しました。\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-no-node SimpleDialogLayer\n"
         "tap ShopCrystalLayer/button_cancel\n"
         "wait-no-node ShopCrystalLayer");
    server().setAvailability(server::LocalServer::Availability::Up);

    // The shop opens again, and the store sends the same transaction, which the server credited before.
    const size_t sales = server().requestCount("/shops/crystals/credit");
    openShop();
    ASSERT_TRUE(runUntil([&] { return server().requestCount("/shops/crystals/credit") > sales; }));
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Crystal) == crystals + pack.total_crystal; }));
    // requestCount counts what was sent and carriedOut what took effect: several sends, one
    // credit. The server's spending confirms it by rising by a single price.
    EXPECT_EQ(server().carriedOut(EndpointId::ShopsCrystalsCredit), 1u);
    EXPECT_EQ(serverUser().billing_current, spentBefore + pack.post_tax_price_android);
    // Finished, it is sent no more.
    play("frames 60");
    // The count is taken after 60 quiet frames and compared after another opening of the shop;
    // equality shows that the store no longer holds the transaction as unfinished.
    const size_t finished = server().requestCount("/shops/crystals/credit");
    openShop();
    play("frames 60");
    EXPECT_EQ(server().requestCount("/shops/crystals/credit"), finished);
    EXPECT_EQ(owned(ItemId::Crystal), crystals + pack.total_crystal);
}

TEST_F(Shop, ACreditMadeBeforeWhoseAnswerTheServerNoLongerHoldsIsMade)
{
    openShop();
    play("tap button_crystal\n"
         "wait-node AgeVerificationDialogLayer\n"
         "tap button_age15\n"
         "wait-node ShopCrystalItemView\n"
         "frames 30");
    // Made while its answer is lost; sent again, the server says that it was done and has let go of the answer.
    server().addFault({.path = "/shops/crystals/credit", .served = true});
    // The two faults on this path are met in turn: the first attempt takes effect but loses its
    // answer, the second gets this 409 with its code. The client has to read that as already done
    // and finish the transaction.
    server().addFault({.path = "/shops/crystals/credit", .status = 409, .body = R"({"code":40900001})"});
    const size_t sales = server().requestCount("/shops/crystals/credit");
    play("tap ShopCrystalItemView[0]\n"
         "tap StoreSheet/Buy");
    // Waits for at least two sends, then lets 60 frames pass so that a third would be caught by
    // the exact comparison at the end.
    ASSERT_TRUE(runUntil([&] { return server().requestCount("/shops/crystals/credit") >= sales + 2; }));
    play("frames 60\n"
         "tap StoreSheet/Close\n"
         "wait-no-node StoreSheet");
    EXPECT_EQ(server().carriedOut(EndpointId::ShopsCrystalsCredit), 1u);
    EXPECT_EQ(server().requestCount("/shops/crystals/credit"), sales + 2);
}

TEST_F(Shop, ACreditThatTheServerRefusesIsToldAtOnceAndNotSentAgain)
{
    openShop();
    play("tap button_crystal\n"
         "wait-node AgeVerificationDialogLayer\n"
         "tap button_age15\n"
         "wait-node ShopCrystalItemView\n"
         "frames 30");
    // The server must have the limit before the edit below subtracts the price from it; the fields
    // are unsigned, and a limit of 0 would wrap around to a huge number.
    ASSERT_TRUE(runUntil([&] { return serverUser().billing_max == 5000; }));
    const Dto::CrystalDto pack = firstPack();
    const unsigned crystals = owned(ItemId::Crystal);
    // The month fills meanwhile where the game does not see it, so that only the server refuses the pack.
    const uint32_t id = hunter().id;
    // Edits the server directly instead of calling change(), which would fetch Users and let the
    // client refuse the pack itself. Spending ends one above the landing point: with a limit of
    // 5000 and a pack at 120 it is 4881, and 4881 + 120 = 5001.
    server().edit([&](server::api::World& world) {
        server::api::changeAccount(world, server::api::table::Users, world.player(id).id(), [&](Dto::UserDto& user) {
            user.billing_current = user.billing_max - pack.post_tax_price_android + 1;
        });
    });
    const size_t sales = server().requestCount("/shops/crystals/credit");
    // The 300 frames leave time for a repeated send or a late message about an unconfirmed result.
    // A refusal is final, so neither may come, and the count below rises by exactly one.
    play("tap ShopCrystalItemView[0]\n"
         "tap StoreSheet/Buy\n"
         "frames 300\n"
         "expect-no-text 購入の結果を確認できませんでした。");
    EXPECT_EQ(server().requestCount("/shops/crystals/credit"), sales + 1);
    EXPECT_EQ(owned(ItemId::Crystal), crystals);
}

TEST_F(Shop, AnExtensionRaisesTheMaximumAndAShortageLeadsToTheCrystalShopAndBack)
{
    const unsigned materials = hunter().inventories.material.max;
    const Dto::ItemDto& extension = item(ItemId::MaterialCapacityExtension);
    // Just enough for one extension, so the second one, tried below, finds no crystals left.
    setCrystals(extension.price);
    openShop();
    play("tap button_material\n"
         "wait-node ExtendDialogView\n"
         "tap ExtendDialogView/button_ok\n"
         "wait-text 拡張完了");
    const unsigned raised = materials + unsigned(extension.param);
    play("expect-text 素材の所持枠が" + std::to_string(raised) +
         "枠に拡張されました。\n"
         "tap SimpleDialogLayer/BtnOk");
    ASSERT_TRUE(runUntil([&] { return hunter().inventories.material.max == raised; }));
    EXPECT_EQ(owned(ItemId::Crystal), 0u);

    // Baseline after the one extension that succeeded. Both later attempts, the one without
    // crystals and the one at the maximum, must leave it unchanged.
    const size_t extensions = server().requestCount("/extend");
    // BtnOk on the shortage message leads to the crystal list. The age has not been given yet in
    // this test, so its dialog has to be answered before the list can be cancelled, and the
    // extension question must not come back afterwards.
    play("tap button_equip\n"
         "wait-node ExtendDialogView\n"
         "tap ExtendDialogView/button_ok\n"
         "wait-text クリスタル不足\n"
         "tap SimpleDialogLayer/BtnOk\n"
         "wait-node ShopCrystalLayer\n"
         "tap button_age20\n"
         "wait-no-node AgeVerificationDialogLayer\n"
         "tap ShopCrystalLayer/button_cancel\n"
         "wait-no-node ShopCrystalLayer\n"
         "expect-no-node ExtendDialogView\n"
         "expect-node ShopLayer");
    EXPECT_EQ(server().requestCount("/extend"), extensions);

    change(
        [](server::api::World& world, server::api::Player& me) {
            // The highest capacity is the base plus the extension item's max_quantity. The
            // crystals given with it rule out a shortage as the cause of the refusal, and both
            // touched tables are fetched so that the client can see it.
            me.hunter.inventories.equip.max =
                BaseEquipCapacity +
                world.masters.get(server::api::master::Items, ItemId::EquipCapacityExtension).max_quantity;
            me.gainItem(ItemId::Crystal, 100);
        },
        {TableId::Hunters, TableId::HunterItems});
    play("tap button_equip\n"
         "wait-node ExtendDialogView\n"
         "tap ExtendDialogView/button_ok\n"
         "wait-text これ以上拡張できません。");
    EXPECT_EQ(server().requestCount("/extend"), extensions);
}

TEST_F(Shop, ARowShowsOneThumbnailHoweverOftenItIsFilledAndAnIndexPastTheEndBuysNothing)
{
    auto* row = showNode(View::ShopZenyItemView::create());
    // Filling the same row with 22, 23 and 22 again covers both a changed and a returning item.
    // Each filling must replace the thumbnail, so one child is left and not three. No extra text
    // is given, hence no balloon.
    for (const unsigned id : {22u, 23u, 22u})
        row->updateView({.title = "袋", .price = 5, .itemId = id});
    play("expect-no-node omake_hukidashi");
    ASSERT_NE(drive::findByPath("thunbnail_node").size(), 0u);
    EXPECT_EQ(drive::findByPath("thunbnail_node").back()->getChildren().size(), 1u);

    auto zeny = std::make_shared<ViewModel::ShopZenyViewModel>();
    zeny->setTargetView(View::ShopZenyLayer::create());
    EXPECT_EQ(zeny->GetItemDtoAtIndex(0)->id, unsigned(ItemId::FirstZenyPack));
    EXPECT_FALSE(zeny->GetItemDtoAtIndex(5).has_value());
    auto crystals = std::make_shared<ShopCrystalViewModel>();
    crystals->setTargetView(View::ShopCrystalLayer::create());
    // The crystal products may arrive some frames after the view is attached, so the valid index
    // is waited for first; otherwise the empty answer for index 99 would prove nothing.
    ASSERT_TRUE(runUntil([&] { return crystals->getProductIdAtIndex(0).has_value(); }));
    EXPECT_FALSE(crystals->getProductIdAtIndex(99).has_value());
    std::optional<bool> reached;
    // For an index without a pack the check answers that the limit is reached, which stops a
    // purchase just as a real limit does.
    crystals->paymentMaxCheck(99, [&](bool answer) { reached = answer; }, {});
    ASSERT_TRUE(runUntil([&] { return reached.has_value(); }));
    EXPECT_TRUE(*reached);
}

TEST_F(Shop, AnAnswerAfterTheListHasGoneTouchesNothing)
{
    openShop();
    play("tap button_zeny\n"
         "wait-node ShopZenyItemView");
    const unsigned zeny = owned(ItemId::Zeny);
    // The delay keeps the purchase unanswered while the scene is replaced by an empty one, so the
    // answer comes when the list that asked is gone.
    server().setDelay(std::chrono::milliseconds(300));
    play("tap ShopZenyItemView[0]\n"
         "tap SimpleDialogLayer/BtnOk");
    show(engine::Scene::create());
    server().setDelay({});
    // The purchase still counts: the zeny must reach the client's tables, while no completion
    // dialog may open over the new scene.
    ASSERT_TRUE(runUntil([&] { return owned(ItemId::Zeny) > zeny; }));
    play("frames 10\n"
         "expect-no-node SimpleDialogLayer");
}

TEST(ShopJoined, AClientOfAnotherServerCanBuyCrystalsToo)
{
    // Built by hand instead of through the fixture, to join the game to a server of its own. The
    // server is declared first, so it is destroyed last and outlives the game that uses it.
    support::TestServer server;
    support::Game game(server);
    game.playAs("veteran");
    // No age dialog is played here, so the confirmation is written straight into the account,
    // dated with the server's own clock.
    server->edit([](server::api::World& world) {
        server::api::changeAccount(world, server::api::table::Users, HunterModel::getInstance()->GetHunter().id,
                                   [&](Dto::UserDto& user) { user.last_age_confirmed_at = world.now; });
    });
    CrystalsModel::Packs packs;
    CrystalsModel::getInstance()->GetCrystals([&](const auto& all) { packs = all; });
    ASSERT_FALSE(packs.empty());
    // Dereferences the row unchecked, so the player must already hold crystals.
    const auto crystals = [] { return HunterItemsModel::getInstance()->GetHunterItem(ItemId::Crystal)->quantity; };
    const unsigned before = crystals();
    // Starts the purchase by product id without opening the shop, so this covers the store and the
    // credit alone, from the sheet to the client's balance.
    Helper::PushPayHelper::getInstance()->PurchaseRequest(packs.back().product_id);
    game.play("tap StoreSheet/Buy");
    ASSERT_TRUE(game.runUntil([&] { return crystals() == before + packs.back().total_crystal; }));
}

} // namespace
} // namespace QVN
