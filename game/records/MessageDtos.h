// The messages of the world, guild and private chats, and their pages.
#pragma once

#include "game/records/Fields.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/PageRequestDto.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QVN::Model::Dto {

// No type is 0: a body without "type" keeps the default of MessageContentDto and loads as Text.
enum class MessageType : uint32_t { Text = 1, Voice = 2 };

// Nested under "voice" in each message. Neither figure is optional, so a message of type Text is
// written with a voice object too, its ids 0 unless set.
struct MessageVoiceDto {
    uint32_t voice_id = 0;
    uint32_t phrase_id = 0;

    void fields(auto& field)
    {
        field("voice_id", voice_id);
        field("phrase_id", phrase_id);
    }
};

/// What was said: the body of a new message, and a part of every message. A voice stamp has a text as well.
struct MessageContentDto {
    std::string message;
    MessageVoiceDto voice;
    MessageType type = MessageType::Text;

    void fields(auto& field)
    {
        // The limit shows only through the LoadJson that takes `unfit`: a text of 201 characters
        // sets that flag, one of 200 does not.
        field("message", message, AtMost{200});
        field("voice", voice);
        field.plain("type", type);
    }
};

// Carries the whole record of its writer in each line, where a guild message has only the writer's
// id.
struct WorldMessageDto : MessageContentDto {
    uint32_t id = 0;
    HunterLiteDto hunter;
    uint32_t created_at = 0;

    void fields(auto& field)
    {
        // This fields() hides the one of the base, so the base's has to be called by name; without
        // the call, message, voice and type would be neither loaded nor written. Their keys stand
        // beside "id" in the same object, not in a nested one, and come first.
        MessageContentDto::fields(field);
        field("id", id);
        field("hunter", hunter);
        field("created_at", created_at);
    }
};

// Names its writer by `hunter_id` alone; the page that lists these messages brings the hunters'
// records beside them.
struct GuildMessageDto : MessageContentDto {
    uint32_t id = 0;
    uint32_t guild_id = 0;
    uint32_t hunter_id = 0;
    uint32_t state = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        MessageContentDto::fields(field);
        field("id", id);
        field("guild_id", guild_id);
        field("hunter_id", hunter_id);
        field("state", state);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

// One line between two hunters. The order of the two ids doesn't tell who wrote it; `direction`
// does.
struct PrivateMessageDto : MessageContentDto {
    enum Direction : uint32_t { FromHunter1 = 1, FromHunter2 = 2 };

    uint32_t id = 0;
    uint32_t hunter_id_1 = 0;
    uint32_t hunter_id_2 = 0;
    uint32_t state = 0;
    uint32_t direction = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    // With hunter_id_1 = 7 and hunter_id_2 = 9, direction 1 gives 7 and direction 2 gives 9. Any
    // value but 1 gives the second hunter, the default 0 included, so `direction` has to be set or
    // loaded first.
    uint32_t writerId() const { return direction == FromHunter1 ? hunter_id_1 : hunter_id_2; }

    void fields(auto& field)
    {
        MessageContentDto::fields(field);
        field("id", id);
        field("hunter_id_1", hunter_id_1);
        field("hunter_id_2", hunter_id_2);
        field("state", state);
        field("direction", direction);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

struct WorldMessageGetRequestResponseDto {
    std::vector<WorldMessageDto> world_messages;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("world_messages", world_messages);
        field("has_next", has_next);
    }
};

// Lines and writers are separate lists, to be matched by id and not by position.
struct GuildMessageGetRequestResponseDto {
    std::vector<GuildMessageDto> guild_messages;
    uint32_t has_next = 0;
    std::vector<HunterLiteDto> hunters; ///< The writers.

    void fields(auto& field)
    {
        field("guild_messages", guild_messages);
        field("has_next", has_next);
        field("hunters", hunters);
    }
};

struct PrivateMessageGetRequestResponseDto {
    std::vector<PrivateMessageDto> private_messages;
    uint32_t has_next = 0;

    void fields(auto& field)
    {
        field("private_messages", private_messages);
        field("has_next", has_next);
    }
};

/// The message screen asks without a limit, for as many conversations as a hunter keeps: 100.
using PrivateMessageListGetRequestDto = PageRequestDto<100>;

/// The answers of a new message: the line as it was kept.
struct WorldMessageCreateRequestResponseDto {
    WorldMessageDto world_message;

    void fields(auto& field) { field("world_message", world_message); }
};

struct GuildMessageCreateRequestResponseDto {
    GuildMessageDto guild_message;

    void fields(auto& field) { field("guild_message", guild_message); }
};

struct PrivateMessageCreateRequestResponseDto {
    PrivateMessageDto private_message;

    void fields(auto& field) { field("private_message", private_message); }
};

} // namespace QVN::Model::Dto
