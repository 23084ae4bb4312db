#include "server/api/social/PvP.h"

#include "game/records/RoomProtocol.h"
#include "server/api/Call.h"
#include "server/api/quests/RoomIds.h"
#include "server/api/social/Rankings.h"

#include <cmath>

namespace server::api {

namespace {

struct PastBattle {
    uint32_t opponent_id = 0;
    PvPHistoryResultType outcome{};
    uint32_t ended_at = 0;

    void fields(auto& field)
    {
        field("opponent_id", opponent_id);
        field("outcome", outcome);
        field("ended_at", ended_at);
    }
};

struct PvPSeason {
    bool closed = false;

    void fields(auto& field) { field("closed", closed); }
};

constexpr Table<PvPSeason> Seasons{"pvp_season"}; ///< One row, owned by Nobody; none while duels are held.
constexpr uint32_t TheSeason = 1;
constexpr Table<PvPResultDto> Results{"pvp_results"}; ///< Owned by Nobody, and indexed by room id: its latest round.
constexpr std::string_view RoundsRecorded = "pvp_rounds"; ///< Indexes the same results by room id and round.
constexpr Table<PastBattle> Histories{"pvp_histories"};   ///< Owned by each of the two hunters.

/// A round begun and not yet recorded.
struct OpenRound {
    uint32_t id = 0;
    std::string room_id;
    uint32_t round = 0;
    uint32_t first_id = 0;
    uint32_t second_id = 0;
    /// Whether a blow has hit either way; a round noted before this was kept is taken as fought.
    bool fought = true;

