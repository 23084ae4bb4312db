#include "game/model/api/EquipRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/BulletinCache.h"
#include "platform/engine/core/MainThread.h"

namespace QVN::Model::API {
namespace {

void readEvolution(Reply& reply, const EquipEvolveRequest::Completion& done)
{
    auto evolution = reply.requireWhole<Dto::EquipEvolveRequestResponseDto>();
    if (reply.ok())
        BulletinCache::getInstance()->update();
    done(reply.ok(), evolution, reply.result());
}

} // namespace

HunterEquipUpdateRequest::HunterEquipUpdateRequest(const std::string& hunterId,
                                                   const Dto::HunterEquipUpdateRequestDto& set)
    : CheckedRequest(post("/hunters/", hunterId, "/equips/update").body(set)), _hasWeapon(set.equips.weapon.id != 0)
{
}

void HunterEquipUpdateRequest::send(const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    if (_hasWeapon)
        CheckedRequest::send(completion, onSystemEvent);
    else if (completion)
        engine::runOnMainThread([completion] { completion(false, unknownFailure()); });
}

HunterDeckLoadRequest::HunterDeckLoadRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(post("/hunters/", hunterId, "/decks/", deckId, "/load"))
{
}

HunterDeckRegisterRequest::HunterDeckRegisterRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(post("/hunters/", hunterId, "/decks/", deckId, "/register"))
{
}

HunterDeckResetRequest::HunterDeckResetRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(post("/hunters/", hunterId, "/decks/", deckId, "/reset"))
{
}

HunterEquipLockRequest::HunterEquipLockRequest(const Dto::HunterEquipLockRequestDto& equips)
    : CheckedRequest(post("/synthesis/equips/lock").body(equips))
{
}

HunterEquipUnlockRequest::HunterEquipUnlockRequest(const Dto::HunterEquipUnlockRequestDto& equips)
    : CheckedRequest(post("/synthesis/equips/lock").body(equips))
{
}

EquipUpgradeRequest::EquipUpgradeRequest(const Dto::EquipUpgradeRequestDto& upgrade)
    : CheckedRequest(post("/synthesis/equips/upgrade").body(upgrade), readWhole<Dto::EquipUpgradeRequestResponseDto>)
{
}

EquipEvolveRequest::EquipEvolveRequest(const Dto::EquipEvolveRequestDto& evolution)
    : CheckedRequest(post("/synthesis/equips/evolve").body(evolution), readEvolution)
{
}

EquipSellRequest::EquipSellRequest(const Dto::EquipSellRequestDto& sale)
    : CheckedRequest(post("/synthesis/equips/sell").body(sale), readWhole<Dto::EquipSellRequestResponseDto>)
{
}

MaterialSellRequest::MaterialSellRequest(const Dto::MaterialSellRequestDto& sale)
    : CheckedRequest(post("/synthesis/materials/sell").body(sale), readWhole<Dto::MaterialSellRequestResponseDto>)
{
}

} // namespace QVN::Model::API
