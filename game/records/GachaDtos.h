// The gachas on offer, and what a draw gave.
#pragma once

#include "game/records/BulletinDto.h"
#include "game/records/InventoryItemDto.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// A type, an id and an amount together make one price. A draw request repeats just the type and
// the id, so two prices of one setting that shared both could not be told apart.
struct PaymentPriceDto {
    InventoryType type = InventoryType::Equip;
    uint32_t id = 0;
    uint32_t amount = 0;

    void fields(auto& field)
    {
        field("type", type);
        field("id", id);
        field("amount", amount);
    }
};

/// One way to draw.
struct GachaSettingDto {
    // A draw request names this id as gacha_setting_id; it is not the id of the gacha that holds
    // the setting.
    uint32_t id = 0;
    uint32_t multiple = 0;
    // Alternatives, of which a draw pays one: with {Item, 5, 300} and {Item, 6, 1}, a request with
    // payment_type Item and payment_id 6 means the second.
    std::vector<PaymentPriceDto> prices;
    uint32_t button_pop = 0;
    std::vector<InventoryType> prize_types;

    void fields(auto& field)
    {
        field("id", id);
        field("multiple", multiple);
        field("prices", prices);
        field("button_pop", button_pop);
        field("prize_types", prize_types);
    }
};

// Carries a name and an image, both as text: no item id ties a pick-up to the prizes of a draw.
struct GachaPickUpDto {
    std::string name;
    std::string image;

    void fields(auto& field)
    {
        field("name", name);
        field("image", image);
    }
};

struct GachaDto {
    uint32_t id = 0;
    uint32_t event_id = 0;
    std::string name;
    uint32_t category = 0;
    uint32_t area_id = 0;
    uint32_t area_quest_seq = 0;
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    std::string rate;
    std::string notice;
    // Held by value, so a gacha brings its ways to draw and their prices along, with no second
    // lookup by id.
    std::vector<GachaSettingDto> settings;
    std::vector<GachaPickUpDto> pickups;
    std::vector<BulletinDto> bulletins;

    void fields(auto& field)
    {
        field("id", id);
        field("event_id", event_id);
        field("name", name);
        field("category", category);
        field("area_id", area_id);
        field("area_quest_seq", area_quest_seq);
        field("term_from", term_from);
        field("term_to", term_to);
        field("rate", rate);
        field("notice", notice);
        field("settings", settings);
        field("pickups", pickups);
        field("bulletins", bulletins);
    }
};

/// One ball.
struct GachaResultDto {
    uint32_t rarity = 0;
    // A list, because one ball may hold several items.
    std::vector<InventoryItemDto> prizes;

    void fields(auto& field)
    {
        field("rarity", rarity);
        field("prizes", prizes);
    }
};

/// The gachas on offer now.
struct GachasDto {
    std::vector<GachaDto> gachas;

    void fields(auto& field) { field("gachas", gachas); }
};

/// A draw: the way to draw, and which of its prices is paid.
struct GachaPlayRequestDto {
    uint32_t gacha_setting_id = 0;
    // Starts as Item, whereas PaymentPriceDto starts as Equip, so set the type together with
    // payment_id instead of relying on matching defaults.
    InventoryType payment_type = InventoryType::Item;
    uint32_t payment_id = 0;

    void fields(auto& field)
    {
        field("gacha_setting_id", gacha_setting_id);
        field("payment_type", payment_type);
        field("payment_id", payment_id);
    }
};

// The payment is one number for the whole draw, while the results are kept ball by ball. The new
// ids stand beside the results, not inside them, so they do not tell which ball they came from.
struct GachaDataDto {
    uint32_t payment_amount = 0;
    std::vector<GachaResultDto> results;
    std::vector<uint32_t> new_equip_ids;
    std::vector<uint32_t> new_pet_ids;

    void fields(auto& field)
    {
        field("payment_amount", payment_amount);
        field("results", results);
        field("new_equip_ids", new_equip_ids);
        field("new_pet_ids", new_pet_ids);
    }
};

} // namespace QVN::Model::Dto
