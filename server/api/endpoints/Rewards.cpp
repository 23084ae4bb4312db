// The present box, and the missions whose rewards go into it.

#include "game/records/HunterRequestDtos.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/Missions.h"
#include "server/api/endpoints/Endpoints.h"

namespace server::api {

namespace {

/// Read by its screen alone, which shows the newest; so the older go, and leave nothing behind.
constexpr Table<HunterStockDto> History{"stock_history"};
// The same number bounds what is kept and what is read, so the history screen gets all that the
// table holds.
constexpr uint32_t HistoryShown = 100;

/// A present that has expired or was received already is in neither list.
HunterStockReceiveRequestResponseDto receivePresents(Call& call, const HunterStockReceiveRequestDto& wanted)
{
    Player& me = call.me();
    HunterStockReceiveRequestResponseDto result;
    for (const uint32_t id : wanted.stock_ids) {
        auto stock = call.store.find(table::HunterStocks, me.id(), id);
        // The second of expiry itself still counts: a present that expires at 1000 can be received
        // at 1000 but not at 1001.
        if (!stock || stock->expired_at < call.now)
            continue;
        // Room is tested for each present after the earlier ones were gained. One that does not
        // fit stays in the box and is reported as remaining, and the loop goes on, since a later
        // one may still fit.
        if (!me.hasRoomFor(stock->contents)) {
            result.remain_stock_ids.push_back(id);
            continue;
        }
        me.gain(stock->contents);
        stock->state = HunterStockDto::Received;
        stock->received_at = stock->updated_at = call.now;
        // Erasing the row is what stops a second receipt: the same id twice in one request finds
        // nothing the second time. The history entry gets a fresh id from its own table.
        call.store.erase(table::HunterStocks, me.id(), id);
        call.store.put(History, me.id(), call.store.nextId(History), *stock);
        call.store.keepNewest(History, me.id(), HistoryShown);
        result.receive_stock_ids.push_back(id);
    }
    return result;
}

HunterStocksHistoryGetRequestResponseDto history(Call& call)
{
    return {call.store.newest(History, call.callerId, HistoryShown)};
}

template <class Progress>
void receiveReward(Call& call, Table<Progress> table, const auto& mission)
{
    // Yesterday's daily missions end before anything is paid for them.
    call.me().save();
    std::optional<Progress> found;
    // The two kinds of progress are looked up differently, and the branch has to be chosen at
    // compile time because `found` has a different type in each instance.
    if constexpr (std::is_same_v<Progress, HunterMissionDto>)
        found = missionRow(call, call.callerId, mission.id);
    else
        found = call.store.find(table, call.callerId, mission.id);
    require(found.has_value(), Error::NotFound);
    Progress row = std::move(*found);
    // Received is tested first, so that a repeated request is told AlreadyDone; the next test
    // alone would answer NotYet.
    require(row.state != MissionProgressDto::Received, Error::AlreadyDone);
    require(row.state == MissionProgressDto::Achieved, Error::NotYet);
    row.state = MissionProgressDto::Received;
    row.received_at = row.updated_at = call.now;
    call.store.put(table, call.callerId, row.id, row);
    // A mission whose reward has quantity 0 is still marked as received, but no present is made
    // for it.
    if (mission.reward.quantity > 0)
        call.me().present(mission.reward, "ミッション「" + mission.name + "」の報酬です。");
}

void receiveMission(Call& call)
{
    const MissionDto& mission = call.masters.get(master::Missions, call.number());
    require(isInTerm(mission, call.now), Error::Closed);
    receiveReward(call, table::HunterMissions, mission);
    // The commend comes last because receiveReward ends the call for a mission that is not
    // achieved or was received before.
    call.me().award(mission.commend_id);
}

void receiveDailyMission(Call& call)
{
    receiveReward(call, table::HunterDailyMissions, call.masters.get(master::DailyMissions, call.number()));
}

} // namespace

void addRewardEndpoints(Router& router)
{
    router.add<EndpointId::HuntersStocksReceive>(receivePresents);
    router.add<EndpointId::HuntersStocksHistoryGet>(history);
    router.add<EndpointId::MissionsReceive>(receiveMission);
    router.add<EndpointId::DailyMissionsReceive>(receiveDailyMission);
}

} // namespace server::api
