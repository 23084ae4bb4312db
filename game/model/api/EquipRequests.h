// Wearing, saving, locking, strengthening, evolving and selling equipment. Decks count from 1.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/SynthesisDtos.h"

namespace QVN::Model::API {

/// Without a weapon nothing is sent, and the completion is told of a failure.
struct HunterEquipUpdateRequest : CheckedRequest<> {
    HunterEquipUpdateRequest(const std::string& hunterId, const Dto::HunterEquipUpdateRequestDto& set);

    void send(const Completion& completion, const SystemEventCompletion& onSystemEvent = {}) const;

private:
    bool _hasWeapon;
};

struct HunterDeckLoadRequest : CheckedRequest<> {
    HunterDeckLoadRequest(uint32_t hunterId, uint32_t deckId);
};

struct HunterDeckRegisterRequest : CheckedRequest<> {
    HunterDeckRegisterRequest(uint32_t hunterId, uint32_t deckId);
};

struct HunterDeckResetRequest : CheckedRequest<> {
    HunterDeckResetRequest(uint32_t hunterId, uint32_t deckId);
};

struct HunterEquipLockRequest : CheckedRequest<> {
    explicit HunterEquipLockRequest(const Dto::HunterEquipLockRequestDto& equips);
};

/// Shares its path with locking; the body's key tells them apart.
struct HunterEquipUnlockRequest : CheckedRequest<> {
    explicit HunterEquipUnlockRequest(const Dto::HunterEquipUnlockRequestDto& equips);
};

struct EquipUpgradeRequest : CheckedRequest<Dto::EquipUpgradeRequestResponseDto> {
    explicit EquipUpgradeRequest(const Dto::EquipUpgradeRequestDto& upgrade);
};

/// Success refreshes the bulletins.
struct EquipEvolveRequest : CheckedRequest<Dto::EquipEvolveRequestResponseDto> {
    explicit EquipEvolveRequest(const Dto::EquipEvolveRequestDto& evolution);
};

struct EquipSellRequest : CheckedRequest<Dto::EquipSellRequestResponseDto> {
    explicit EquipSellRequest(const Dto::EquipSellRequestDto& sale);
};

struct MaterialSellRequest : CheckedRequest<Dto::MaterialSellRequestResponseDto> {
    explicit MaterialSellRequest(const Dto::MaterialSellRequestDto& sale);
};

} // namespace QVN::Model::API
