// Master rows of what is owned by the count or sold: items, materials and crystal packs.
#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

struct ItemDto {
    uint32_t id = 0;
    uint32_t next_id = 0;
    uint32_t type = 0;
    // Narrower than the other numbers of the row, but still visited through the ordinary call, so
    // the visitor must take a uint16_t by reference. The default 0 is neither zeny nor crystals.
    uint16_t buy_type = 0; ///< An `ItemBuyType`: 1 for zeny, 2 for crystals.
    uint32_t effect_type = 0;
    uint32_t state = 0;
    std::string name;
    std::string story;
    float param = 0;
    uint32_t effect_time = 0;
    uint32_t price = 0;
    uint32_t max_quantity = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("next_id", next_id);
        field("type", type);
        field("buy_type", buy_type);
        field("effect_type", effect_type);
        field("state", state);
        field("name", name);
        field("story", story);
        // A float among integer columns. Code that combines it with price or a quantity has to
        // choose how to round.
        field("param", param);
        field("effect_time", effect_time);
        field("price", price);
        field("max_quantity", max_quantity);
    }
};

// Has one price column, gold, which is what selling brings in. ItemDto::price goes with buy_type
// instead, so the two numbers should not be treated as the same kind of price.
struct MaterialDto {
    uint32_t id = 0;
    uint32_t seq = 0;
    std::string code;
    uint32_t state = 0;
    uint32_t rarity = 0;
    std::string name;
    std::string story;
    uint32_t type = 0;
    uint32_t sell_type = 0;
    uint32_t exp = 0;
    uint32_t gold = 0; ///< The selling price.
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("seq", seq);
        field("code", code);
        field("state", state);
        field("rarity", rarity);
        field("name", name);
        field("story", story);
        field("type", type);
        field("sell_type", sell_type);
        field("exp", exp);
        field("gold", gold);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// A crystal pack with one row for both platforms. product_id is text, unlike the numeric id.
struct CrystalDto {
    uint32_t id = 0;
    std::string env;
    std::string product_id;
    std::string name;
    std::string display_name;
    std::string display_extra_text;
    uint32_t seq = 0;
    // iOS and Android have separate price columns, and the row does not say which one applies; the
    // caller has to pick by platform.
    uint32_t post_tax_price_ios = 0;
    uint32_t post_tax_price_android = 0;
    uint32_t crystal = 0;
    uint32_t free_crystal = 0;
    // Stored as a column of its own. Nothing here works it out from crystal and free_crystal or
    // checks it against them, so code that changes one of the three has to look after the others.
    uint32_t total_crystal = 0;
    uint32_t term_from = 0;
    uint32_t term_to = 0;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("env", env);
        field("product_id", product_id);
        field("name", name);
        field("display_name", display_name);
        field("display_extra_text", display_extra_text);
        field("seq", seq);
        field("post_tax_price_ios", post_tax_price_ios);
        field("post_tax_price_android", post_tax_price_android);
        field("crystal", crystal);
        field("free_crystal", free_crystal);
        field("total_crystal", total_crystal);
        field("term_from", term_from);
        field("term_to", term_to);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// Refers to other rows by number through item_id and next_id. Both start at 0, and following them
// is left to the caller.
struct GuildEffectMasterDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t item_id = 0;
    uint32_t next_id = 0;
    uint32_t rank = 0;
    uint32_t wait_time = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("item_id", item_id);
        field("next_id", next_id);
        field("rank", rank);
        field("wait_time", wait_time);
    }
};

} // namespace QVN::Model::Dto
