/*
 * Compares the time of a chat's newest message, fetched through the cache, with the last read time
 * kept in the user defaults. Reading a chat changes only the latter, so the cached time still
 * serves afterwards.
 */
#include "game/model/caches/ChatNotificationManager.h"

#include "game/base/Maybe.h"
#include "game/base/QVNUserDefault.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/tables/user/HunterModel.h"

namespace QVN {
namespace {

using namespace Model;
using QVN::Helper::QVNUserDefault;

constexpr uint32_t PageSize = 10;
constexpr unsigned MaxAgeSeconds = 60;

QVNUserDefault::QVNUserDefaultType settingOf(ChatNotificationType type)
{
    return type == ChatNotificationType::Guild ? QVNUserDefault::GuildChatLastRead : QVNUserDefault::WorldChatLastRead;
}

} // namespace

template <class Request, class Page, class Messages>
void LastChatMessageTimeCache::loadImpl(ChatNotificationType type, Messages Page::*messages)
{
    const auto onReply = [this, type, messages](bool ok, const Page& page, const Dto::ErrorCodeDto&) {
        // The first message is taken as the newest. An empty page ends as a failure, so nothing is
        // stored and the next question asks the server again.
        if (ok && !(page.*messages).empty())
            onSuccess(type, (page.*messages).front().created_at);
        else
            onFailure(type);
    };
    Request(0, PageSize).send(onReply, failing(type));
}

void LastChatMessageTimeCache::load(ChatNotificationType type)
{
    // A player without a guild gets 0 with no request, and since no read time is below 0, that
    // shows as nothing unread.
    if (type == ChatNotificationType::World)
        loadImpl<API::WorldMessageGetRequest>(type, &Dto::WorldMessageGetRequestResponseDto::world_messages);
    else if (type != ChatNotificationType::Guild)
        onFailure(type);
    else if (HunterModel::getInstance()->GetHunter().guild_id == 0)
        onSuccess(type, 0);
    else
        loadImpl<API::GuildMessageGetRequest>(type, &Dto::GuildMessageGetRequestResponseDto::guild_messages);
}

void ChatNotificationManager::read(ChatNotificationType type, unsigned time) const
{
    QVNUserDefault::SaveData(settingOf(type), std::to_string(time));
}

unsigned ChatNotificationManager::lastRead(ChatNotificationType type) const
{
    const std::string stored = QVNUserDefault::LoadData(settingOf(type), std::string("0"));
    return static_cast<unsigned>(std::strtoul(stored.c_str(), nullptr, 10));
}

void ChatNotificationManager::needsNotify(ChatNotificationType type, std::function<void(int)> callback) const
{
    // `lastRead` is looked up when the answer comes, so reading done during the load counts. With
    // 100 last read, a newest time of 160 gives 1 and one of 100 gives 0.
    LastChatMessageTimeCache::getInstance()->get(
        type, [this, type, callback](uint32_t newest) { Maybe::call(callback, lastRead(type) < newest ? 1 : 0); },
        [callback] { Maybe::call(callback, 0); }, MaxAgeSeconds);
}

} // namespace QVN
