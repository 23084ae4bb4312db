// Operations as the room service reads them: two hunters meet in a duel's room, get ready, and then each table in the
// input's parameters is one player's operation, by turns. What the room sends back must pass on again.
#include "game/records/RoomMessages.h"
#include "game/records/RoomWire.h"
#include "server/rooms/Switchboard.h"
#include "server/rooms/battle/BattleMasters.h"
#include "tools/fuzz/BareRoomBackend.h"
#include "tools/fuzz/Fuzz.h"

#include <filesystem>
#include <fstream>

using namespace ExitGames::Common;
using namespace ExitGames::Photon;
using server::rooms::Switchboard;
namespace Game = QVN::Photon;

namespace {

constexpr int kHost = 200001, kGuest = 200002, kComputer = 1000;
constexpr const char* kRoom = "pvp-1";
constexpr float kFrame = 1.0f / 30;

using Values = Game::RoomWire<Object, Hashtable, JString>;

/// Knows the two duelists and the computer's hunter, and issued the room's name.
class Backend final : public fuzz::BareRoomBackend {
public:
    std::optional<server::FighterData> fighter(int hunterId) override
    {
        if (hunterId != kHost && hunterId != kGuest && hunterId != kComputer)
            return std::nullopt;
        server::FighterData data{
            .hp = 3000, .attack = 400, .guard = 200, .luck = 20, .weaponType = 1, .weaponElement = 1, .skillId = 1};
        data.attackElement.fill(10);
        return data;
    }
    std::optional<int> computerOpponent(int) override { return kComputer; }
    bool claimRoomId(int, const std::string&) override { return true; }
};

const server::rooms::BattleMasters& masters()
{
    // The run script names the built content.
    static const auto loaded =
        server::rooms::BattleMasters::load(std::filesystem::path(std::getenv("VEZU_CONTENT")) / "masters");
    return loaded;
}

Hashtable asHunter(int hunterId)
{
    return {{Game::Property::HunterId, hunterId}, {Game::Property::GameType, JString::fromUtf8(Game::kPvPGameType)}};
}

void enter(Switchboard& board, Switchboard::Link link, int hunterId)
{
    board.opened(link, "127.0.0.1");
    board.received(link, {Operation::Hello,
                          {{Parameter::Application, Game::kApplicationId},
                           {Parameter::Version, Game::kApplicationVersion},
                           {Parameter::UserName, JString::fromUtf8(Game::kUserNamePrefix + std::to_string(hunterId))},
                           {Parameter::Credentials, Hashtable{{Game::kTicketCredential, L"ticket"}}}}});
    const JString room = JString::fromUtf8(kRoom);
    if (hunterId == kHost) {
        board.received(link, {Operation::CreateRoom,
                              {{Parameter::RoomName, room},
                               {Parameter::RoomProperties,
                                Hashtable{{Game::Property::RoomId, room},
                                          {Game::Property::HunterId, hunterId},
                                          {Game::Property::GameType, JString::fromUtf8(Game::kPvPGameType)}}},
                               {Parameter::MaxPlayers, nByte(Game::kPvPRoomSize)},
                               {Parameter::Visible, nByte(1)},
                               {Parameter::Open, nByte(1)},
                               {Parameter::PlayerProperties, asHunter(hunterId)}}});
    } else {
        board.received(link, {Operation::JoinRoom,
                              {{Parameter::RoomName, room}, {Parameter::PlayerProperties, asHunter(hunterId)}}});
    }
}

/// A table's entries under byte keys, as a game sends an operation's values.
Dictionary operationValues(const Hashtable& table)
{
    Dictionary values;
    for (const auto& [key, value] : table) {
        if (key.is<nByte>())
            values[key.as<nByte>()] = value;
        else if (key.is<int32_t>())
            values[nByte(key.as<int32_t>())] = value;
    }
    return values;
}

/// Gives the codes of the game events sent.
std::vector<int> passOn(Switchboard& board)
{
    std::vector<int> events;
    for (const auto& [link, message, bytes] : board.takeDeliveries()) {
        if (bytes)
            fuzz::require(decode(*bytes).has_value(), "what the room sends can be read");
        if (!message)
            continue;
        fuzz::require(decode(encode(*message)).has_value(), "what the room sends can be read");
        if (const auto* event = std::get_if<EventData>(&*message); event && event->code == Event::Game)
            events.push_back(event->parameters.get(Parameter::GameEventCode).as<nByte>());
    }
    return events;
}

std::vector<int> step(Switchboard& board, int frames = 1)
{
    std::vector<int> events;
    for (int frame = 0; frame < frames; ++frame) {
        board.update(kFrame);
        std::ranges::copy(passOn(board), std::back_inserter(events));
    }
    return events;
}

} // namespace