    void fields(auto& field)
    {
        field("id", id);
        field("room_id", room_id);
        field("round", round);
        field("first_id", first_id);
        field("second_id", second_id);
        field("fought", fought);
    }
};

constexpr Table<OpenRound> OpenRounds{"pvp_open_rounds"};       ///< Owned by Nobody.
constexpr std::string_view OpenRoundIds = "pvp_open_round_ids"; ///< Indexes them by room id and round.

std::string roundKeyOf(const PvPBattle& battle)
{
    return battle.roomId + "#" + std::to_string(battle.round);
}

/// As many as the log screen shows: the older go, and leave nothing behind.
constexpr uint32_t HistoryLength = 50;
/// A result is asked for by the result screen as its round ends; the oldest go, with their keys, far beyond the rounds
/// that are fought at once.
constexpr uint32_t ResultsKept = 10'000;

constexpr int32_t FirstScore = 1500;
constexpr double MostPointsAtStake = 32;
/// A hunter who leads by this much is expected to win ten battles for each one lost.
constexpr double TenfoldLead = 400;

struct Prize {
    double share; ///< Of the points at stake.
    int32_t medals;
};

Prize prizeFor(PvPHistoryResultType outcome)
{
    switch (outcome) {
    case PvPHistoryResultType::Win: return {1, 10};
    case PvPHistoryResultType::Draw: return {0.5, 5};
    default: return {0, 2};
    }
}

int32_t scoreOf(World& world, uint32_t hunterId)
{
    const int32_t score = world.player(hunterId).hunter.pvp_score.value_or(0);
    return score > 0 ? score : FirstScore;
}

void settleSide(World& world, const PvPBattle& battle, uint32_t battleId, PvPHunterResult& side, int32_t lead)
{
    PastBattle past{battle.firstId == side.hunter ? battle.secondId : battle.firstId, PvPHistoryResultType::Draw,
                    battle.endedAt};
    if (battle.winnerId != 0)
        past.outcome = battle.winnerId == side.hunter ? PvPHistoryResultType::Win : PvPHistoryResultType::Lose;
    // A round in which no blow hit either way is lost by one who left it, and nobody fought for a win, a draw or
    // medals: else two accounts that only wait out the clock would be paid.
    if (!battle.fought && past.outcome != PvPHistoryResultType::Lose)
        return;
    world.store.put(Histories, side.hunter, battleId, past);
    world.store.keepNewest(Histories, side.hunter, HistoryLength);

    const Prize prize = prizeFor(past.outcome);
    const double expected = 1 / (1 + std::pow(10, -lead / TenfoldLead));
    const auto points = static_cast<int32_t>(std::lround(MostPointsAtStake * (prize.share - expected)));
    Player& player = world.player(side.hunter);
    player.hunter.pvp_score = std::max(1, scoreOf(world, side.hunter) + points);
    ++player.hunter.play_records.pvp_battle_count;
    player.state.medals += side.add_battle_coin = battle.fought ? prize.medals : 0;
}

PvPIdgenRequestResponseDto generateRoomId(Call& call)
{
    const std::string roomId = newPvPRoomId(call);
    issueRoomId(call, call.callerId, roomId);
    return {true, roomId};
}

PvPRoomListRequestResponseDto listRooms(Call& call)
{
    return {true, waitingPvPRooms(call, call.callerId)};
}

PvPResultDto getResult(Call& call)
{
    const auto result = call.store.get(Results, Nobody, call.store.database().lookUp(Results.name, call.text()));
    require(result.player_1.hunter == call.callerId || result.player_2.hunter == call.callerId, Error::NotYours);
    return result;
}

PvPHunterDto getStanding(Call& call)
{
    const Player& player = call.player(call.number());
    PvPHunterDto standing{player.id(), player.id() == call.callerId ? player.state.medals : 0};
    standing.rank = rankOf(call, RankingType::PvP, player.id());
    if (standing.rank)
        standing.pvp_score = player.hunter.pvp_score;
    return standing;
}

PvPHistoriesDto listHistory(Call& call, const PvPHistoryAllGetRequestDto& asked)
{
    require(asked.hunter_id.value_or(0) >= 0, Error::BadRequest);
    const auto hunterId = static_cast<uint32_t>(asked.hunter_id.value_or(0));
    std::vector<PvPHistoryDto> histories;
    for (const PastBattle& past : call.store.newest(Histories, hunterId != 0 ? hunterId : call.callerId, HistoryLength))
        histories.push_back({call.summary(past.opponent_id), past.outcome, past.ended_at});
    return {pvpIsOpen(call), histories};
}

} // namespace

bool pvpIsOpen(World& world)
{
    const auto season = world.store.find(Seasons, Nobody, TheSeason);
    return !season || !season->closed;
}

void setPvPOpen(World& world, bool open)
{
    world.store.put(Seasons, Nobody, TheSeason, PvPSeason{!open});
}

std::string newPvPRoomId(World& world)
{
    return QVN::Photon::kPvPRoomPrefix + std::to_string(world.store.database().next("pvp_rooms"));
}

std::vector<PvPRoomDto> waitingPvPRooms(World& world, uint32_t hunterId)
{
    std::vector<PvPRoomDto> rooms;
    // Held for the walk: the room thread may publish a newer list meanwhile, and the loop would outlive a temporary.
    const RoomList list = world.realm.rooms();
    for (const RoomInfo& room : *list) {
        // Only rooms whose host is still there are listed at all.
        const bool waiting = !room.started && room.members.size() == 1;
        if (room.isPvP && waiting && static_cast<uint32_t>(room.hostHunterId) != hunterId)
            rooms.push_back({room.id});
    }
    return rooms;
}

void recordPvPBattle(World& world, const PvPBattle& battle, bool withRanks)
{
    Database& database = world.store.database();
    const std::string round = roundKeyOf(battle);
    if (database.lookUp(RoundsRecorded, round) != 0)
        return;
    if (const uint32_t open = database.lookUp(OpenRoundIds, round); open != 0)
        world.store.erase(OpenRounds, Nobody, open);
    const uint32_t battleId = world.store.nextId(Results);
    database.setKey(RoundsRecorded, round, battleId);
    // The result screen asks by room, after the round that it has just seen.
    database.setKey(Results.name, battle.roomId, battleId);

    const auto rank = [&](uint32_t id) { return withRanks ? rankOf(world, RankingType::PvP, id) : std::nullopt; };
    PvPResultDto result{battle.winnerId != 0 ? PvPResultDto::Decided : PvPResultDto::Draw, battle.winnerId};
    result.player_1 = {battle.firstId, rank(battle.firstId)};
    result.player_2 = {battle.secondId, rank(battle.secondId)};
    const int32_t lead = scoreOf(world, battle.firstId) - scoreOf(world, battle.secondId);
    settleSide(world, battle, battleId, result.player_1, lead);
    settleSide(world, battle, battleId, result.player_2, -lead);
    for (PvPHunterResult* side : {&result.player_1, &result.player_2})
        side->after_rank = rank(side->hunter);
    world.store.put(Results, Nobody, battleId, result);
    if (battleId > ResultsKept) {
        world.store.keepNewest(Results, Nobody, ResultsKept);
        database.forgetKeysBelow(RoundsRecorded, battleId - ResultsKept + 1);
        database.forgetKeysBelow(Results.name, battleId - ResultsKept + 1);
    }
}

void beginPvPBattle(World& world, const PvPBattle& battle)
{
    Database& database = world.store.database();
    const std::string round = roundKeyOf(battle);
    if (database.lookUp(RoundsRecorded, round) != 0)
        return;
    if (const uint32_t open = database.lookUp(OpenRoundIds, round); open != 0) {
        // Noted again once it has been fought.
        OpenRound noted = world.store.get(OpenRounds, Nobody, open);
        if (battle.fought && !noted.fought) {
            noted.fought = true;
            world.store.put(OpenRounds, Nobody, open, noted);
        }
        return;
    }
    const uint32_t id = world.store.nextId(OpenRounds);
    database.setKey(OpenRoundIds, round, id);
    world.store.put(OpenRounds, Nobody, id,
                    OpenRound{id, battle.roomId, battle.round, battle.firstId, battle.secondId, battle.fought});
}

void settleUnfinishedPvPBattles(World& world)
{
    for (const OpenRound& open : world.store.all(OpenRounds, Nobody)) {
        world.store.erase(OpenRounds, Nobody, open.id);
        const bool firstIsComputer = open.first_id <= LastComputerHunterId;
        const bool secondIsComputer = open.second_id <= LastComputerHunterId;
        if (firstIsComputer == secondIsComputer)
            continue;
        recordPvPBattle(world, {.roomId = open.room_id,
                                .firstId = open.first_id,
                                .secondId = open.second_id,
                                .winnerId = firstIsComputer ? open.first_id : open.second_id,
                                .endedAt = world.now,
                                .round = open.round,
                                .fought = open.fought});
    }
}

void addPvPEndpoints(Router& router)
{
    router.add<EndpointId::PvPIdgen>(generateRoomId);
    router.add<EndpointId::PvPMatchingListGet>(listRooms);
    router.add<EndpointId::PvPGameEnd>(getResult);
    router.add<EndpointId::PvPHuntersGet>(getStanding);
    router.add<EndpointId::PvPHistoriesAllGet>(listHistory);
}

} // namespace server::api
