// The bodies and answers of the shops.
#pragma once

#include "game/records/InventoryItemDto.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct BattleShopItemDto {
    uint32_t battleshop_id = 0;
    InventoryItemDto inventory;
    std::string name;
    int32_t cost = 0;
    int32_t buy_limit = 0;
    uint32_t time_limit = 0; ///< End of the sale; 0 for none.

    void fields(auto& field)
    {
        field("battleshop_id", battleshop_id);
        field("inventory", inventory);
        field("name", name);
        field("cost", cost);
        field("buy_limit", buy_limit);
        field("time_limit", time_limit);
    }
};

/// The offers on sale now.
struct BattleShopItemsDto {
    std::vector<BattleShopItemDto> items;

    void fields(auto& field) { field("items", items); }
};

struct BattleShopItemPurchaseRequestDto {
    uint32_t battleshop_id = 0;

    void fields(auto& field) { field("battleshop_id", battleshop_id); }
};

/// The monthly spending limit of each age group, in yen.
struct BillingLimitsDto {
    uint32_t group_1 = 0;
    uint32_t group_2 = 0;
    uint32_t group_3 = 0;

    void fields(auto& field)
    {
        field("1", group_1);
        field("2", group_2);
        field("3", group_3);
    }
};

struct AgeConfirmAllGetRequestResponseDto {
    BillingLimitsDto billing_max;
    int32_t is_confirmed = 0;

    void fields(auto& field)
    {
        field("billing_max", billing_max);
        field("is_confirmed", is_confirmed);
    }
};

struct AgeConfirmRequestDto {
    int32_t age_group = 0;

    void fields(auto& field) { field("age_group", age_group); }
};

/// A zeny pack, paid in crystals.
struct ItemPurchaseRequestDto {
    uint32_t item_id = 0;

    void fields(auto& field) { field("item_id", item_id); }
};

/// The store's report of one sale.
struct StoreSaleCreditRequestDto {
    std::string product_id;
    std::string transaction;

    void fields(auto& field)
    {
        field("product_id", product_id);
        field("transaction", transaction);
    }
};

/// What an extension of an inventory cost, and the capacity it gave.
struct InventoryExtensionDto {
    uint32_t payment_crystal = 0;
    uint32_t max = 0;

    void fields(auto& field)
    {
        field("payment_crystal", payment_crystal);
        field("max", max);
    }
};

/// Never sent: the server knows the price.
struct ShopInventoriesEquipsExtendRequestDto {
    uint32_t payment_crystal = 0;
};

using ShopInventoriesMaterialsExtendRequestDto = ShopInventoriesEquipsExtendRequestDto;

} // namespace QVN::Model::Dto
