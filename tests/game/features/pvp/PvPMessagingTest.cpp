/*
 * Feeds room events into the network logic by hand and checks which PvP observers hear them, in
 * what order, and which chat texts are dropped. The listeners write into one shared list, so its
 * order is the order of delivery. They are never registered by the tests: being made is enough to
 * hear, and being destroyed ends it.
 */
#include "game/features/pvp/PvPMessaging.h"
#include "game/base/Maybe.h"
#include "game/realtime/NetworkLogic.h"
#include "game/realtime/PhotonManager.h"

#include <gmock/gmock.h>

namespace QVN::PvP {
namespace {

using namespace Photon;
using ExitGames::Common::Hashtable;
using ExitGames::Common::JString;

/// Notes what it hears, by name.
struct Listener : PvPPhotonObserver {
    explicit Listener(std::vector<std::string>& heard, std::string name) : heard(heard), name(std::move(name)) {}

    void onReceiveQuestReady() override { heard.push_back(name + " ready"); }
    void onReceiveQuestLoadComplete() override { heard.push_back(name + " loaded"); }
    void onReceiveChatMessage(int, int playerId, const Model::Dto::PhotonMessageDto& message) override
    {
        heard.push_back(name + " " + std::to_string(playerId) + ":" + message.message);
    }
    void onReceiveElapsedTime(int seconds) override
    {
        // Noted before the callback runs, because the callback may add or destroy other listeners
        // whose notes must come after.
        heard.push_back(name + " " + std::to_string(seconds));
        Maybe::call(onTime);
    }

    // Owned by the fixture, which outlives the listeners that the tests keep as locals.
    std::vector<std::string>& heard;
    std::string name;
    std::function<void()> onTime;
};

class PvPMessaging : public testing::Test {
protected:
    PvPMessaging() { PvPPhotonController::getInstance()->initListener(); }

    void receive(ReceiveCode code, const Hashtable& payload, int sender = kRoomSender)
    {
        // Enters where events from the room arrive, so decoding and passing on are both covered.
        PhotonManager::getInstance()->getNetworkLogic()->onQVNEventAction(sender, nByte(code), payload);
    }

    std::vector<std::string> heard;
};

TEST_F(PvPMessaging, RoomEventsReachEveryObserverInOrderAndOnlyThoseStillThere)
{
    Listener first(heard, "a");
    auto second = std::make_unique<Listener>(heard, "b");
    receive(ReceiveCode::QuestReady, {{0, nByte(ReadyKind::WaveReady)}});
    receive(ReceiveCode::QuestReady, {{0, nByte(ReadyKind::Loaded)}});
    second.reset();
    receive(ReceiveCode::QuestReady, {{0, nByte(ReadyKind::WaveReady)}});
    EXPECT_THAT(heard, testing::ElementsAre("a ready", "b ready", "a loaded", "b loaded", "a ready"));
}

TEST_F(PvPMessaging, AnObserverMadeDuringANotificationHearsItAndOneDestroyedHearsNoMore)
{
    Listener first(heard, "a");
    auto doomed = std::make_unique<Listener>(heard, "c");
    std::unique_ptr<Listener> late;
    first.onTime = [&] {
        // Runs while the observers are being notified: "b" joins and still hears the 90, while
        // "c", registered from the start, is gone before its turn.
        if (!late)
            late = std::make_unique<Listener>(heard, "b");
        doomed.reset();
    };
    receive(ReceiveCode::ElapsedTime, {{0, 90}});
    EXPECT_THAT(heard, testing::ElementsAre("a 90", "b 90"));
}

TEST_F(PvPMessaging, OnlyChatThatReadsAsAMessageIsPassedOn)
{
    Listener listener(heard, "a");
    // The first text is passed on. The second has the same shape but carries -1, and the third is
    // no JSON at all, so both are dropped.
    for (const std::string text : {R"({"\"":0,"\\":"やあ"})", R"({"\"":-1,"\\":"x"})", "やあ"})
        receive(ReceiveCode::ChatMessage, {{0, JString::fromUtf8(text)}}, 2);
    EXPECT_THAT(heard, testing::ElementsAre("a 2:やあ"));
}

} // namespace
} // namespace QVN::PvP
