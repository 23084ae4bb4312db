/*
 * Exchanges JSON with a recording host in both directions. Outgoing calls land as strings in the
 * recorder's sent list; incoming answers and events enter through the host's entry points and
 * reach the callbacks in NativeCallHelper::tick, so the first two tests feed, tick and then
 * compare. The last test ends by taking the host away and checking the fallback values.
 */
#include "game/base/host/NativeCallHelper.h"
#include "game/base/host/Platform.h"
#include "platform/host/DesktopHost.h"

#include <gmock/gmock.h>

namespace {

using namespace QVN::Helper;
using testing::ElementsAre;
using zadurodi::NativeCallHelper;

class HostCalls : public testing::Test {
protected:
    struct Recorder : host::DesktopHost {
        void RecieveCppMessage(const std::string& json) override { sent.push_back(json); }
        void sendAnswersEvent(const std::string& json) override { sent.push_back(json); }
        void sendPartyTrackEvent(const std::string& name) override { sent.push_back(name); }
        void sendScreenName(const std::string& name, const std::string& hash) override { sent.push_back(name + hash); }

        std::vector<std::string> sent;
    };

    // The host is handed over by unique_ptr, while the raw pointer stays for reading sent. Its
    // member initializer has made the recorder before this body runs.
    HostCalls() { host::install(std::unique_ptr<host::Host>(recorder)); }
    static void answer(const char* json) { host::entryPoints().answer(nullptr, nullptr, json); }
    static void raise(const char* json) { host::entryPoints().event(nullptr, nullptr, json); }

    Recorder* recorder = new Recorder;
    std::vector<std::string> received;
};

TEST_F(HostCalls, EachCallbackGetsItsOwnAnswerOnceInATick)
{
    const auto receive = [&](const std::string& result) { received.push_back(result); };
    // Three shapes of call: one whose callback is disconnected at once but which is still sent,
    // one with an empty name that is not sent, and one with empty parameters that goes out without
    // that key.
    NativeCallHelper::callNativeMethod("a", "{}", receive).disconnect();
    NativeCallHelper::callNativeMethod("", "{}");
    NativeCallHelper::callNativeMethod("b", "", receive);
    NativeCallHelper::tick();
    // The numbers go on from the calls that came before in this process.
    ASSERT_EQ(recorder->sent.size(), 2u);
    const std::string key = R"("callback_index":)";
    const int first = std::stoi(recorder->sent[0].substr(recorder->sent[0].find(key) + key.size()));
    const std::string a = std::to_string(first), b = std::to_string(first + 1);
    EXPECT_THAT(recorder->sent,
                ElementsAre(R"({"calling_method_name":"a","callback_index":)" + a + R"(,"calling_method_params":{}})",
                            R"({"calling_method_name":"b","callback_index":)" + b + "}"));

    // The answers arrive on another thread and must wait for the tick on this one. For b, the
    // index given as a string is ignored, the next answer delivers its parameters as [1,2], and
    // the last finds the callback used up.
    std::thread([&] {
        answer((R"({"callback_index":)" + a + "}").c_str());
        answer((R"({"callback_index":")" + b + R"("})").c_str());
        answer((R"({"callback_index":)" + b + R"(, "calling_method_params": [1, 2]})").c_str());
        answer((R"({"callback_index":)" + b + "}").c_str());
    }).join();
    EXPECT_THAT(received, ElementsAre());
    NativeCallHelper::tick();
    EXPECT_THAT(received, ElementsAre("[1,2]"));
}

TEST_F(HostCalls, BadEventsAreDroppedAndNewOnesWaitATick)
{
    const zadurodi::ScopedConnection slot =
        NativeCallHelper::sendEventFromNative.connect([&](const zadurodi::NativeCallEvent& event) {
            received.push_back(event.name + '=' + event.params);
            raise(R"({"event_name":"next"})");
        });
    for (const char* json :
         {"", "[]", "{", "{}", R"({"event_name":1})", R"({"event_name":"a","calling_method_params":{}})"})
        raise(json);
    NativeCallHelper::tick();
    // Of the six inputs only the last has a string for a name. The event raised inside the slot is
    // not handled in the same tick, and its missing parameters read as null.
    EXPECT_THAT(received, ElementsAre("a={}"));
    NativeCallHelper::tick();
    EXPECT_THAT(received, ElementsAre("a={}", "next=null"));
}

TEST_F(HostCalls, AnalyticsAreFilteredAndAMissingHostIsHarmless)
{
    // Of these levels only 5 and 40 are reported, and only one of the two environments lets the
    // screen name out, with the hash from its function appended.
    for (unsigned level : {0, 5, 15, 40, 110})
        Platform::sendPartyTrackLevelAchievement(level);
    for (int env : {2, 3}) {
        Platform::setAnalyticsSource({env, [] { return "-hash"; }});
        Platform::sendAnalyticsScreenName("Top");
    }
    // The pairs are given as b, a and come out in key order, with the quotation mark escaped.
    Platform::sendAnswersEvent("e", {{"b", "\""}, {"a", "1"}});
    EXPECT_THAT(recorder->sent,
                ElementsAre("achievement5", "achievement40", "Top-hash",
                            R"({"event":"e","data":[{"key":"a","value":"1"},{"key":"b","value":"\""}]})"));

    host::install(nullptr);
    EXPECT_EQ(Platform::getBuildNo(), "1");
    EXPECT_EQ(Platform::genUUID(), "");
    EXPECT_FALSE(Platform::saveClientHash("x"));
    NativeCallHelper::callNativeMethod("a", "");
}

} // namespace
