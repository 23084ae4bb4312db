// The home summary. The first one of each day greets the player with news, login bonuses and the helper bonus.

#include "game/records/HomeDtos.h"
#include "game/records/ItemId.h"
#include "game/records/masters/LoginBonusDto.h"
#include "server/api/Accounts.h"
#include "server/api/Calendar.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/api/quests/QuestRun.h"
#include "server/api/social/Social.h"

namespace server::api {

using namespace QVN::Model;

namespace {

constexpr Master<LoginBonusDto> LoginBonuses{"login_bonuses"};
constexpr Master<LoginBonusIncentiveDto> Incentives{"login_bonus_incentives"};
constexpr Table<uint32_t> BonusDays{"login_bonus_days"}; ///< The days counted, by login bonus.

constexpr uint32_t ContinuityBonus = 2;
constexpr uint32_t MostComputerHelps = 3;

/// Counts today for one login bonus, and returns its round when today has a gift.
std::optional<LoginBonusRoundDto> countDay(Call& call, const LoginBonusDto& bonus, bool cameYesterday)
{
    // Sorted by day, so that the last key is the length of a round. Days may be missing: gifts on
    // days 1, 3 and 7 make a round of 7 days.
    std::map<uint32_t, LoginBonusIncentiveDto> byDay;
    for (const auto& [id, incentive] : call.masters.rows(Incentives)) {
        if (incentive.login_bonus_id == bonus.id)
            byDay.emplace(incentive.count, incentive);
    }
    const uint32_t length = byDay.empty() ? 0 : byDay.rbegin()->first;
    if (length == 0)
        return std::nullopt;

    uint32_t daysBefore = call.store.find(BonusDays, call.callerId, bonus.id).value_or(0);
    // Without a loop the bonus ends after one round. This is tested before the count can fall back
    // to 0, so a missed day does not start a finished bonus again.
    const bool finished = bonus.loop_type == 0 && daysBefore >= length;
    if (finished)
        return std::nullopt;
    if (bonus.type == ContinuityBonus && !cameYesterday)
        daysBefore = 0;
    // Counted before the gift is looked up, so that a day without one still moves the round on.
    call.store.put(BonusDays, call.callerId, bonus.id, daysBefore + 1);

    // With a length of 7 and 9 days before, today is day 9 % 7 + 1 = 3 of round 9 / 7 + 1 = 2.
    const auto gift = byDay.find(daysBefore % length + 1);
    if (gift == byDay.end())
        return std::nullopt;
    return LoginBonusRoundDto{bonus.id, daysBefore / length + 1, gift->second};
}

std::vector<LoginBonusRoundDto> grantLoginBonuses(Call& call, bool cameYesterday)
{
    std::vector<LoginBonusRoundDto> rounds;
    for (const auto& [id, bonus] : call.masters.rows(LoginBonuses)) {
        // A bonus that is switched off or out of its term is not counted either, so its stored
        // days stay as they are.
        const auto round =
            bonus.state == 1 && isInTerm(bonus, call.now) ? countDay(call, bonus, cameYesterday) : std::nullopt;
        if (!round)
            continue;
        const LoginBonusIncentiveDto& gift = round->incentives;
        call.me().present({static_cast<InventoryType>(gift.inventory_type), gift.incentive_id, gift.incentive_quantity,
                           gift.incentive_level, gift.incentive_skill_level},
                          bonus.name + " " + std::to_string(gift.count) + "日目の報酬です。");
        rounds.push_back(*round);
    }
    return rounds;
}

/// Besides other players, the seeded hunters take the player's hunter along overnight.
HelperBonusDto grantHelperBonus(Call& call, bool wasAway)
{
    Player& me = call.me();
    // Taking the count also sets it to 0, so each help is paid once. After an absence the
    // computer's hunters add 1 to 3: with 2 helps stored and a roll of 1, the count is 2 + 1 + 1 =
    // 4.
    const uint32_t count = std::exchange(me.state.helpCount, 0) + (wasAway ? 1 + call.roll(MostComputerHelps) : 0);
    if (count == 0)
        return {};
    const uint32_t zeny = count * call.masters.get(master::Items, ItemId::OtherHelper).price;
    me.gainItem(ItemId::Zeny, zeny);
    return {count, zeny};
}

/// Training cannot mend a piece at its level cap, so a night's rest mends everything.
void mendEquipment(Call& call)
{
    for (HunterEquipDto piece : call.store.all(table::HunterEquips, call.callerId)) {
        // A piece whose equipment the masters no longer hold keeps its durability.
        if (const EquipDto* row = call.masters.find(master::Equips, piece.equip_id))
            piece.durability = row->durability;
        call.me().saveEquip(piece);
    }
}

void discardExpiredPresents(Call& call)
{
    for (const HunterStockDto& stock : call.store.all(table::HunterStocks, call.callerId)) {
        // A present that expires at this very second is still kept.
        if (stock.expired_at < call.now)
            call.store.erase(table::HunterStocks, call.callerId, stock.id);
    }
}

void greet(Call& call, HunterHomeRequestResponseDto& home)
{
    Player& me = call.me();
    const uint32_t today = startOfDay(call.now);
    // Lets the greeting run once a day: later calls on the same day leave the home's news and
    // bonuses at their defaults.
    if (me.state.greetedDay >= today)
        return;
    // Marks today as greeted and keeps the former day, from which the streak and the night away
    // are judged.
    const uint32_t lastDay = std::exchange(me.state.greetedDay, today);
    // today - 1 is the last second of yesterday, so its start of day is the value that a greeting
    // yesterday stored.
    const bool cameYesterday = lastDay == startOfDay(today - 1);
    changeAccount(call, table::Users, me.id(), [&](UserDto& user) {
        ++user.total_login_days;
        // A streak of 4 becomes 5 after a visit yesterday, and 1 after a gap. The longest streak
        // is compared afterwards, so that it includes today.
        user.continuous_login_days = cameYesterday ? user.continuous_login_days + 1 : 1;
        user.max_continuous_login_days = std::max(user.max_continuous_login_days, user.continuous_login_days);
    });
    me.advance(Goal::LoginDays);
    mendEquipment(call);
    discardExpiredPresents(call);
    home.news = 1;
    home.login_bonus = grantLoginBonuses(call, cameYesterday);
    // A last day of 0 means that the hunter was never greeted before, so no computer's hunter has
    // taken it along yet; helps by others still count.
    home.helper_bonus = grantHelperBonus(call, lastDay != 0);
}

std::vector<FriendRankingDto> rankFriends(Call& call)
{
    // The caller goes in first, and the stable sort keeps it ahead of friends with the same power.
    std::vector<FriendRankingDto> places{{.hunter = call.summary(call.callerId)}};
    for (const uint32_t id : call.friendIds(call.callerId))
        places.push_back({.hunter = call.summary(id)});
    std::ranges::stable_sort(places, std::greater(), [](const auto& place) { return place.hunter.total_power; });
    // Equal powers do not share a place: 500, 500 and 300 are placed 1, 2 and 3.
    for (uint32_t index = 0; index < places.size(); ++index)
        places[index].ranking_place = index + 1;
    return places;
}

// Answers with the ranking, messages and open rooms on every call, while greet() adds its part
// only on the day's first. The changes are made on the opened hunter and are saved with the
// transaction.
HunterHomeRequestResponseDto home(Call& call)
{
    HunterHomeRequestResponseDto home;
    call.me().hunter.last_accessed_at = call.now;
    claimLeftRewards(call, call.callerId);
    greet(call, home);
    home.friend_total_power_ranking = rankFriends(call);
    home.recent_messages.gacha = call.bulletins(table::GachaBulletins);
    home.vezu_info.joinable_room = static_cast<int32_t>(call.openRooms().size());
    fillSocialHome(call, call.me().hunter, home);
    return home;
}

} // namespace

void addHomeEndpoints(Router& router)
{
    router.add<EndpointId::HuntersHome>(home);
    // The same ranking by itself, without greeting the player or counting the day.
    router.add<EndpointId::HuntersFriendsRanking>(
        [](Call& call) { return HunterFriendsRankingRequestResponseDto{rankFriends(call)}; });
}

} // namespace server::api
