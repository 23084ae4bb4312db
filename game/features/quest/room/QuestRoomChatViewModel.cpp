/*
 * Turns messages from the room into chat lines and sends the player's own lines to the room. A
 * sent line gets its lasting entry only when it comes back through addReceivedChatMessage().
 */
#include "game/features/quest/room/QuestRoomChatViewModel.h"

#include "game/base/TimeHelper.h"
#include "game/realtime/PhotonManager.h"
#include "game/records/HunterLiteDto.h"

namespace QVN::ViewModel {

using namespace Model::Dto;

void QuestRoomChatViewModel::addReceivedChatMessage(const PhotonMessageDto& message, const HunterLiteDto& sender)
{
    MessageData line;
    line.hunterId = sender.id;
    line.message = message.message;
    if (message.type == PhotonMessageDto::Voice && message.voice)
        line.voice = MessageVoiceDto{message.voice->voiceId, message.voice->phraseId};
    line.createdAt = Helper::TimeHelper::GetUnixTimestamp();
    // Numbers are local to this view model and start at 1.
    line.id = ++_messageCount;

    // The temporary line goes before the received one is added, so an echoed line doesn't show
    // twice.
    clearTemporalMessageData();
    addMessageData(line);
    refresh();
}

void QuestRoomChatViewModel::_requestSendChatImpl(const PhotonMessageDto& message, const OnTemporal&, const OnSent&)
{
    PhotonManager::getInstance()->sendChatMessage(DtoHelper::toString(message));
    refresh();
}

void QuestRoomChatViewModel::takeBackSentMessage()
{
    clearTemporalMessageData();
    refresh();
}

} // namespace QVN::ViewModel
