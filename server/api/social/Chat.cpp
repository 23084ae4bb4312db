#include "server/api/social/Chat.h"

#include "server/api/social/Friends.h"

#include <map>
#include <set>

namespace server::api {

namespace {

constexpr Table<GuildMessageDto> ChannelMessages{"channel_messages"};   ///< Owned by their channel.
constexpr Table<PrivateMessageDto> PrivateMessages{"private_messages"}; ///< Each of the two hunters owns a copy.

constexpr size_t MaxMessageLength = 200;
constexpr uint32_t Visible = 1;
/// The chat screens fetch the newest 100 lines of a channel, or of a conversation, and never an older page.
constexpr uint32_t LinesKept = 100;
/// The message screen lists a hunter's 100 latest partners.
constexpr size_t ConversationsKept = 100;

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
    requireText(content.message, content.type == MessageType::Text ? 1 : 0, MaxMessageLength);
    require(call.realm.chatLines.take(call.callerId, call.realm.chatRate, call.now), Error::ChatTooFast);
    return content;
}

/// Drops from one hunter's copy the oldest lines of each conversation beyond what is kept, and the conversations
/// beyond the newest that its list shows, so that writing to one hunter after another fills no store.
void trimConversations(World& world, uint32_t owner)
{
    constexpr uint32_t Batch = 128;
    std::map<uint32_t, uint32_t> held; // lines, by partner
    for (auto batch = world.store.newest(PrivateMessages, owner, Batch); !batch.empty();
         batch = world.store.newest(PrivateMessages, owner, Batch, batch.back().id)) {
        for (const PrivateMessageDto& message : batch) {
            const uint32_t partner = partnerIn(message, owner);
            const bool beyondTheList = !held.contains(partner) && held.size() == ConversationsKept;
            if (beyondTheList || ++held[partner] > LinesKept)
                world.store.remove(PrivateMessages, owner, message.id);
        }
    }
}

WorldMessageCreateRequestResponseDto sayToWorld(Call& call, const MessageContentDto& content)
{
    const auto message = postToChannel(call, WorldChannel, call.callerId, contentOf(call, content), call.now);
    return {asWorldMessage(message, call.summary(call.callerId))};
}

WorldMessageGetRequestResponseDto readWorld(Call& call, const PageRequestDto& asked)
{
    auto page = worldMessages(call, call.callerId, Paging::of(asked));
    return {std::move(page.rows), page.hasNext};
}

GuildMessageCreateRequestResponseDto sayToGuild(Call& call, const MessageContentDto& content)
{
    const uint32_t guildId = call.me().hunter.guild_id;
    require(guildId != 0, Error::NotInGuild);
    return {postToChannel(call, guildId, call.callerId, contentOf(call, content), call.now)};
}

GuildMessageGetRequestResponseDto readGuild(Call& call, const PageRequestDto& asked)
{
    auto page = guildMessages(call, call.me().hunter, Paging::of(asked));
    std::vector<HunterLiteDto> writers;
    for (auto& [id, writer] : writersOf(call, page.rows))
        writers.push_back(std::move(writer));
    return {std::move(page.rows), page.hasNext, std::move(writers)};
}

PrivateMessageCreateRequestResponseDto sayPrivately(Call& call, const MessageContentDto& content)
{
    requireReachable(call, call.number());
    // Checked before the pace, so that a line to a hunter one may not reach uses none of it.
    return {postPrivately(call, call.callerId, call.number(), contentOf(call, content), call.now)};
}

PrivateMessageGetRequestResponseDto readPrivate(Call& call, const PageRequestDto& asked)
{
    const auto isWithPartner = [&](const PrivateMessageDto& message) {
        return partnerIn(message, call.callerId) == call.number();
    };
    auto page = newestPage(call, PrivateMessages, call.callerId, Paging::of(asked), isWithPartner);
    return {std::move(page.rows), page.hasNext};
}

/// The latest conversation first.
HunterPageDto listPartners(Call& call, const PageRequestDto& asked)
{
    std::vector<uint32_t> partners;
    std::set<uint32_t> seen;
    for (const auto& message : call.store.newest(PrivateMessages, call.callerId, UINT32_MAX)) {
        const uint32_t partner = partnerIn(message, call.callerId);
        if (seen.insert(partner).second && !call.store.has(table::Blocks, call.callerId, partner))
            partners.push_back(partner);
    }
    return pageOfHunters(call, asked, std::move(partners));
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
    trimConversations(world, writerId);
    trimConversations(world, readerId);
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
