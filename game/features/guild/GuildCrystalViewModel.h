// What the guild crystal screen reads: the own guild with its running effects, and the items that can start one.
#pragma once

#include "game/features/guild/BaseGuildViewModel.h"
#include "game/records/masters/ItemDto.h"

namespace QVN::ViewModel {

/// A payment to the own guild that is the very same request each time it is called, so that one sent again after a
/// lost answer is carried out once. The answer's guild replaces the view model's.
using GuildPayment = std::function<void(BaseGuildViewModel::Done)>;
GuildPayment guildDonation(BaseGuildViewModel& model, uint32_t amount);

class GuildCrystalViewModel : public BaseGuildViewModel {
public:
    using BaseGuildViewModel::GuildGetRequest;
    /// The own guild.
    void GuildGetRequest(Done done, const void* owner = nullptr);
    const std::vector<Model::Dto::GuildEffectsDto>& GetGuildEffects() const { return GetGuildDto().effects; }
    /// Starts the effect of the item for the own guild; the answer's guild replaces the stored one.
    void GuildsEffectSetRequest(uint32_t itemId, Done done) { effectPurchase(itemId)(std::move(done)); }
    GuildPayment effectPurchase(uint32_t itemId);

    /// The effects on offer (state 1), by id.
    static std::vector<Model::Dto::GuildEffectMasterDto> GetGuildEffectMasterIds();
    /// Their items in that order, without those that the items table lacks. Cards and taps index the same list.
    static std::vector<Model::Dto::ItemDto> GuildItemDtos();
};

} // namespace QVN::ViewModel
