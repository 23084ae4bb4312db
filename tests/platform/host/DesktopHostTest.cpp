/*
 * Exercises DesktopHost from outside: the identity it saves, the addresses it hands on for
 * opening, and the purchase sheet. The Store fixture talks to the host as the game does, with JSON
 * given to RecieveCppMessage, and taps the sheet's buttons by their names. Its hooks note each
 * credit that the host asks for and park the callback in answer, so a test plays the server by
 * calling answer when it likes. Replies to the game come through the global entryPoints().event
 * and gather in events(). A purchase therefore runs as request, press, answer, with frames stepped
 * before the sheet is looked for or expected gone.
 */
#include "platform/host/DesktopHost.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace host {
namespace {

using namespace std::literals;

TEST(DesktopHost, ClearingTheCacheKeepsTheAccount)
{
    const support::TempSave save;
    DesktopHost host;
    EXPECT_EQ(host.loadClientHash(), std::nullopt);
    // The s suffix keeps the zero byte, so the hash is three bytes long. Handled anywhere as a C
    // string, it would come back as "a" and fail the comparison below.
    ASSERT_TRUE(host.saveClientHash("a\0b"s));
    const std::string deviceId = host.getDeviceId();
    save.write("qvn_data/master_data/items", "rows");
    save.write("settings.dat", "token");

    host.cacheClear();

    // The folder itself has to survive the clearing, because is_empty throws for a path that does
    // not exist.
    EXPECT_TRUE(std::filesystem::is_empty(save.path() + "qvn_data"));
    EXPECT_TRUE(engine::files().exists("settings.dat"));
    // Fresh hosts are asked, so both values have to come from the save and not from the memory of
    // the host that wrote them.
    EXPECT_EQ(DesktopHost().loadClientHash(), "a\0b"s);
    EXPECT_EQ(DesktopHost().getDeviceId(), deviceId);
    // The shape of a random UUID: the third group opens with the version 4, the fourth with 8, 9,
    // a or b.
    EXPECT_THAT(deviceId, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(host.genUUID(), deviceId);
}

TEST(DesktopHost, OpensOnlyWebAndMailAddresses)
{
    std::vector<std::string> opened;
    DesktopHost host({.open = [&](const std::string& url) { opened.push_back(url); }});
    for (const char* url : {"https://a/?b=$(c)", "file:///etc/passwd", "/bin/sh", "--help", ""})
        host.openURL(url);
    host.sendMailToIntent("mailto:a@b");
    // An ampersand would separate fields in a mailto address, so the body has to carry it as %26.
    host.sendMail("&");
    EXPECT_THAT(opened, testing::ElementsAre("https://a/?b=$(c)", "mailto:a@b", "mailto:?body=%26"));
}

/// The store's sheet over a bare stage, with a catalogue of one product and a server that answers when told to.
class Store : public testing::Test {
protected:
    Store()
    {
        // sheet() searches the notification node, so one must be in place before a test asks for a
        // purchase.
        engine::director().setNotificationNode(engine::make<engine::Node>());
        engine::files().addSearchPath("assets/init_data/res");
        // The list is a function static that outlives each fixture. Without this, replies heard by
        // an earlier test would count in the next.
        events().clear();
        entryPoints().event = [](void*, void*, const char* json) { events().push_back(json); };
    }
    ~Store() override { entryPoints().event = nullptr; }

    static std::vector<std::string>& events()
    {
        static std::vector<std::string> heard;
        return heard;
    }

    // Pastes the product into the JSON as it stands, so it must hold no quote or backslash.
    void request(const std::string& product)
    {
        host.RecieveCppMessage(R"({"calling_method_name":"purchaseRequest","calling_method_params":{"ProductId":")" +
                               product + R"("}})");
        stage.frames();
    }

    engine::Node* sheet() const { return engine::director().getNotificationNode()->getChildByName("StoreSheet"); }

    // Walks down from the panel one name at a time: {"Asking", "Buy"} is the child Buy of the
    // child Asking. A missing step gives null, and the names after it are passed over instead of
    // being looked up on null.
    engine::Node* part(std::initializer_list<std::string_view> path) const
    {
        engine::Node* node = sheet() ? sheet()->getChildByName("Panel") : nullptr;
        for (const std::string_view name : path)
            node = node ? node->getChildByName(name) : nullptr;
        return node;
    }

    /// A touch on the middle of a visible button.
    void press(std::initializer_list<std::string_view> path)
    {
        // The parent is checked too, since the sheet hides a group such as Asking as a whole while
        // its buttons may keep their own visible flag. A failed assertion leaves this helper but
        // not the test that called it.
        engine::Node* button = part(path);
        ASSERT_TRUE(button && button->isVisible() && button->getParent()->isVisible());
        stage.tap(button->convertToWorldSpace(button->getContentSize().vec() / 2.f));
    }

    const support::TempSave save;
    support::Stage stage;
    void retry(DesktopHost& store)
    {
        store.RecieveCppMessage(R"({"calling_method_name":"retryPurchaseTransaction","calling_method_params":{}})");
    }

    // The hooks capture the fixture, so each host built from them reports into the same lists.
    // That lets a test compare what a second host sends with what the first one sent.
    DesktopHost::Hooks hooks()
    {
        return {
            .creditProduct =
                [this](const std::string& product, const std::string& transaction, DesktopHost::Hooks::Credited done) {
                    credited.push_back(product);
                    transactions.push_back(transaction);
                    // One callback is held at a time; a second credit would overwrite the first,
                    // so answer belongs to the latest entry in transactions.
                    answer = std::move(done);
                },
            .describeProduct = [](const std::string& product) -> std::optional<StoreProduct> {
                if (product != "pack")
                    return std::nullopt;
                return StoreProduct{"クリスタル5個", 120};
            }};
    }

    std::vector<std::string> credited, transactions;
    DesktopHost::Hooks::Credited answer;
    // Declared last, so that it is built after the save, the stage and the lists its hooks write
    // to, and destroyed before them.
    DesktopHost host{hooks()};
};

