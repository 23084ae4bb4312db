/*
 * Builds the requests of both shops, the store credit, the age check and the inventory extensions.
 * The battle shop has readers of its own, because its answers need work before the completion sees
 * them: ended sales are filtered out, and a purchase drops the player's cached PvP data.
 */
#include "game/model/api/ShopRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"
#include "game/model/caches/PvPHunterDtoCache.h"

namespace QVN::Model::API {
namespace {

void readBattleShop(Answered<Dto::BattleShopItemsDto>& reply, const BattleShopItemListGetRequest::Completion& done)
{
    auto items = reply.require().items;
    // A `time_limit` of 0 means no end. The rest are compared with the server time at the moment
    // the answer is read: at 1000, limits of 0 and 1000 stay and 999 is removed.
    std::erase_if(items,
                  [](const auto& item) { return item.time_limit != 0 && item.time_limit < context().serverTime; });
    done(reply.ok(), items, reply.result());
}

// The cached entry goes before `done` is called, so a completion that looks the player up does not
// find the medals from before the purchase.
void readBattlePurchase(Answered<Dto::Nothing>& reply, const BattleShopItemPurchaseRequest::Completion& done)
{
    // Even a purchase that seems to have failed may have spent the medals.
    PvPHunterDtoCache::getInstance()->remove(static_cast<uint32_t>(context().hunterId));
    done(reply.ok(), reply.result());
}

} // namespace

BattleShopItemListGetRequest::BattleShopItemListGetRequest()
    : CheckedRequest(call<EndpointId::BattleshopsItemList>().body(Dto::Nothing()), readBattleShop)
{
}

BattleShopItemPurchaseRequest::BattleShopItemPurchaseRequest(const Dto::BattleShopItemPurchaseRequestDto& item)
    : CheckedRequest(call<EndpointId::BattleshopsItemPurchase>().body(item), readBattlePurchase)
{
}

ItemPurchaseRequest::ItemPurchaseRequest(uint32_t itemId)
    : ResultRequest(call<EndpointId::ShopsItemPurchase>().body(Dto::ItemPurchaseRequestDto{itemId}))
{
}

StoreSaleCreditRequest::StoreSaleCreditRequest(const std::string& productId, const std::string& transaction)
    : CheckedRequest(
          call<EndpointId::ShopsCrystalsCredit>().body(Dto::StoreSaleCreditRequestDto{productId, transaction}))
{
}

AgeConfirmAllGetRequest::AgeConfirmAllGetRequest()
    : CheckedRequest(call<EndpointId::ShopsAgeAllGet>(), readAnswer<Dto::AgeConfirmAllGetRequestResponseDto>)
{
}

AgeConfirmRequest::AgeConfirmRequest(const Dto::AgeConfirmRequestDto& age)
    : CheckedRequest(call<EndpointId::ShopsAgeConfirm>().body(age))
{
}

// The order of the members sets the order of the payloads: (ok, crystals paid, new capacity,
// result). Both are `uint32_t`, so the compiler would accept them swapped. The materials request
// below keeps the same order.
ShopInventoriesEquipsExtendRequest::ShopInventoriesEquipsExtendRequest(
    const Dto::ShopInventoriesEquipsExtendRequestDto&)
    : CheckedRequest(call<EndpointId::ShopsInventoriesEquipsExtend>(), &Dto::InventoryExtensionDto::payment_crystal,
                     &Dto::InventoryExtensionDto::max)
{
}

ShopInventoriesMaterialsExtendRequest::ShopInventoriesMaterialsExtendRequest(
    const Dto::ShopInventoriesMaterialsExtendRequestDto&)
    : CheckedRequest(call<EndpointId::ShopsInventoriesMaterialsExtend>(), &Dto::InventoryExtensionDto::payment_crystal,
                     &Dto::InventoryExtensionDto::max)
{
}

} // namespace QVN::Model::API
