/*
 * Prepares the guild crystal's data and its payments. The item list starts from the master effects
 * on offer, sorted by id, and is looked up in the items table. A payment is a function around one
 * request built in advance, and its answer stores the guild before the caller is told.
 */
#include "game/features/guild/GuildCrystalViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/api/GuildMemberRequests.h"
#include "game/model/tables/master/GuildEffectsModel.h"
#include "game/model/tables/master/ItemsModel.h"

#include <algorithm>

namespace QVN::ViewModel {

using namespace Model;
using Dto::GuildEffectMasterDto;

namespace {

constexpr uint32_t OnOffer = 1;

// Builds the request at once and returns a function that sends it. Copies of that function share
// the request through the shared pointer, so calling any of them sends the same object.
template <class Request, class Body>
GuildPayment sentAlike(BaseGuildViewModel& model, const Body& body)
{
    auto request = std::make_shared<Request>(body, model.GetMyGuildId());
    // Held weakly, so that a payment kept by a retry or a pending answer does not prolong the view
    // model's life.
    const std::weak_ptr<BaseGuildViewModel> self = model.weak_from_this();
    return [request, self](BaseGuildViewModel::Done done) {
        request->send(
            [self, done](bool ok, Dto::GuildDto& guild, const Dto::ErrorCodeDto& error) {
                const auto model = self.lock();
                // With the view model gone, the answer is dropped and done is not called.
                if (!model)
                    return;
                // Stored before done runs, so that the caller already reads the new guild there. A
                // failure leaves the stored guild as it was.
                if (ok)
                    model->SetGuildDto(std::move(guild));
                Maybe::call(done, ok, error);
            },
            [self, done](const Dto::ErrorCodeDto& error) {
                if (!self.expired())
                    Maybe::call(done, false, error);
            });
    };
}

} // namespace

GuildPayment guildDonation(BaseGuildViewModel& model, uint32_t amount)
{
    return sentAlike<API::GuildsMembersDonateRequest>(model, Dto::GuildsMembersDonateRequestDto{.gold = amount});
}

GuildPayment GuildCrystalViewModel::effectPurchase(uint32_t itemId)
{
    return sentAlike<API::GuildsMembersCrystalOfferRequest>(
        *this, Dto::GuildsMembersCrystalOfferRequestDto{.item_id = itemId});
}

void GuildCrystalViewModel::GuildGetRequest(Done done, const void* owner)
{
    BaseGuildViewModel::GuildGetRequest(GetMyGuildId(), std::move(done), owner);
}

std::vector<GuildEffectMasterDto> GuildCrystalViewModel::GetGuildEffectMasterIds()
{
    bool isNewest = false;
    std::vector<GuildEffectMasterDto> effects;
    for (const auto& [id, effect] : GuildEffectsModel::getInstance()->GuildEffectMasterDtos(isNewest))
        if (effect.state == OnOffer)
            effects.push_back(effect);
    // Puts the effects in a fixed order whatever the table's own order: ids 3, 1 and 2, with 2 not
    // on offer, become 1, 3.
    std::ranges::sort(effects, {}, &GuildEffectMasterDto::id);
    return effects;
}

std::vector<Dto::ItemDto> GuildCrystalViewModel::GuildItemDtos()
{
    // The ids follow the effects, not the item numbers: effect 1 with item 30 and effect 2 with
    // item 10 ask for 30, then 10.
    std::vector<unsigned> ids;
    for (const GuildEffectMasterDto& effect : GetGuildEffectMasterIds())
        ids.push_back(effect.item_id);
    std::vector<Dto::ItemDto> items;
    bool isNewest = false;
    ItemsModel::getInstance()->GetItems(ids, items, isNewest);
    return items;
}

} // namespace QVN::ViewModel
