// A packet from the room service: its decoding, and its payload as each of the game events, heard also by the duel's
// listeners and the three layers that keep who is in its room.
#include "game/features/pvp/PvPMessaging.h"
#include "game/features/pvp/PvPRoomManagers.h"
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/RoomMessages.h"
#include "game/records/RoomWire.h"
#include "platform/rooms/Protocol.h"
#include "tools/fuzz/Fuzz.h"

using namespace QVN;
using namespace ExitGames;
using Model::Entity::PhotonEventEntity;
namespace Game = QVN::Photon;
namespace Wire = ExitGames::Photon;

namespace {

using Values = Game::RoomWire<Common::Object, Common::Hashtable, Common::JString>;

void receive(uint8_t code, const Common::Hashtable& payload)
{
    const PhotonEventEntity entity{.playerNr = 1, .eventCode = code, .payload = payload};
    PhotonManager::getInstance()->HandleEvent(
        System::EventData<PhotonEventEntity>::New(PhotonEventEntity::Category, entity, 0));
}

/// A screen's copy of the room, as the matching and result screens keep it.
std::shared_ptr<PvP::PvPMatchingSceneRoomManager> listenAsADuel()
{
    PvP::PvPPhotonController::getInstance()->initListener();
    PvP::PvPMatchingRoomManager::getInstance();
    auto screen = PvP::PvPMatchingSceneRoomManager::create();
    screen->init();
    return screen;
}

} // namespace

void fuzz::feed(std::string_view input)
{
    static const auto screen = listenAsADuel();
    using namespace ExitGames::Photon;
    const auto message = decode({reinterpret_cast<const nByte*>(input.data()), input.size()});
    if (!message)
        return;
    require(decode(encode(*message)).has_value(), "what was decoded can be passed on");

    const auto* event = std::get_if<EventData>(&*message);
    if (!event)
        return;
    // Each parameter counts as one event, so that an input can set a party up and then act on it.
    for (const auto& [code, payload] : event->parameters)
        receive(code, payload.as<Common::Hashtable>());
    screen->setSelfReadyState(false);
    PvP::PvPRoomManager::getInstance()->forgetTheGame();
    Model::BattleHunterModel::getInstance()->clear();
    Model::BattleMonsterModel::getInstance()->clear();
}

std::vector<std::string> fuzz::seeds()
{
    namespace Receive = Game::Receive;
    const auto packet = [](const Common::Dictionary& events) {
        const Common::ByteArray bytes = Wire::encode(Wire::EventData{Wire::Event::Game, events});
        return std::string(bytes.begin(), bytes.end());
    };
    const auto event = [](const auto& message) {
        return std::pair{nByte(message.code), Common::Object(Values::out(Game::encode(message)))};
    };
    const auto hunter = [](int player, int hunterId, int position) {
        return Receive::HunterState{
            .playerId = player, .hunterId = hunterId, .hp = 3000, .maxHp = 3000, .roomPositionNo = position};
    };
    const std::vector party{hunter(1, 200001, 0), hunter(2, 200002, 1)};
    const Model::Dto::PhotonMessageDto voice{Model::Dto::PhotonMessageDto::Voice, "", {{1, 2}}};

    std::vector<std::string> seeds;
    // Each message of the table that the room sends, with its defaults.
    std::apply([&](const auto&... each) { (seeds.push_back(packet({event(each)})), ...); }, Game::ReceiveMessages{});
    // Two hunters meet, one is ready and speaks, the duel starts, one is hit, and it ends.
    seeds.push_back(packet({
        event(Receive::HunterUpdated{party}),
        event(Receive::PvPMatchingReadyUpdate{int(Game::PvPReadyType::Ready)}),
        event(Receive::ChatMessage{Model::Dto::DtoHelper::toString(voice)}),
        event(Receive::QuestStart{.party = party, .key11 = 6, .key12 = 4, .key21 = 100, .key30 = 1, .key41 = 100}),
    }));
    seeds.push_back(packet({
        event(Receive::HunterUpdated{party}),
        event(Receive::PvPReceiveDamage{
            .senderDiff = {.hp = -200}, .sender = party[0], .opponent = party[1], .stamina = 40, .senderFlinches = 1}),
        event(Receive::PvPEnd{.result = 0, .winnerHunterId = 200001}),
        event(Receive::System{.kind = Game::SystemEvent::PvPClosed, .text = "闘技場は閉じています"}),
    }));
    return seeds;
}
