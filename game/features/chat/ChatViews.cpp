/*
 * Makes the chat's windows and smaller views known to the view reader, one registerView call for
 * each class.
 */
#include "game/features/chat/ChatViews.h"

#include "game/features/chat/ChatLayers.h"
#include "game/features/chat/ChatListView.h"
#include "game/features/chat/VoiceCommentView.h"
#include "game/features/chat/VoicePhraseView.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerChatViews()
{
    using namespace View;
    // SidewaysChatLayer is absent because it has no Layout of its own; it is only the base of the
    // two quest windows.
    registerView<ChatListView>();
    registerView<CommentView>();
    registerView<NormalChatLayer>();
    registerView<PrivateChatLayer>();
    registerView<QuestBattleChatLayer>();
    registerView<QuestRoomChatLayer>();
    registerView<VoiceCommentView>();
    registerView<VoicePhraseButtonView>();
    registerView<VoicePhraseView>();
}

} // namespace QVN
