/*
 * Fetches and sends the lines of the world, guild and private chats, turning server records into
 * the MessageData that the shared base keeps. A fetch converts one page, given by offset and
 * limit, and passes it on with the ok flag. A send goes through sendThrough, which reports a
 * provisional line first and the server's record or an error later. The world and guild chats also
 * update the read marks before the base updates the view.
 */
#include "game/features/chat/ChatViewModels.h"

#include "game/base/TimeHelper.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/caches/HunterLiteDtoCache.h"

namespace QVN::ViewModel {
namespace {

using namespace Model::API;
using Model::Dto::ErrorCodeDto;

// The writer's id is a separate argument because the record types keep it in different places:
// hunter.id, hunter_id or writerId(). A voice is copied only from a Voice record; other lines keep
// the default.
MessageData lineOf(const auto& record, uint32_t hunterId)
{
    MessageData line{.hunterId = hunterId, .message = record.message, .createdAt = record.created_at, .id = record.id};
    if (record.type == Model::Dto::MessageType::Voice)
        line.voice = record.voice;
    return line;
}

/// An answer that raises an app-wide notice never reaches its completion, yet the channel must not stay busy.
template <class Result>
auto failure(std::function<void(bool, const Result&, const ErrorCodeDto&)> callback)
{
    // The result handed on is a default one, so a receiver has to test ok before it uses the
    // value.
    return [callback](const ErrorCodeDto& error) { callback(false, {}, error); };
}

} // namespace

template <class Derived, class Window>
template <class Request>
void ServerChatViewModel<Derived, Window>::sendThrough(const Request& request,
                                                       const CommonChatMessageTransferType& message,
                                                       const ChatLines::OnTemporal& onTemporal,
                                                       const ChatLines::OnSent& onDone)
{
    // This runs before the request is sent, so the line can show while the answer is under way. It
    // has the player's id and the present time but no message id, which only the server's record
    // brings.
    onTemporal({{.hunterId = this->_ownHunterId,
                 .message = message.message,
                 .voice = message.voice,
                 .createdAt = Helper::TimeHelper::GetUnixTimestamp()}});
    const auto confirm = [this, onDone](bool ok, const auto& record, const ErrorCodeDto& error) {
        // When ok is false the record is not read, and an empty line goes out with the error.
        onDone(ok, ok ? lineOf(record, this->_ownHunterId) : MessageData(), error);
    };
    request.send(weakly(this, confirm), weakly(this, failure(onDone)));
}

template <class Derived, class Window>
void ServerChatViewModel<Derived, Window>::updateReadMarks(ChatNotificationType own, ChatNotificationType other,
                                                           void (Window::*setBadge)(int))
{
    const ChatNotificationManager* marks = ChatNotificationManager::getInstance();
    // The last held line gives the time up to which the channel counts as read. With no lines
    // there is no such time, so the mark stays as it was.
    if (!this->_fixed.empty())
        marks->read(own, this->_fixed.rbegin()->second.createdAt);
    if (this->_window)
        marks->needsNotify(other, weakly(this, [this, setBadge](int unread) {
                               // The count comes by callback and weakly guards only the view
                               // model, so the window is tested again: it may have been let go
                               // since the count was asked for.
                               if (this->_window)
                                   (this->_window.get()->*setBadge)(unread);
                           }));
}

void WorldChatViewModel::_requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback)
{
    const auto convert = [callback](bool ok, const Model::Dto::WorldMessageGetRequestResponseDto& page,
                                    const ErrorCodeDto& error) {
        std::vector<MessageData> lines;
        for (const auto& record : page.world_messages) {
            // A world record brings its whole sender along. It is cached before the callback runs
            // because the rows look their senders up in this cache.
            HunterLiteDtoCache::getInstance()->add(record.hunter);
            lines.push_back(lineOf(record, record.hunter.id));
            // Only world lines take over the record's type; guild and private lines leave this
            // field at its default.
            lines.back().type = static_cast<uint32_t>(record.type);
        }
        callback(ok, lines, error);
    };
    WorldMessageGetRequest(offset, limit).send(weakly(this, convert), weakly(this, failure(callback)));
}

void WorldChatViewModel::_requestSendChatImpl(const CommonChatMessageTransferType& message,
                                              const OnTemporal& onTemporal, const OnSent& onDone)
{
    sendThrough(WorldMessageCreateRequest(message.message, message.voice), message, onTemporal, onDone);
}

void WorldChatViewModel::updateCommentViewImpl()
{
    // Showing the world lines counts as reading them, so only the guild tab can need a badge here.
    updateReadMarks(ChatNotificationType::World, ChatNotificationType::Guild,
                    &View::NormalChatLayer::setGuildChatBadgeCount);
    BaseChatViewModel::updateCommentViewImpl();
}

void GuildChatViewModel::_requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback)
{
    const auto convert = [callback](bool ok, const Model::Dto::GuildMessageGetRequestResponseDto& page,
                                    const ErrorCodeDto& error) {
        // A guild page lists its writers apart from the messages, which hold just an id. The
        // writers are cached first so that the rows can resolve those ids.
        for (const auto& writer : page.hunters)
            HunterLiteDtoCache::getInstance()->add(writer);
        std::vector<MessageData> lines;
        for (const auto& record : page.guild_messages)
            lines.push_back(lineOf(record, record.hunter_id));
        callback(ok, lines, error);
    };
    GuildMessageGetRequest(offset, limit).send(weakly(this, convert), weakly(this, failure(callback)));
}

void GuildChatViewModel::_requestSendChatImpl(const CommonChatMessageTransferType& message,
                                              const OnTemporal& onTemporal, const OnSent& onDone)
{
    sendThrough(GuildMessageCreateRequest(message.message, message.voice), message, onTemporal, onDone);
}

void GuildChatViewModel::updateCommentViewImpl()
{
    updateReadMarks(ChatNotificationType::Guild, ChatNotificationType::World,
                    &View::NormalChatLayer::setWorldChatBadgeCount);
    BaseChatViewModel::updateCommentViewImpl();
}

void PrivateChatViewModel::setOpponentId(unsigned hunterId)
{
    // Later fetches and sends are addressed to this id. The lines held so far belong to the former
    // opponent and must not mix with the new ones.
    _opponentId = hunterId;
    clearMessageData();
}

void PrivateChatViewModel::_requestGetChatImpl(unsigned offset, unsigned limit, const OnLines& callback)
{
    const auto convert = [callback](bool ok, const Model::Dto::PrivateMessageGetRequestResponseDto& page,
                                    const ErrorCodeDto& error) {
        std::vector<MessageData> lines;
        // No sender is cached here, unlike in the other two chats, so a row gets the partner's
        // name through the cache's own lookup.
        for (const auto& record : page.private_messages)
            lines.push_back(lineOf(record, record.writerId()));
        callback(ok, lines, error);
    };
    PrivateMessageGetRequest(_opponentId, offset, limit).send(weakly(this, convert), weakly(this, failure(callback)));
}

void PrivateChatViewModel::_requestSendChatImpl(const CommonChatMessageTransferType& message,
                                                const OnTemporal& onTemporal, const OnSent& onDone)
{
    sendThrough(PrivateMessageCreateRequest(_opponentId, message.message, message.voice), message, onTemporal, onDone);
}

} // namespace QVN::ViewModel
