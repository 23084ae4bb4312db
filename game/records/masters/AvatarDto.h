// Master rows from which a hunter's look and voice are chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

struct AvatarPartsData {
    uint32_t id = 0;
    uint32_t gender = 0; ///< 0 for both.
    uint32_t part = 0;   ///< An AvatarPartType.
    uint32_t shape = 0;
    uint32_t color = 0;
    // Starts at 0, like the other numbers of the row, so a default-made part cannot be told from
    // one whose phase was set to 0.
    uint32_t unlock_phase = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("gender", gender);
        field("part", part);
        field("shape", shape);
        field("color", color);
        field("unlock_phase", unlock_phase);
    }
};

struct PhraseDto {
    uint32_t id = 0;
    std::string button; ///< The label in the chat palette.
    std::string text;

    void fields(auto& field)
    {
        field("id", id);
        field("button", button);
        field("text", text);
    }
};

// Owns its phrases by value, so copying a voice copies their texts as well.
struct VoiceDto {
    uint32_t id = 0;
    uint32_t state = 0;
    uint32_t type = 0; ///< A VoiceCostType.
    uint32_t seq = 0;
    uint8_t gender = 0;
    std::string name;
    std::string cv_name;
    std::vector<PhraseDto> phrases;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("state", state);
        field("type", type);
        field("seq", seq);
        // Goes through the visitor's cut member instead of its call operator. A visitor that has
        // just the call operator does not compile with this row, even if it works for
        // AvatarPartsData and PhraseDto.
        field.cut("gender", gender);
        field("name", name);
        field("cv_name", cv_name);
        field("phrases", phrases);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
