// The three chats that go through the game server.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/features/chat/BaseChatViewModel.h"
#include "game/features/chat/ChatLayers.h"
#include "game/model/caches/ChatNotificationManager.h"

namespace QVN::ViewModel {

/// What the three share: a send shows its line at once and swaps it for the server's.
template <class Derived, class Window>
class ServerChatViewModel : public BaseChatViewModel<Derived, CommonChatMessageTransferType, Window>,
                            public Helper::enable_smartptr_from_this<Derived>,
                            public Helper::CreateSharedHelper<Derived> {
protected:
    template <class Request>
    void sendThrough(const Request& request, const CommonChatMessageTransferType& message,
                     const ChatLines::OnTemporal& onTemporal, const ChatLines::OnSent& onDone);
    /// Marks what is held of `own` as read, and lights the tab of `other` when that has something unread.
    void updateReadMarks(ChatNotificationType own, ChatNotificationType other, void (Window::*setBadge)(int));
};

class WorldChatViewModel : public ServerChatViewModel<WorldChatViewModel, View::NormalChatLayer> {
public:
    void _requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback);
    void _requestSendChatImpl(const CommonChatMessageTransferType& message, const OnTemporal& onTemporal,
                              const OnSent& onDone);
    void updateCommentViewImpl();
};

class GuildChatViewModel : public ServerChatViewModel<GuildChatViewModel, View::NormalChatLayer> {
public:
    void _requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback);
    void _requestSendChatImpl(const CommonChatMessageTransferType& message, const OnTemporal& onTemporal,
                              const OnSent& onDone);
    void updateCommentViewImpl();
};

class PrivateChatViewModel : public ServerChatViewModel<PrivateChatViewModel, View::BaseChatLayer> {
public:
    /// Drops the lines, without refreshing the window.
    void setOpponentId(unsigned hunterId);

    void _requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback);
    void _requestSendChatImpl(const CommonChatMessageTransferType& message, const OnTemporal& onTemporal,
                              const OnSent& onDone);

private:
    unsigned _opponentId = 0;
};

} // namespace QVN::ViewModel
