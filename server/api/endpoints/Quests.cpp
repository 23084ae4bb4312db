// Finding company for a quest, and the requests that open and close one hunter's part in it.

#include "game/records/ItemId.h"
#include "game/records/RoomProtocol.h"
#include "server/api/Call.h"
#include "server/api/Paging.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/quests/Quest.h"
#include "server/api/quests/QuestRun.h"
#include "server/api/quests/RoomIds.h"
#include "server/http/Crypto.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr size_t HelpersOffered = 10;
constexpr size_t HelperSlots = 3;
constexpr size_t HuntersOnMap = 10;

/// Every other hunter whom the caller has not blocked: friends first, then by how near their level is.
std::vector<HunterLiteDto> company(Call& call)
{
    const auto friends = call.friendIds(call.callerId);
    const auto level = static_cast<int>(call.me().hunter.level);
    auto hunters = call.summaries();
    std::erase_if(hunters, [&](const HunterLiteDto& hunter) {
        return hunter.id == call.callerId || call.store.has(table::Blocks, call.callerId, hunter.id);
    });
    for (HunterLiteDto& hunter : hunters)
        hunter.is_friend = std::ranges::count(friends, hunter.id);
    std::ranges::stable_sort(hunters, {}, [&](const HunterLiteDto& hunter) {
        return std::pair(!hunter.is_friend, std::abs(static_cast<int>(hunter.level) - level));
    });
    return hunters;
}

QuestMapInfoDto mapInfo(Call& call)
{
    auto hunters = company(call);
    std::erase_if(hunters, [](const HunterLiteDto& hunter) { return hunter.id <= LastComputerHunterId; });
    std::ranges::stable_partition(hunters, [](const HunterLiteDto& hunter) { return !hunter.current_room_id.empty(); });
    hunters.resize(std::min(hunters.size(), HuntersOnMap));
    return {hunters};
}

QuestHelperDto helpers(Call& call, const QuestHelperAllGetRequestDto& quest)
{
    auto hunters = company(call);
    hunters.resize(std::min(hunters.size(), HelpersOffered));
    HelperOffer kept{quest.quest_type.value_or(0), quest.quest_id.value_or(0)};
    QuestHelperDto offer;
    for (const HunterLiteDto& hunter : hunters) {
        kept.hunterIds.push_back(hunter.id);
        const ItemDto& bonus =
            call.masters.get(master::Items, hunter.is_friend ? ItemId::FriendHelper : ItemId::OtherHelper);
        offer.helpers.push_back({hunter, static_cast<int32_t>(bonus.price), static_cast<int32_t>(hunter.is_friend)});
    }
    std::ranges::stable_sort(hunters, std::greater(), &HunterLiteDto::total_power);
    for (size_t place = 0; place < std::min(hunters.size(), HelperSlots); ++place)
        offer.auto_helper_ids.push_back(static_cast<int32_t>(hunters[place].id));
    call.store.put(table::HelperOffers, call.callerId, 0, kept);
    return offer;
}

QuestIdgenDto generateRoomId(Call& call, const ClientHashDto&)
{
    // Clients read a room's name as a decimal number.
    std::string id = http::randomSecret(QVN::Photon::kRoomIdDigits);
    for (char& letter : id)
        letter = static_cast<char>('1' + letter % 9);
    issueRoomId(call, call.callerId, id);
    return {id};
}

QuestRoomsDto listRooms(Call& call, const PageRequestDto& asked, const std::function<bool(uint32_t host)>& wanted)
{
    std::vector<QuestRoomDto> rooms;
    for (const RoomInfo& room : call.openRooms()) {
        const auto quest = Quest::find(call, room.questType, room.questId);
        if (!quest || !wanted(room.hostHunterId))
            continue;
        rooms.push_back({.id = room.id,
                         .state = QuestRoomDto::Open,
                         .quest_type = static_cast<uint32_t>(quest->type),
                         .quest_id = quest->id,
                         .host_hunter = call.summary(room.hostHunterId),
                         .max_member_count = static_cast<uint32_t>(room.maxMembers),
                         .current_member_count = static_cast<uint32_t>(room.members.size()),
                         .advent_monsters = quest->monsters(),
                         .locked = room.locked});
    }
    auto page = Paging::of(asked).cut(std::move(rooms));
    return {std::move(page.rows), page.hasNext};
}

QuestRoomsDto allRooms(Call& call, const PageRequestDto& page)
{
    return listRooms(call, page, [&](uint32_t host) { return !call.store.has(table::Blocks, host, call.callerId); });
}

QuestRoomsDto friendsRooms(Call& call, const PageRequestDto& page)
{
    const auto friends = call.friendIds(call.callerId);
    return listRooms(call, page, [&](uint32_t host) { return std::ranges::count(friends, host) != 0; });
}

QuestRoomCountDto countRooms(Call& call)
{
    return {static_cast<uint32_t>(call.openRooms().size())};
}

QuestGameStartRequestResponseDto start(Call& call)
{
    return startQuest(call, call.callerId, call.text());
}

QuestGameEndDto end(Call& call, const ClientHashDto&)
{
    const QuestRun run = claimRewards(call, call.callerId, call.text());
    return {run.result, run.openedArea && !call.me().state.reviewAnswered};
}

} // namespace

void addQuestEndpoints(Router& router)
{
    router.add<EndpointId::QuestsMapsInfoGet>(mapInfo);
    router.add<EndpointId::QuestsHelpersAllGet>(helpers);
    router.add<EndpointId::QuestsIdgen>(generateRoomId);
    router.add<EndpointId::QuestsAllGet>(allRooms);
    router.add<EndpointId::QuestsFriendsAllGet>(friendsRooms);
    router.add<EndpointId::QuestsVezuCount>(countRooms);
    router.add<EndpointId::QuestsGameStart>(start);
    router.add<EndpointId::QuestsGameEnd>(end);
}

} // namespace server::api
