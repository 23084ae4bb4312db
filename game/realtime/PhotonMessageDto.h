// One room chat message. It travels as JSON text, whose one-character keys other players' games expect.
#pragma once

#include "game/records/Json.h"

namespace QVN::Model::Dto {

struct HunterDto;

struct PhotonMessageDto {
    enum Type : uint32_t { Normal, Voice, Ready, NotReady };

    struct VoiceDto {
        uint32_t voiceId = 0;
        uint32_t phraseId = 0;

        void fields(auto& field)
        {
            field.plain("\"", voiceId);
            field.plain("\\", phraseId);
        }
    };

    uint32_t type = Normal;
    std::string message;
    std::optional<VoiceDto> voice;

    void fields(auto& field)
    {
        field.plain("\"", type);
        field("\\", message);
        field(":", voice);
    }
};

namespace DtoHelper {

std::string toString(const PhotonMessageDto& message);
/// False unless the text is an object with a type and a message.
bool toDto(const std::string& text, PhotonMessageDto& message);

} // namespace DtoHelper
} // namespace QVN::Model::Dto

namespace QVN::Model::PhotonMessageDtoHelper {

Dto::PhotonMessageDto createNormalMessage(const std::string& text);
Dto::PhotonMessageDto createReadyMessage(bool ready);
/// Nothing when the hunter's voice has no such phrase.
std::optional<Dto::PhotonMessageDto> createVoiceMessage(uint32_t phraseId, const Dto::HunterDto& hunter);

} // namespace QVN::Model::PhotonMessageDtoHelper
