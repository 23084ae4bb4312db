/*
 * Sends purchases and push token requests through PushPayHelper to a fake host and feeds the
 * host's JSON events back into it. The store answers a purchase by raising an event, and the
 * helper deals with it when ticked. What the player would see is collected in one list of strings,
 * so the tests can check calls to the screen by their order.
 */
#include "game/model/PushPayHelper.h"
#include "game/model/GlobalContext.h"
#include "platform/host/DesktopHost.h"
#include "tests/support/platform/TempSave.h"

#include <gmock/gmock.h>

namespace QVN::Helper {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PushPay : public testing::Test {
protected:
    struct Screen : engine::Object, PurchaseScreen {
        explicit Screen(std::vector<std::string>& shown) : shown(shown) {}
        void startShortLoading() override { shown.push_back("start"); }
        void stopShortLoading() override { shown.push_back("stop"); }
        void showPurchaseError(const std::string& title, const std::string& body) override
        {
            shown.push_back(title + ':' + body);
        }

        std::vector<std::string>& shown;
    };

    /// A host whose player buys at once what its store sells, which is only "pack".
    struct Store : host::DesktopHost {
        // Records each message, then handles purchases itself and leaves the rest, such as the
        // push token request, to the desktop host.
        void RecieveCppMessage(const std::string& json) override
        {
            calls.push_back(json);
            if (json.find(R"("calling_method_name":"purchaseRequest")") == std::string::npos)
                return DesktopHost::RecieveCppMessage(json);
            const std::string answer = json.find(R"("ProductId":"pack")") != std::string::npos
                                           ? R"({"status":"1","product_id":"pack","identifire":"t"})"
                                           : R"({"status":"2","error_description":"購入を完了できませんでした。"})";
            const std::string event =
                R"({"event_name":"PurchaseResponseCallBack","calling_method_params":)" + answer + '}';
            // Raised before the purchase message has returned, so the answer is already there when
            // a test next calls Tick.
            host::entryPoints().event(nullptr, nullptr, event.c_str());
        }

        std::vector<std::string> calls;
    };

    PushPay()
    {
        // The installed host owns the store from here on; the fixture's raw pointer only looks
        // into it and must not be deleted.
        host::install(std::unique_ptr<host::Host>(store));
        helper.SetHandleBaseScene(engine::make<Screen>(shown));
    }

    void raise(const std::string& name, const std::string& params)
    {
        const std::string json = R"({"event_name":")" + name + R"(","calling_method_params":)" + params + '}';
        host::entryPoints().event(nullptr, nullptr, json.c_str());
        helper.Tick();
    }

    support::TempSave save;
    Store* store = new Store;
    PushPayHelper& helper = *PushPayHelper::getInstance();
    std::vector<std::string> shown;
};

TEST_F(PushPay, EveryAnswerStopsTheIndicatorAndARefusalIsExplained)
{
    // The quote in the product name must reach the host escaped, or the message would not be valid
    // JSON.
    helper.PurchaseRequest("un\"known");
    helper.Tick();
    EXPECT_THAT(store->calls, ElementsAre(HasSubstr(R"("calling_method_params":{"ProductId":"un\"known"})")));
    raise("PurchaseResponseCallBack", "[]");
    raise("PurchaseResponseCallBack", R"({"status":2,"error_description":7})");
    // The store's refusal gives the first stop and the full error. The array gives a bare stop.
    // The last answer has a numeric status, which still counts as a refusal, and a description
    // that isn't a string, which is shown as empty text.
    EXPECT_THAT(shown, ElementsAre("start", "stop", "エラー:購入を完了できませんでした。", "stop", "stop", "エラー:"));

    shown.clear();
    // Nothing else keeps the screen alive, so draining the pool destroys it and the update clears
    // weak references to it. The next purchase has to run without a screen.
    engine::Object::drainAutoreleased();
    ScopedWeakRefManager::getInstance()->update();
    helper.PurchaseRequest("unknown");
    helper.Tick();
    EXPECT_THAT(shown, ElementsAre());
}

TEST_F(PushPay, APurchaseStaysOpenBeforeLogin)
{
    helper.PurchaseRequest("pack");
    helper.Tick();
    // With nobody logged in, the retry neither touches the screen nor sends the host another
    // message.
    helper.RetryPurchaseTransaction();
    EXPECT_THAT(shown, ElementsAre("start", "stop"));
    EXPECT_THAT(store->calls, ElementsAre(HasSubstr("purchaseRequest")));
}

TEST_F(PushPay, KeepsThePushTokenAndIgnoresBadOnes)
{
    helper.PushTokenRequest();
    helper.Tick();
    // None of these holds a token string, so the one from the desktop host has to survive all
    // three.
    for (const char* params : {"null", "{}", R"({"token":1})"})
        raise("pushTokenSendToCPP", params);
    EXPECT_EQ(Model::context().system.deviceToken, "desktop-" + store->getDeviceId());
}

} // namespace
} // namespace QVN::Helper
