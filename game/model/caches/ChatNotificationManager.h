// Whether a chat has a message that the player has not read. The server is asked at most once a minute.
#pragma once

#include "game/base/Singleton.h"
#include "game/model/caches/CacheSystemV2.h"

namespace QVN {

enum class ChatNotificationType { World, Guild };

/// When each chat's newest message was written.
class LastChatMessageTimeCache : public Helper::Singleton<LastChatMessageTimeCache>,
                                 public CacheSystemV2<LastChatMessageTimeCache, ChatNotificationType, uint32_t> {
public:
    LastChatMessageTimeCache() : CacheSystemV2(2) {}

    void load(ChatNotificationType type);

private:
    template <class Request, class Page, class Messages>
    void loadImpl(ChatNotificationType type, Messages Page::*messages);
};

class ChatNotificationManager : public Helper::Singleton<ChatNotificationManager> {
public:
    /// Stores the time of the last message read.
    void read(ChatNotificationType type, unsigned time) const;
    unsigned lastRead(ChatNotificationType type) const;

    /// Calls back, at once or later, with 1 for an unread message; with 0 for none, or if the server does not say.
    void needsNotify(ChatNotificationType type, std::function<void(int)> callback) const;
};

} // namespace QVN
