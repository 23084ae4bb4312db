// What a quest's battle hands the game server when a fallen hunter's continue is still being paid as its quest ends.

#include "server/rooms/battle/Battle.h"
#include "tools/fuzz/BareRoomBackend.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using namespace server::rooms;
using namespace QVN::Photon;

const BattleMasters& masters()
{
    static const auto loaded = BattleMasters::load(
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content" / "masters");
    return loaded;
}

/// Pays a continue or refuses it, and keeps the ends that it is told of.
class Till final : public fuzz::BareRoomBackend {
public:
    bool payContinue(const std::string&, int) override { return pays; }
    bool questEnded(const std::string&, const server::QuestOutcome& outcome) override
    {
        ends.push_back(outcome);
        return true;
    }

    bool pays = true;
    std::vector<server::QuestOutcome> ends;
};

struct Heard final : Outlet {
    void send(int, const GameEvent& event) override { events.push_back(event); }
    void expel(int) override {}

    size_t count(ReceiveCode code) const { return size_t(std::ranges::count(events, code, &GameEvent::code)); }

    std::vector<GameEvent> events;
};

template <class Message>
Operation operation(const Message& message)
{
    return {Message::code, encode(message)};
}

/// One player of a single hit point against the first monster of the rows, fought until it has fallen and is offered
/// a continue. The writer has no thread: what the battle hands on is written only as the test asks for the answers.
struct Fallen {
    explicit Fallen(bool pays)
    {
        till.pays = pays;
        const server::FighterData data{.hp = 1, .attack = 1, .guard = 1, .weaponType = masters().weaponTypes[0].id};
        battle.emplace("room", std::vector<Hunter>{Hunter(1, 0, 77, data)},
                       std::vector<server::QuestWave>{{.monsterId = uint32_t(masters().monsters[0].id)}},
                       RoomServices{till, masters(), settings, writer}, heard, 1);
        battle->handle(1, operation(Send::QuestReady{ReadyKind::Loaded}));
        battle->update(0.1f);
        battle->handle(1, operation(Send::QuestReady{ReadyKind::WaveReady}));
        for (int frame = 0; frame < 30 * 120 && heard.count(ReceiveCode::ContinueTimeUpdate) == 0; ++frame)
            battle->update(1.0f / 30);
    }

    Till till;
    const server::RoomSettings settings;
    Writer writer{till};
    Heard heard;
    std::optional<Battle> battle;
};

TEST(Battle, AContinueWhosePayCrossesTheQuestsEndCountsInItsRecordOnlyWhenItWasPaid)
{
    struct Case {
        const char* name;
        bool pays;
        /// Ends the quest while the pay is in hand.
        void (*end)(Battle&);
        bool told; ///< The player is still there to hear its end.
    };
    const Case cases[] = {
        {"the hunter leaves", true, [](Battle& battle) { battle.leave(1); }, false},
        {"the hunter leaves", false, [](Battle& battle) { battle.leave(1); }, false},
        {"the time runs out", true,
         [](Battle& battle) {
             for (int second = 0; second <= kQuestTimeLimitSeconds; ++second)
                 battle.update(1);
         },
         true},
        {"the time runs out", false,
         [](Battle& battle) {
             for (int second = 0; second <= kQuestTimeLimitSeconds; ++second)
                 battle.update(1);
         },
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.name << (each.pays ? ", paid" : ", refused"));
        Fallen fallen(each.pays);
        ASSERT_EQ(fallen.heard.count(ReceiveCode::ContinueTimeUpdate), 1u);
        fallen.battle->handle(1, operation(Send::QuestLose{LoseAnswer::Continue}));
        each.end(*fallen.battle);
        fallen.writer.answer();

        ASSERT_EQ(fallen.till.ends.size(), 1u);
        EXPECT_EQ(fallen.till.ends[0].statistics.continues, each.pays ? 1 : 0);
        EXPECT_EQ(fallen.heard.count(ReceiveCode::QuestContinue), 0u) << "its quest is over";
        std::vector<int> told;
        for (const GameEvent& event : fallen.heard.events) {
            if (event.code == ReceiveCode::QuestEnd)
                told.push_back(decode<Receive::QuestEnd>(event.payload).continueCount);
        }
        if (each.told) {
            EXPECT_THAT(told, testing::ElementsAre(each.pays ? 1 : 0));
        }
    }
}

} // namespace