TEST_F(Store, AsksWithTheProductAndItsPriceAndCancellingBuysNothing)
{
    request("pack");
    ASSERT_TRUE(sheet());
    EXPECT_EQ(dynamic_cast<engine::Text*>(part({"Product"}))->getString(), "クリスタル5個");
    EXPECT_EQ(dynamic_cast<engine::Text*>(part({"Price"}))->getString(), "￥120");
    EXPECT_THAT(events(), testing::IsEmpty()) << "nothing is answered before the player has";

    press({"Asking", "Cancel"});
    EXPECT_THAT(credited, testing::IsEmpty());
    // Status 3 goes with the player's cancel; the tests below see 1 for a credited purchase and 2
    // for an unsold product or an unconfirmed credit.
    EXPECT_THAT(events(), testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("status":"3")"),
                                                              testing::HasSubstr("購入をキャンセルしました。"))));
    stage.frames();
    EXPECT_FALSE(sheet());
}

TEST_F(Store, BuysOnlyOnBuyAndSaysWhenItIsDone)
{
    request("pack");
    press({"Asking", "Buy"});
    EXPECT_THAT(credited, testing::ElementsAre("pack"));
    EXPECT_TRUE(part({"Working"})->isVisible());
    EXPECT_FALSE(part({"Asking"})->isVisible()) << "buy cannot be pressed twice";
    request("pack");
    EXPECT_THAT(credited, testing::ElementsAre("pack")) << "one purchase at a time";
    EXPECT_THAT(events(), testing::ElementsAre(testing::HasSubstr("ほかの購入の手続き中です。")));

    // An empty Credit stands for success: its default outcome is neither Refused nor Unconfirmed.
    answer({});
    EXPECT_THAT(events(), testing::ElementsAre(testing::_, testing::HasSubstr(R"("status":"1")")));
    EXPECT_TRUE(part({"Done"})->isVisible());
    press({"Done", "Close"});
    stage.frames();
    EXPECT_FALSE(sheet());
}

TEST_F(Store, RefusesWhatItDoesNotSellAndWhatTheServerRefuses)
{
    request("other");
    EXPECT_FALSE(sheet());
    EXPECT_THAT(events(), testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("status":"2")"),
                                                              testing::HasSubstr("この商品は購入できません。"))));
    request("pack");
    press({"Asking", "Buy"});
    answer({DesktopHost::Credit::Outcome::Refused, "上限です。"});
    // The wildcard is the reply about "other"; events() keeps what the whole test has heard.
    EXPECT_THAT(events(), testing::ElementsAre(testing::_, testing::HasSubstr("上限です。")));
    stage.frames();
    EXPECT_FALSE(sheet()) << "the game explains a refusal";
}

TEST_F(Store, KeepsACreditThatTheServerHasNotConfirmedAndSendsItAgainUntilItIsAnswered)
{
    using Outcome = DesktopHost::Credit::Outcome;
    request("pack");
    press({"Asking", "Buy"});
    answer({Outcome::Unconfirmed, "確認できません。"});
    EXPECT_THAT(events(), testing::ElementsAre(testing::AllOf(testing::HasSubstr(R"("status":"2")"),
                                                              testing::HasSubstr("確認できません。"))));
    stage.frames();
    EXPECT_FALSE(sheet());

    // The next game, on the same save, sends it again as the same transaction each time the game asks, and once at a
    // time, until the server answers.
    DesktopHost next(hooks());
    retry(next);
    retry(next);
    // Two retries made one new credit, because the first was still unanswered: the purchase and
    // one resend make two.
    ASSERT_EQ(transactions.size(), 2u);
    // The host that bought has told this one nothing, so the identifier can only have come through
    // the save.
    EXPECT_EQ(transactions[1], transactions[0]);
    answer({Outcome::Unconfirmed, "確認できません。"});
    EXPECT_EQ(events().size(), 1u) << "no screen waits for it";
    retry(next);
    ASSERT_EQ(transactions.size(), 3u);
    EXPECT_EQ(transactions[2], transactions[0]);
    answer({});
    EXPECT_THAT(events().back(),
                testing::AllOf(testing::HasSubstr(R"("status":"1")"), testing::HasSubstr(transactions[0])));
    // The game finishes it, and it is never sent again.
    next.RecieveCppMessage(R"({"calling_method_name":"completionPurchaseTransaction","calling_method_params":{)"
                           R"("ProductId":"pack","Identifier":")" +
                           transactions[0] + R"("}})");
    retry(next);
    // A third host shows that the completion reached the save and did not merely clear the second
    // host's memory.
    DesktopHost third(hooks());
    retry(third);
    EXPECT_EQ(transactions.size(), 3u);
}

TEST_F(Store, AKeptCreditThatTheServerRefusesIsDroppedAndTold)
{
    request("pack");
    press({"Asking", "Buy"});
    answer({DesktopHost::Credit::Outcome::Unconfirmed, "確認できません。"});
    retry(host);
    answer({DesktopHost::Credit::Outcome::Refused, "上限です。"});
    EXPECT_THAT(events().back(), testing::HasSubstr("上限です。"));
    retry(host);
    // The purchase and one resend. The retry after the refusal added nothing, so the credit is
    // gone from the list of those to send.
    EXPECT_EQ(transactions.size(), 2u);
}

} // namespace
} // namespace host
