// The lobby's chat. Its lines travel through the room, which also echoes the player's own, and never reach the server.
#pragma once

#include "game/features/chat/BaseChatViewModel.h"
#include "game/realtime/PhotonMessageDto.h"

namespace QVN::ViewModel {

class QuestRoomChatViewModel
    : public BaseChatViewModel<QuestRoomChatViewModel, Model::Dto::PhotonMessageDto, View::BaseChatLayer>,
      public Helper::enable_smartptr_from_this<QuestRoomChatViewModel>,
      public Helper::CreateSharedHelper<QuestRoomChatViewModel> {
public:
    void addReceivedChatMessage(const Model::Dto::PhotonMessageDto& message, const Model::Dto::HunterLiteDto& sender);
    void _requestSendChatImpl(const Model::Dto::PhotonMessageDto& message, const OnTemporal&, const OnSent&);
    /// The room passed on none of the player's last line: it leaves the window.
    void takeBackSentMessage();

private:
    unsigned _messageCount = 0;
};

} // namespace QVN::ViewModel
