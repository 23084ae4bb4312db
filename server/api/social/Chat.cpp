#include "server/api/social/Chat.h"

#include "server/api/Accounts.h"
#include "server/api/social/Friends.h"

#include <algorithm>
#include <map>
#include <ranges>

namespace server::api {

namespace {

constexpr Table<GuildMessageDto> ChannelMessages{"channel_messages"};   ///< Owned by their channel.
constexpr Table<PrivateMessageDto> PrivateMessages{"private_messages"}; ///< Each of the two hunters owns a copy.

constexpr uint32_t Visible = 1;
/// The chat screens fetch the newest 100 lines of a channel, or of a conversation, and never an older page.
constexpr uint32_t LinesKept = 100;
/// The message screen lists a hunter's 100 latest partners.
constexpr size_t ConversationsKept = 100;

/// One hunter's copy of its private messages as a list of ids, so that a line trims the copy, and a page or the list
/// of partners is read, without reading every line that it holds: a full copy holds 10,000.
struct Conversations {
    struct Held {
        uint32_t partner = 0;
        std::vector<uint32_t> ids; ///< Oldest first.
        bool written = false;      ///< Whether the hunter whose copy it is has written in it.

        void fields(auto& field)
        {
            field("partner", partner);
            field("ids", ids);
            field("written", written);
        }
    };
    std::vector<Held> held; ///< The conversation with the latest line last.

