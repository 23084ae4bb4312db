#include "game/model/api/ShopRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"
#include "game/model/caches/PvPHunterDtoCache.h"

namespace QVN::Model::API {
namespace {

void readBattleShop(Reply& reply, const BattleShopItemListGetRequest::Completion& done)
{
    auto items = reply.require<std::vector<Dto::BattleShopItemDto>>("items");
    std::erase_if(items,
                  [](const auto& item) { return item.time_limit != 0 && item.time_limit < context().serverTime; });
    done(reply.ok(), items, reply.result());
}

void readBattlePurchase(Reply& reply, const BattleShopItemPurchaseRequest::Completion& done)
{
    // Even a purchase that seems to have failed may have spent the medals.
    PvPHunterDtoCache::getInstance()->remove(static_cast<uint32_t>(context().hunterId));
    done(reply.ok(), reply.result());
}

} // namespace

BattleShopItemListGetRequest::BattleShopItemListGetRequest()
    : CheckedRequest(call<EndpointId::BattleshopsItemList>().body(JsonObject()), readBattleShop)
{
}

BattleShopItemPurchaseRequest::BattleShopItemPurchaseRequest(const Dto::BattleShopItemPurchaseRequestDto& item)
    : CheckedRequest(call<EndpointId::BattleshopsItemPurchase>().body(item), readBattlePurchase)
{
}

ItemPurchaseRequest::ItemPurchaseRequest(uint32_t itemId)
    : ResultRequest(call<EndpointId::ShopsItemPurchase>().body(JsonObject().add("item_id", itemId)))
{
}

StoreSaleCreditRequest::StoreSaleCreditRequest(const std::string& productId, const std::string& transaction)
    : CheckedRequest(call<EndpointId::ShopsCrystalsCredit>().body(
          JsonObject().add("product_id", productId).add("transaction", transaction)))
{
}

AgeConfirmAllGetRequest::AgeConfirmAllGetRequest()
    : CheckedRequest(call<EndpointId::ShopsAgeAllGet>(), readWhole<Dto::AgeConfirmAllGetRequestResponseDto>)
{
}

AgeConfirmRequest::AgeConfirmRequest(const Dto::AgeConfirmRequestDto& age)
    : CheckedRequest(call<EndpointId::ShopsAgeConfirm>().body(age))
{
}

ShopInventoriesEquipsExtendRequest::ShopInventoriesEquipsExtendRequest(
    const Dto::ShopInventoriesEquipsExtendRequestDto&)
    : CheckedRequest(call<EndpointId::ShopsInventoriesEquipsExtend>(), "payment_crystal", "max")
{
}

ShopInventoriesMaterialsExtendRequest::ShopInventoriesMaterialsExtendRequest(
    const Dto::ShopInventoriesMaterialsExtendRequestDto&)
    : CheckedRequest(call<EndpointId::ShopsInventoriesMaterialsExtend>(), "payment_crystal", "max")
{
}

} // namespace QVN::Model::API
