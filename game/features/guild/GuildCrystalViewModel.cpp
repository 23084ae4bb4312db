#include "game/features/guild/GuildCrystalViewModel.h"

#include "game/model/api/GuildMemberRequests.h"
#include "game/model/tables/master/GuildEffectsModel.h"
#include "game/model/tables/master/ItemsModel.h"

#include <algorithm>

namespace QVN::ViewModel {

using namespace Model;
using Dto::GuildEffectMasterDto;

namespace {
constexpr uint32_t OnOffer = 1;
}

void GuildCrystalViewModel::GuildGetRequest(Done done, const void* owner)
{
    BaseGuildViewModel::GuildGetRequest(GetMyGuildId(), std::move(done), owner);
}

void GuildCrystalViewModel::GuildsEffectSetRequest(uint32_t itemId, Done done)
{
    API::GuildsMembersCrystalOfferRequest({.item_id = itemId}, GetMyGuildId())
        .send(_storingGuild(done), systemEventOf(done));
}

std::vector<GuildEffectMasterDto> GuildCrystalViewModel::GetGuildEffectMasterIds()
{
    bool isNewest = false;
    std::vector<GuildEffectMasterDto> effects;
    for (const auto& [id, effect] : GuildEffectsModel::getInstance()->GuildEffectMasterDtos(isNewest))
        if (effect.state == OnOffer)
            effects.push_back(effect);
    std::ranges::sort(effects, {}, &GuildEffectMasterDto::id);
    return effects;
}

std::vector<Dto::ItemDto> GuildCrystalViewModel::GuildItemDtos()
{
    std::vector<unsigned> ids;
    for (const GuildEffectMasterDto& effect : GetGuildEffectMasterIds())
        ids.push_back(effect.item_id);
    std::vector<Dto::ItemDto> items;
    bool isNewest = false;
    ItemsModel::getInstance()->GetItems(ids, items, isNewest);
    return items;
}

} // namespace QVN::ViewModel