    void fields(auto& field) { field("held", held); }
};

/// One row, with the id 0, under the hunter whose copy it lists. Made from the lines where a store of before has none.
constexpr Table<Conversations> ConversationIndex{"private_conversations"};

/// Reads only as far back as the page needs.
template <class Row>
Page<Row> newestPage(World& world, Table<Row> table, uint32_t owner, Paging paging, auto isShown)
{
    constexpr uint32_t Batch = 128;
    std::vector<Row> rows;
    for (auto batch = world.store.newest(table, owner, Batch); !batch.empty();
         batch = world.store.newest(table, owner, Batch, batch.back().id)) {
        std::ranges::copy_if(batch, std::back_inserter(rows), isShown);
        if (rows.size() > paging.end())
            break;
    }
    return paging.cut(std::move(rows));
}

Page<GuildMessageDto> channelPage(World& world, uint32_t channel, uint32_t readerId, Paging paging)
{
    return newestPage(world, ChannelMessages, channel, paging, [&](const GuildMessageDto& message) {
        return !world.store.has(table::Blocks, readerId, message.hunter_id);
    });
}

std::map<uint32_t, HunterLiteDto> writersOf(World& world, const std::vector<GuildMessageDto>& messages)
{
    std::map<uint32_t, HunterLiteDto> writers;
    for (const GuildMessageDto& message : messages) {
        if (!writers.contains(message.hunter_id))
            writers.emplace(message.hunter_id, world.summary(message.hunter_id));
    }
    return writers;
}

WorldMessageDto asWorldMessage(const GuildMessageDto& message, const HunterLiteDto& writer)
{
    return {message, message.id, writer, message.created_at};
}

uint32_t partnerIn(const PrivateMessageDto& message, uint32_t hunterId)
{
    return message.hunter_id_1 == hunterId ? message.hunter_id_2 : message.hunter_id_1;
}

void countUnread(World& world, uint32_t hunterId)
{
    constexpr auto Type = QVN::HunterNewArrivalTypes::PrivateMessage;
    constexpr auto Id = static_cast<uint32_t>(Type);
    auto row =
        world.store.find(table::HunterNewArrivals, hunterId, Id)
            .value_or(HunterNewArrivalDto{.id = Id, .hunter_id = hunterId, .type = Type, .created_at = world.now});
    row.count = row.state == HunterNewArrivalDto::Counting ? row.count + 1 : 1;
    row.state = HunterNewArrivalDto::Counting;
    row.updated_at = world.now;
    world.store.put(table::HunterNewArrivals, hunterId, Id, row);
}

/// What the caller may write now. Refuses a line that comes too soon after the caller's others.
const MessageContentDto& contentOf(Call& call, const MessageContentDto& content)
{
    require(content.type == MessageType::Text || content.type == MessageType::Voice, Error::BadRequest);
    requireText(content.message, content.type == MessageType::Text ? 1 : 0);
    require(call.take(call.realm.chatLines, call.callerId, call.realm.chatRate), Error::ChatTooFast);
    return content;
}

/// The conversations of one hunter's copy, read from its lines.
Conversations indexOf(World& world, uint32_t owner)
{
    constexpr uint32_t Batch = 128;
    std::map<uint32_t, Conversations::Held> byPartner;
    for (auto batch = world.store.newest(PrivateMessages, owner, Batch); !batch.empty();
         batch = world.store.newest(PrivateMessages, owner, Batch, batch.back().id)) {
        for (const PrivateMessageDto& message : batch) {
            Conversations::Held& held = byPartner[partnerIn(message, owner)];
            held.partner = partnerIn(message, owner);
            held.ids.push_back(message.id);
            held.written = held.written || message.writerId() == owner;
        }
    }
    Conversations conversations;
    for (auto& [partner, held] : byPartner) {
        std::ranges::reverse(held.ids);
        conversations.held.push_back(std::move(held));
    }
    std::ranges::sort(conversations.held, {}, [](const Conversations::Held& held) { return held.ids.back(); });
    return conversations;
}

Conversations conversationsOf(World& world, uint32_t owner)
{
    auto kept = world.store.find(ConversationIndex, owner, 0);
    return kept ? std::move(*kept) : indexOf(world, owner);
}

/// Past the bound, of the conversations but the latest, the oldest that only the partner has written in goes first, and
/// the oldest of all only when there is none. So strangers who write to a hunter in a crowd push out but one of its own
/// conversations, and then only each other's.
std::vector<Conversations::Held>::iterator givingWay(std::vector<Conversations::Held>& held)
{
    const auto latest = std::prev(held.end());
    const auto unanswered = std::find_if(held.begin(), latest, [](const auto& each) { return !each.written; });
    return unanswered != latest ? unanswered : held.begin();
}

/// Notes a line put into one hunter's copy, and drops the oldest lines of each conversation beyond what is kept, and
/// the conversations beyond as many as its list shows, so that writing to one hunter after another fills no store.
void noteLine(World& world, uint32_t owner, uint32_t partner, uint32_t id, bool ownLine)
{
    auto found = world.store.find(ConversationIndex, owner, 0);
    Conversations conversations = found ? std::move(*found) : indexOf(world, owner);
    if (found) {
        const auto held = std::ranges::find(conversations.held, partner, &Conversations::Held::partner);
        Conversations::Held moved = held != conversations.held.end() ? std::move(*held) : Conversations::Held{partner};
        if (held != conversations.held.end())
            conversations.held.erase(held);
        moved.ids.push_back(id);
        moved.written = moved.written || ownLine;
        conversations.held.push_back(std::move(moved));
    }
    for (Conversations::Held& held : conversations.held) {
        for (; held.ids.size() > LinesKept; held.ids.erase(held.ids.begin()))
            world.store.remove(PrivateMessages, owner, held.ids.front());
    }
    while (conversations.held.size() > ConversationsKept) {
        const auto dropped = givingWay(conversations.held);
        for (const uint32_t line : dropped->ids)
            world.store.remove(PrivateMessages, owner, line);
        conversations.held.erase(dropped);
    }
    world.store.put(ConversationIndex, owner, 0, conversations);
}

WorldMessageCreateRequestResponseDto sayToWorld(Call& call, const MessageContentDto& content)
{
    const auto message = postToChannel(call, WorldChannel, call.callerId, contentOf(call, content), call.now);
    return {asWorldMessage(message, call.summary(call.callerId))};
}

WorldMessageGetRequestResponseDto readWorld(Call& call, const MessagePageRequestDto& asked)
{
    auto page = worldMessages(call, call.callerId, Paging::of(asked));
    return {std::move(page.rows), page.hasNext};
}

/// Only a hunter in a guild may, as its row says: a guildless caller's channel would be the world's.
GuildMessageCreateRequestResponseDto sayToGuild(Call& call, const MessageContentDto& content)
{
    return {postToChannel(call, call.me().hunter.guild_id, call.callerId, contentOf(call, content), call.now)};
}

GuildMessageGetRequestResponseDto readGuild(Call& call, const MessagePageRequestDto& asked)
{
    auto page = guildMessages(call, call.me().hunter, Paging::of(asked));
    std::vector<HunterLiteDto> writers;
    for (auto& [id, writer] : writersOf(call, page.rows))
        writers.push_back(std::move(writer));
    return {std::move(page.rows), page.hasNext, std::move(writers)};
}

/// A hunter's own setting says whether it takes private lines; one of the computer's, which has no account, takes them.
bool takesPrivateLines(World& world, uint32_t hunterId)
{
    const auto state = world.store.find(table::AccountStates, hunterId, hunterId);
    return !state || state->setting.personal_chat_active;
}

PrivateMessageCreateRequestResponseDto sayPrivately(Call& call, const MessageContentDto& content)
{
    requireReachable(call, call.number());
    require(takesPrivateLines(call, call.number()), Error::Blocked);
    // Checked before the pace, so that a line to a hunter one may not reach uses none of it.
    return {postPrivately(call, call.callerId, call.number(), contentOf(call, content), call.now)};
}

PrivateMessageGetRequestResponseDto readPrivate(Call& call, const MessagePageRequestDto& asked)
{
    const Conversations conversations = conversationsOf(call, call.callerId);
    const auto held = std::ranges::find(conversations.held, call.number(), &Conversations::Held::partner);
    std::vector<uint32_t> ids;
    if (held != conversations.held.end())
        ids.assign(held->ids.rbegin(), held->ids.rend());
    auto page = Paging::of(asked).shown(
        std::move(ids), [&](uint32_t id) { return call.store.get(PrivateMessages, call.callerId, id); });
    return {std::move(page.rows), page.hasNext};
}

/// The latest conversation first.
HunterPageDto listPartners(Call& call, const PrivateMessageListGetRequestDto& asked)
{
    std::vector<uint32_t> partners;
    const Conversations conversations = conversationsOf(call, call.callerId);
    for (const auto& held : conversations.held | std::views::reverse) {
        if (!call.store.has(table::Blocks, call.callerId, held.partner))
            partners.push_back(held.partner);
    }
    return pageOfHunters(call, Paging::of(asked), std::move(partners));
}

} // namespace

GuildMessageDto postToChannel(World& world, uint32_t channel, uint32_t writerId, const MessageContentDto& content,
                              uint32_t time)
{
    const GuildMessageDto message{content, world.store.nextId(ChannelMessages), channel, writerId, Visible, time, time};
    world.store.put(ChannelMessages, channel, message.id, message);
    world.store.keepNewest(ChannelMessages, channel, LinesKept);
    return message;
}

PrivateMessageDto postPrivately(World& world, uint32_t writerId, uint32_t readerId, const MessageContentDto& content,
                                uint32_t time)
{
    const auto [first, second] = std::minmax(writerId, readerId);
    const auto direction = writerId == first ? PrivateMessageDto::FromHunter1 : PrivateMessageDto::FromHunter2;
    const PrivateMessageDto message{
        content, world.store.nextId(PrivateMessages), first, second, Visible, direction, time, time};
    world.store.put(PrivateMessages, writerId, message.id, message);
    world.store.put(PrivateMessages, readerId, message.id, message);
    noteLine(world, writerId, readerId, message.id, true);
    noteLine(world, readerId, writerId, message.id, false);
    countUnread(world, readerId);
    return message;
}

void eraseChannel(World& world, uint32_t guildId)
{
    world.store.keepNewest(ChannelMessages, guildId, 0);
}

Page<WorldMessageDto> worldMessages(World& world, uint32_t readerId, Paging paging)
{
    const auto stored = channelPage(world, WorldChannel, readerId, paging);
    const auto writers = writersOf(world, stored.rows);
    Page<WorldMessageDto> page{.hasNext = stored.hasNext};
    for (const GuildMessageDto& message : stored.rows)
        page.rows.push_back(asWorldMessage(message, writers.at(message.hunter_id)));
    return page;
}

Page<GuildMessageDto> guildMessages(World& world, const HunterDto& reader, Paging paging)
{
    return reader.guild_id != 0 ? channelPage(world, reader.guild_id, reader.id, paging) : Page<GuildMessageDto>();
}

void addChatEndpoints(Router& router)
{
    router.add<EndpointId::MessagesWorldCreate>(sayToWorld);
    router.add<EndpointId::MessagesWorldGet>(readWorld);
    router.add<EndpointId::MessagesGuildCreate>(sayToGuild);
    router.add<EndpointId::MessagesGuildGet>(readGuild);
    router.add<EndpointId::MessagesPrivateCreate>(sayPrivately);
    router.add<EndpointId::MessagesPrivateGet>(readPrivate);
    router.add<EndpointId::MessagesPrivateListGet>(listPartners);
}

} // namespace server::api