void fuzz::feed(std::string_view input)
{
    const auto message = decode({reinterpret_cast<const nByte*>(input.data()), input.size()});
    if (!message)
        return;
    const Dictionary* parameters = nullptr;
    nByte code = 0;
    if (const auto* request = std::get_if<OperationRequest>(&*message))
        std::tie(parameters, code) = std::pair(&request->parameters, request->code);
    else if (const auto* event = std::get_if<EventData>(&*message))
        std::tie(parameters, code) = std::pair(&event->parameters, event->code);
    if (!parameters)
        return;

    Backend backend;
    const server::RoomSettings settings;
    server::rooms::Writer writer(backend);
    Switchboard board({backend, masters(), settings, writer}, 1);
    enter(board, 1, kHost);
    // The room opens once the game server has given up its name, in the next update.
    board.update(0);
    enter(board, 2, kGuest);
    step(board);
    const auto everybody = [&board](Game::SendCode operation, nByte value) {
        for (const Switchboard::Link link : {1, 2})
            board.received(link, {nByte(operation), {{0, value}}});
        return step(board);
    };
    // A target whose duel never started would try nothing of it.
    fuzz::require(
        std::ranges::count(everybody(Game::SendCode::PvPMatchingReadyUpdate, nByte(Game::PvPReadyType::Ready)),
                           int(Game::ReceiveCode::QuestStart)) == 2,
        "both hunters hear the duel start");
    // An even code starts the input in the fight, an odd one before the duel has loaded.
    if (code % 2 == 0) {
        everybody(Game::SendCode::QuestReady, nByte(Game::ReadyKind::Loaded));
        fuzz::require(std::ranges::count(everybody(Game::SendCode::QuestReady, nByte(Game::ReadyKind::WaveReady)),
                                         int(Game::ReceiveCode::QuestReady)) == 2,
                      "both hunters hear the fight begin");
    }

    // Each table parameter is a run of operations by code, from the host under an even key and the guest under an
    // odd one.
    for (const auto& [key, run] : *parameters) {
        for (const auto& [code, values] : run.as<Hashtable>()) {
            const int number = code.is<nByte>() ? code.as<nByte>() : code.as<int32_t>();
            board.received(Switchboard::Link(1 + key % 2), {nByte(number), operationValues(values.as<Hashtable>())});
            step(board);
        }
    }
    // The request itself, as the guest's: entering, leaving and joining again.
    if (const auto* request = std::get_if<OperationRequest>(&*message))
        board.received(2, *request);
    step(board, 90);
    board.closed(1);
    step(board, 30);
}

std::vector<std::string> fuzz::seeds()
{
    std::vector<std::string> seeds;
    // Each twice: from the fight, and from before the duel has loaded.
    const auto add = [&seeds](const Dictionary& runs) {
        for (const nByte code : {nByte(0), nByte(1)}) {
            const ByteArray bytes = encode(OperationRequest{code, runs});
            seeds.emplace_back(bytes.begin(), bytes.end());
        }
    };
    const auto operation = [](const auto& message) {
        return HashtableEntry{nByte(message.code), Values::out(Game::encode(message))};
    };
    // Each message of the table that a game sends, from either side.
    std::apply(
        [&](const auto&... each) {
            (add({{nByte(seeds.size() / 2 % 2), Hashtable{operation(each)}}}), ...);
        },
        Game::SendMessages{});
    // An exchange of blows: the host attacks, the guest judges the hit and charges a skill.
    namespace Send = Game::Send;
    add({
        {0, Hashtable{operation(Send::QuestReady{Game::ReadyKind::Loaded})}},
        {1, Hashtable{operation(Send::QuestReady{Game::ReadyKind::Loaded}), operation(Send::ChatMessage{"よろしく"})}},
        {2, Hashtable{operation(Send::HunterAttackStart{1}), operation(Send::HunterAttackSuccess{1, 10})}},
        {3, Hashtable{operation(Send::PvPHunterDefenceCheck{1, Game::GuardResult::Hit, 10, 1, 0}),
                      operation(Send::HunterDefenceAnime{Game::GuardMotion::Up})}},
        {4, Hashtable{operation(Send::HunterSkillStart{2}), operation(Send::PvPButtonTapWhileStun{})}},
    });
    return seeds;
}
