// The PvP shop, the zeny shop, the age check and inventory extensions.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/ShopDtos.h"

namespace QVN::Model::API {

/// Leaves out the items whose sale is over.
struct BattleShopItemListGetRequest : CheckedRequest<std::vector<Dto::BattleShopItemDto>> {
    BattleShopItemListGetRequest();
};

struct BattleShopItemPurchaseRequest : CheckedRequest<> {
    explicit BattleShopItemPurchaseRequest(const Dto::BattleShopItemPurchaseRequestDto& item);
};

struct ItemPurchaseRequest : ResultRequest<> {
    explicit ItemPurchaseRequest(uint32_t itemId);
};

/// The store's report of a sale, which the server credits once for each transaction.
struct StoreSaleCreditRequest : CheckedRequest<> {
    StoreSaleCreditRequest(const std::string& productId, const std::string& transaction);
};

struct AgeConfirmAllGetRequest : CheckedRequest<Dto::AgeConfirmAllGetRequestResponseDto> {
    AgeConfirmAllGetRequest();
};

struct AgeConfirmRequest : CheckedRequest<> {
    explicit AgeConfirmRequest(const Dto::AgeConfirmRequestDto& age);
};

/// Gives the crystals paid and the new capacity.
struct ShopInventoriesEquipsExtendRequest : CheckedRequest<uint32_t, uint32_t> {
    explicit ShopInventoriesEquipsExtendRequest(const Dto::ShopInventoriesEquipsExtendRequestDto&);
};

/// Gives the crystals paid and the new capacity.
struct ShopInventoriesMaterialsExtendRequest : CheckedRequest<uint32_t, uint32_t> {
    explicit ShopInventoriesMaterialsExtendRequest(const Dto::ShopInventoriesMaterialsExtendRequestDto&);
};

} // namespace QVN::Model::API
