// What a hunter wears, and its saved sets.

#include "game/records/HunterRequestDtos.h"
#include "game/rules/EquipLogic.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"

#include <set>

namespace server::api {

using namespace QVN::Model;

namespace {

/// Refuses a set that the hunter cannot wear.
void wear(Call& call, const HunterEquipUpdateRequestEquipsListDto& ids)
{
    Player& me = call.me();
    // Holds the ids of the hunter's own pieces, not of their master rows: one piece cannot fill
    // two places, while two pieces of the same equipment can.
    std::set<uint32_t> taken;
    const auto take = [&](uint32_t id, EquipType slot) {
        const HunterEquipDto piece = me.equip(id);
        const EquipDto& row = call.masters.get(master::Equips, piece.equip_id);
        // A sub place takes a piece of any type and skips the base check below; every other place
        // needs its own type.
        require(taken.insert(id).second && (slot == EquipType::Sub || piece.equip_type == slot), Error::BadRequest);
        require(slot == EquipType::Sub || EquipLogic::forBase(row, call.rules.rarityOf(row)), Error::UnfitEquip);
        require(!EquipLogic::isRepairing(piece), Error::EquipInUse);
        return piece;
    };

    // Filled apart and moved into the hunter only at the end, so a refusal halfway leaves the worn
    // set as it was. A place that the request leaves out ends up empty, as nothing is carried over
    // from the old set.
    EquipsListDto set;
    set.weapon = take(ids.weapon.id, EquipType::Weapon);
    for (const auto& [piece, slot] : {std::pair(ids.accessory, EquipType::Accessory),
                                      {ids.head, EquipType::Head},
                                      {ids.body, EquipType::Body},
                                      {ids.back, EquipType::Back},
                                      {ids.feet, EquipType::Feet}}) {
        if (piece)
            *set.hunterEquipDtoByEquipType(slot) = take(piece->id, slot);
    }
    require(ids.subs.size() <= me.hunter.max_subs, Error::LimitReached);
    for (const auto& piece : ids.subs)
        set.subs.push_back(take(piece.id, EquipType::Sub));
    me.hunter.hunter_equips = std::move(set);
}

void update(Call& call, const HunterEquipUpdateRequestDto& body)
{
    wear(call, body.equips);
}

DeckDto& deckOfPath(const Call& call, HunterDeckDto& decks)
{
    // Paths count the sets from 1, so number 1 is decks[0]. The check must come first, as 0 would
    // index before the array.
    require(call.number() >= 1 && call.number() <= HunterDeckDto::DeckCount, Error::NotFound);
    return decks.decks[call.number() - 1];
}

/// Pieces that are gone or in training are left out; without its weapon a set cannot be worn.
void loadDeck(Call& call)
{
    // A copy that is never written back: what is left out below stays in the saved set, and can be
    // worn again once its training ends.
    HunterDeckDto decks = call.store.get(table::HunterDecks, call.callerId, call.callerId);
    EquipsListDto& set = deckOfPath(call, decks).equips;
    // Cleared beforehand because wear() refuses the whole set for a single piece in training.
    EquipLogic::forEachHunterEquip(set, [&](HunterEquipDto& slot) {
        const auto piece = call.store.find(table::HunterEquips, call.callerId, slot.id.value_or(0));
        if (!piece || EquipLogic::isRepairing(*piece))
            slot = {};
    });
    require(set.weapon.exists(), Error::UnfitEquip);
    // Through the same checks as a set sent by the client, so a saved set with more subs than
    // max_subs now allows is refused.
    wear(call, HunterEquipUpdateRequestDto(set).equips);
}

void storeDeck(Call& call, const EquipsListDto& set)
{
    HunterDeckDto decks = call.store.get(table::HunterDecks, call.callerId, call.callerId);
    // The reference points into `decks`, so this changes the local row, which is then written
    // whole with the other sets untouched.
    deckOfPath(call, decks).equips = set;
    call.store.put(table::HunterDecks, call.callerId, call.callerId, decks);
}

} // namespace

void addEquipmentEndpoints(Router& router)
{
    router.add<EndpointId::HuntersEquipsUpdate>(update);
    router.add<EndpointId::HuntersDecksLoad>(loadDeck);
    router.add<EndpointId::HuntersDecksRegister>([](Call& call) { storeDeck(call, call.me().hunter.hunter_equips); });
    // An empty set has no weapon, so loading it is refused until another is registered.
    router.add<EndpointId::HuntersDecksReset>([](Call& call) { storeDeck(call, {}); });
}

} // namespace server::api
