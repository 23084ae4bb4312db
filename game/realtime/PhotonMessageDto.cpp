/*
 * Converts chat messages to and from JSON text and builds the kinds that the game sends. Writing
 * and reading both follow PhotonMessageDto::fields, so a key changed there changes both
 * directions.
 */
#include "game/realtime/PhotonMessageDto.h"

#include "game/model/tables/master/VoicesModel.h"
#include "game/records/HunterDto.h"

#include <rapidjson/document.h>

namespace QVN::Model {

using Dto::PhotonMessageDto;

std::string Dto::DtoHelper::toString(const PhotonMessageDto& message)
{
    return ToJson(message);
}

// The fields are read straight into message before complete() is asked, so after a false result
// its content must not be used.
bool Dto::DtoHelper::toDto(const std::string& text, PhotonMessageDto& message)
{
    // The text is another player's, so its depth must not reach the stack.
    rapidjson::Document document;
    if (!ParseJson(text, document) || !document.IsObject())
        return false;
    JsonReader reader(document);
    message.fields(reader);
    return reader.complete();
}

PhotonMessageDto PhotonMessageDtoHelper::createNormalMessage(const std::string& text)
{
    return {PhotonMessageDto::Normal, text};
}

PhotonMessageDto PhotonMessageDtoHelper::createReadyMessage(bool ready)
{
    return {ready ? PhotonMessageDto::Ready : PhotonMessageDto::NotReady};
}

std::optional<PhotonMessageDto> PhotonMessageDtoHelper::createVoiceMessage(uint32_t phraseId,
                                                                           const Dto::HunterDto& hunter)
{
    const uint32_t voiceId = hunter.appearance.voice;
    Dto::PhraseDto phrase;
    if (!VoicesModel::getInstance()->GetVoicePhrase(voiceId, phraseId, phrase))
        return std::nullopt;
    // The phrase's text travels along with the two ids, so the message can be shown as text too.
    return PhotonMessageDto{PhotonMessageDto::Voice, phrase.text, {{voiceId, phraseId}}};
}

} // namespace QVN::Model
