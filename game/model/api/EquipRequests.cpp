/*
 * Binds each equipment action to its endpoint, path slots and body. Those with an answer record
 * also name a reader that hands it to the completion, while the wearing, deck and lock requests
 * report just the result. Two go beyond plain forwarding: wearing checks for a weapon before it
 * sends, and evolving starts a bulletin update on success.
 */
#include "game/model/api/EquipRequests.h"

#include "game/model/api/Reply.h"
#include "game/model/caches/BulletinCache.h"
#include "platform/engine/core/MainThread.h"

namespace QVN::Model::API {
namespace {

// The bulletin update is called before the completion, and only on success. The completion runs
// either way.
void readEvolution(Answered<Dto::EquipEvolveRequestResponseDto>& reply, const EquipEvolveRequest::Completion& done)
{
    auto evolution = reply.require();
    if (reply.ok())
        BulletinCache::getInstance()->update();
    done(reply.ok(), evolution, reply.result());
}

} // namespace

// A weapon id of 0 counts as no weapon. The check is made here, while the set is at hand, because
// send sees only the flag.
HunterEquipUpdateRequest::HunterEquipUpdateRequest(const std::string& hunterId,
                                                   const Dto::HunterEquipUpdateRequestDto& set)
    : CheckedRequest(call<EndpointId::HuntersEquipsUpdate>(hunterId).body(set)), _hasWeapon(set.equips.weapon.id != 0)
{
}

void HunterEquipUpdateRequest::send(const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    // The refusal also reaches the completion on the main thread. The lambda copies the
    // completion, as it may run after the caller's own is gone. The system event callback is not
    // used on this path.
    if (_hasWeapon)
        CheckedRequest::send(completion, onSystemEvent);
    else if (completion)
        engine::runOnMainThread([completion] { completion(false, unknownFailure()); });
}

// The pieces fill the path's slots in order. Both ids have the same type, so the compiler would
// not notice a swap; this holds for the two deck requests below as well.
HunterDeckLoadRequest::HunterDeckLoadRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(call<EndpointId::HuntersDecksLoad>(hunterId, deckId))
{
}

HunterDeckRegisterRequest::HunterDeckRegisterRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(call<EndpointId::HuntersDecksRegister>(hunterId, deckId))
{
}

HunterDeckResetRequest::HunterDeckResetRequest(uint32_t hunterId, uint32_t deckId)
    : CheckedRequest(call<EndpointId::HuntersDecksReset>(hunterId, deckId))
{
}

HunterEquipLockRequest::HunterEquipLockRequest(const Dto::HunterEquipLockRequestDto& equips)
    : CheckedRequest(
          call<EndpointId::SynthesisEquipsLock>().body(Dto::EquipLockRequestDto{.locks = equips.hunter_equip_ids}))
{
}

// Fills unlocks where locking fills locks. As the bodies differ, locking and then unlocking the
// same equipment is not taken for one request sent twice.
HunterEquipUnlockRequest::HunterEquipUnlockRequest(const Dto::HunterEquipUnlockRequestDto& equips)
    : CheckedRequest(
          call<EndpointId::SynthesisEquipsLock>().body(Dto::EquipLockRequestDto{.unlocks = equips.hunter_equip_ids}))
{
}

// Needs nothing done on success besides passing the answer on, so the shared reader serves here
// and for both sales below.
EquipUpgradeRequest::EquipUpgradeRequest(const Dto::EquipUpgradeRequestDto& upgrade)
    : CheckedRequest(call<EndpointId::SynthesisEquipsUpgrade>().body(upgrade),
                     readAnswer<Dto::EquipUpgradeRequestResponseDto>)
{
}

EquipEvolveRequest::EquipEvolveRequest(const Dto::EquipEvolveRequestDto& evolution)
    : CheckedRequest(call<EndpointId::SynthesisEquipsEvolve>().body(evolution), readEvolution)
{
}

EquipSellRequest::EquipSellRequest(const Dto::EquipSellRequestDto& sale)
    : CheckedRequest(call<EndpointId::SynthesisEquipsSell>().body(sale), readAnswer<Dto::EquipSellRequestResponseDto>)
{
}

MaterialSellRequest::MaterialSellRequest(const Dto::MaterialSellRequestDto& sale)
    : CheckedRequest(call<EndpointId::SynthesisMaterialsSell>().body(sale),
                     readAnswer<Dto::MaterialSellRequestResponseDto>)
{
}

} // namespace QVN::Model::API
