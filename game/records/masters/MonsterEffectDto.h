// The master row of the effects, flashes and shakes that go with one monster motion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct MonsterEffectPositionDto {
    float x = 0;
    float y = 0;
    float z = 0;

    void fields(auto& field)
    {
        field("x", x);
        field("y", y);
        field("z", z);
    }
};

// Where a member starts at -1, an unfilled value can be told from a real 0. `se_type`, `path` and
// `size` start at 0, so for them the two look the same.
struct MonsterEffectEffectPlayDto {
    int32_t layer = -1;
    int32_t frame = -1;
    std::vector<int32_t> hits;
    int32_t speedType = -1;
    int32_t type = -1;
    int32_t se_type = 0;
    int32_t path = 0;
    std::string anime_name;
    float size = 0;
    int32_t pos_type = -1;
    std::string bone_name;
    MonsterEffectPositionDto pos;

    void fields(auto& field)
    {
        field("layer", layer);
        field("frame", frame);
        field("hits", hits);
        // The key is in camel case, unlike its neighbours; the visitor gets it exactly as spelt,
        // so changing it changes the column that is looked up.
        field("speedType", speedType);
        field("type", type);
        field("se_type", se_type);
        field("path", path);
        field("anime_name", anime_name);
        field("size", size);
        field("pos_type", pos_type);
        field("bone_name", bone_name);
        field("pos", pos);
    }
};

struct MonsterEffectEffectFlashDto {
    int32_t alpha = -1;
    int32_t frame = -1;
    int32_t r = -1;
    int32_t g = -1;
    int32_t b = -1;

    void fields(auto& field)
    {
        field("alpha", alpha);
        field("frame", frame);
        field("r", r);
        field("g", g);
        field("b", b);
    }
};

struct MonsterEffectEffectShakeDto {
    int32_t type = 0;
    float intensity = 0;
    // A float here but an integer in the flash, so the two need a conversion before they are
    // compared.
    float frame = 0;

    void fields(auto& field)
    {
        field("type", type);
        field("intensity", intensity);
        field("frame", frame);
    }
};

struct MonsterEffectEffectDto {
    int32_t event = -1; ///< The frame of the motion at which it fires.
    std::vector<MonsterEffectEffectPlayDto> play;
    // Empty means no flash at all, which differs from a flash whose members are still -1. Test it
    // before use; the same goes for `shake`.
    std::optional<MonsterEffectEffectFlashDto> flash;
    std::optional<MonsterEffectEffectShakeDto> shake;

    void fields(auto& field)
    {
        field("event", event);
        field("play", play);
        field("flash", flash);
        field("shake", shake);
    }
};

// The top of a nest: the row holds effects, each effect its plays, and each play a position. Every
// level has its own `fields`, which the visitor must call to go deeper.
struct MonsterEffectDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t monster_effect_id = 0;
    // Signed so that -1 can mean unset and leave 0 usable. `MonsterBoneDto::motion_id` is
    // unsigned, so a comparison turns -1 into 4294967295.
    int32_t motion_id = -1;
    std::vector<MonsterEffectEffectDto> effects;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("monster_effect_id", monster_effect_id);
        field("motion_id", motion_id);
        field("effects", effects);
    }
};

} // namespace QVN::Model::Dto
