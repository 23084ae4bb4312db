// A packet from the room service: its decoding, and its payload as each of the game events.
#include "game/realtime/BattleModels.h"
#include "game/realtime/PhotonEventEntity.h"
#include "game/realtime/PhotonManager.h"
#include "platform/rooms/Protocol.h"
#include "tools/fuzz/Fuzz.h"

using namespace QVN;
using namespace ExitGames;
using Model::Entity::PhotonEventEntity;

namespace {

void receive(uint8_t code, const Common::Hashtable& payload)
{
    const PhotonEventEntity entity{.playerNr = 1, .eventCode = code, .payload = payload};
    PhotonManager::getInstance()->HandleEvent(
        System::EventData<PhotonEventEntity>::New(PhotonEventEntity::Category, entity, 0));
}

} // namespace

void fuzz::feed(std::string_view input)
{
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
    Model::BattleHunterModel::getInstance()->clear();
    Model::BattleMonsterModel::getInstance()->clear();
}
