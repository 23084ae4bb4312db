/*
 * Builds the normal, daily and achieved mission lists by joining master rows with the player's
 * rows, and passes them to the bound view. buildMissionList filters, fills and sorts what it is
 * given, while _build supplies the live tables and clocks. setTargetView comes first, since the
 * updates do nothing without a view. A tab press rebuilds just its own list. The receive requests
 * only pass on their answer and leave the redraw to the caller.
 */
#include "game/features/home/missions/MissionListViewModel.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/RewardRequests.h"
#include "game/model/helpers/MissionDtoHelper.h"
#include "game/model/tables/user/HunterModel.h"

#include <algorithm>
#include <cstdio>

namespace QVN::ViewModel {

namespace {

using Item = View::MissionListItemView::Param;
using Model::Dto::MissionProgressDto;

// A state other than Achieved or Received is shown as in progress.
int displayStateOf(uint32_t state)
{
    return state == MissionProgressDto::Achieved   ? View::MissionListItemView::Achieved
           : state == MissionProgressDto::Received ? View::MissionListItemView::Received
                                                   : View::MissionListItemView::InProgress;
}

void fillReward(Item& item, const Model::Dto::InventoryItemDto& reward, unsigned gender)
{
    item.rewardQuantity = int(reward.quantity);
    item.rewardId = reward.id;
    item.rewardType = reward.type;
    item.gender = gender;
}

// A null row gives progress 0, the in-progress state and a hunterMissionId left at its default, as
// there is no player row to name.
void fillProgress(Item& item, const MissionProgressDto* row, unsigned goal)
{
    const unsigned progress = row ? row->achievement : 0;
    item.achievementText = Model::MissionDtoHelper::convertFromAchievementToString(progress, goal);
    item.progressPercent = row ? int(Model::MissionDtoHelper::calculateAchievementPercent(progress, goal)) : 0;
    item.displayState = row ? displayStateOf(row->state) : View::MissionListItemView::InProgress;
    if (row)
        item.hunterMissionId = row->id;
}

template <class Rows>
const auto* playerRowFor(const Rows& rows, uint32_t masterId, auto member)
{
    for (const auto& [id, row] : rows)
        if (row.*member == masterId)
            return &row;
    // The cast gives both returns the same pointer type, which the deduced return type requires.
    return static_cast<const typename Rows::mapped_type*>(nullptr);
}

bool prerequisiteDone(const Model::HunterMissionsModel::Rows& rows, uint32_t missionId)
{
    // Id 0 names no mission and counts as not done.
    if (missionId == 0)
        return false;
    const auto* row = playerRowFor(rows, missionId, &Model::Dto::HunterMissionDto::mission_id);
    return row && (row->state == MissionProgressDto::Achieved || row->state == MissionProgressDto::Received);
}

} // namespace

std::string missionTermText(unsigned, unsigned termTo, unsigned now)
{
    if (termTo == 0)
        return {};
    // A span, not a moment: formatting it as a date would count the days from the 1st and shift it by the zone.
    const unsigned left = termTo > now ? termTo - now : 0;
    char text[64];
    // With 93784 seconds left: 1 day, 26 % 24 = 2 hours and 1563 % 60 = 3 minutes, so 1日02時03分.
    // Odd seconds are dropped, and a term that is over reads 0日00時00分.
    std::snprintf(text, sizeof text, "%u日%02u時%02u分", left / 86400, left / 3600 % 24, left / 60 % 60);
    return text;
}

std::vector<Item> buildMissionList(MissionListKind kind, const MissionListSources& sources)
{
    std::vector<Item> items;
    if (kind == MissionListKind::Daily) {
        // The day comes from the server's time, and only missions dated exactly that day are
        // listed, so rows of other days drop out by themselves.
        const unsigned today = Helper::TimeHelper::GetTodayTimestamp(sources.serverTime);
        for (const auto& [id, mission] : sources.dailyMissions) {
            if (mission.state == 0 || mission.mission_date != today)
                continue;
            Item item{.missionId = mission.id, .title = mission.name, .order = int(mission.order)};
            fillReward(item, mission.reward, sources.gender);
            fillProgress(item,
                         playerRowFor(sources.hunterDailyMissions, mission.id,
                                      &Model::Dto::HunterDailyMissionDto::daily_mission_id),
                         mission.goal);
            items.push_back(std::move(item));
        }
    } else {
        for (const auto& [id, mission] : sources.missions) {
            if (mission.state == 0)
                continue;
            const auto* row =
                playerRowFor(sources.hunterMissions, mission.id, &Model::Dto::HunterMissionDto::mission_id);
            // The achieved list holds missions whose reward was received; those merely achieved
            // stay in the normal list until then.
            if (kind == MissionListKind::Achieved && (!row || row->state != MissionProgressDto::Received))
                continue;
            if (kind == MissionListKind::Normal && row && row->state == MissionProgressDto::Received)
                continue;
            // The term and the prerequisites are checked only while the player has no row. Once
            // there is one, neither can hide the mission.
            if (kind == MissionListKind::Normal && !row) {
                // The start counts and the end doesn't: for a term from 100 to 200, 100 and 199
                // are open and 200 is not. An end of 0 means no end.
                const bool open =
                    sources.now >= mission.term_from && (mission.term_to == 0 || sources.now < mission.term_to);
                // One finished prerequisite of the two is enough. With both 0, a mission is listed
                // here only once the player has a row for it.
                const bool unlocked = prerequisiteDone(sources.hunterMissions, mission.availability_1) ||
                                      prerequisiteDone(sources.hunterMissions, mission.availability_2);
                if (!open || !unlocked)
                    continue;
            }
            Item item{.missionId = mission.id, .title = mission.name};
            item.hasTerm = mission.term_from != 0 || mission.term_to != 0;
            item.termText = missionTermText(mission.term_from, mission.term_to, sources.now);
            fillReward(item, mission.reward, sources.gender);
            fillProgress(item, row, mission.goal);
            items.push_back(std::move(item));
        }
    }
    const bool daily = kind == MissionListKind::Daily;
    // Higher display states come first, then the order for daily missions, then the id.
    std::stable_sort(items.begin(), items.end(), [daily](const Item& a, const Item& b) {
        if (a.displayState != b.displayState)
            return a.displayState > b.displayState;
        // An order past the int range is held as a negative number; compared as unsigned, -1
        // counts as 4294967295 and sorts last.
        if (daily && a.order != b.order)
            return unsigned(a.order) < unsigned(b.order);
        return a.missionId < b.missionId;
    });
    return items;
}

std::vector<Item> MissionListViewModel::_build(MissionListKind kind) const
{
    const unsigned gender = unsigned(Model::HunterModel::getInstance()->rows().gender);
    return buildMissionList(kind, {.missions = Model::MissionsModel::getInstance()->rows(),
                                   .dailyMissions = Model::DailyMissionsModel::getInstance()->rows(),
                                   .hunterMissions = Model::HunterMissionsModel::getInstance()->rows(),
                                   .hunterDailyMissions = Model::HunterDailyMissionsModel::getInstance()->rows(),
                                   .gender = gender,
                                   .serverTime = Model::context().serverTime,
                                   .now = Helper::TimeHelper::GetUnixTimestamp()});
}

void MissionListViewModel::setTargetView(View::MissionListView* view)
{
    _view.reset(view);
    // Draws at once, before the tab buttons are wired. With a null view this does nothing and the
    // method ends below.
    updateTargetView();
    if (!view)
        return;
    view->onPressNormal = weakly(this, [this] { _showTab(MissionListKind::Normal); });
    view->onPressDaily = weakly(this, [this] { _showTab(MissionListKind::Daily); });
    view->onPressAchieved = weakly(this, [this] { _showTab(MissionListKind::Achieved); });
}

void MissionListViewModel::updateTargetView()
{
    if (!_view)
        return;
    _view->updateView({.normal = _build(MissionListKind::Normal),
                       .daily = _build(MissionListKind::Daily),
                       .achieved = _build(MissionListKind::Achieved)});
}

void MissionListViewModel::updateTargetViewWhenCurrent()
{
    // Both player tables, and the daily masters that the server dates afresh each day.
    const auto pending = std::make_shared<int>(3);
    // Each fetch counts once whether it succeeds or fails, so 3 goes down to 0 and the redraw
    // comes once, after the last answer. The count is shared because the callbacks hold copies of
    // `one`.
    const auto one = weakly(this, [this, pending] {
        if (--*pending == 0)
            updateTargetView();
    });
    const auto failed = [one](const Model::Dto::ErrorCodeDto&) { one(); };
    Model::HunterMissionsModel::getInstance()->rows([one](const auto&) { one(); }, failed);
    Model::HunterDailyMissionsModel::getInstance()->rows([one](const auto&) { one(); }, failed);
    Model::DailyMissionsModel::getInstance()->rows([one](const auto&) { one(); }, failed);
}

void MissionListViewModel::_showTab(MissionListKind kind)
{
    if (!_view)
        return;
    // Only the pressed tab's list is filled; the other two stay at their defaults, and param.tab
    // names the tab. The enum's values serve as the tab numbers, so don't renumber them alone.
    View::MissionListView::Param param;
    (kind == MissionListKind::Normal  ? param.normal
     : kind == MissionListKind::Daily ? param.daily
                                      : param.achieved) = _build(kind);
    param.tab = int(kind);
    _view->updateView(param);
}

void MissionListViewModel::sendMissionReceiveRequest(unsigned missionId, const Done& done,
                                                     const SystemEvent& onSystemEvent)
{
    // missionId is the master's id. `done` is dropped if this view model is gone before the
    // answer.
    Model::API::MissionsReceiveRequest(missionId).send(
        weakly(this, [done](bool ok, const Model::Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }),
        onSystemEvent);
}

void MissionListViewModel::sendDailyMissionReceiveRequest(unsigned missionId, const Done& done,
                                                          const SystemEvent& onSystemEvent)
{
    Model::API::DailyMissionsReceiveRequest(missionId).send(
        weakly(this, [done](bool ok, const Model::Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }),
        onSystemEvent);
}

// hunterMissionId is the id of the player's row, as fillProgress stores it, and not the master's
// id that the requests take.
bool MissionListViewModel::isMissionReceived(unsigned hunterMissionId)
{
    return Model::HunterMissionsModel::getInstance()->MissionReceived(hunterMissionId);
}

bool MissionListViewModel::isMissionAchieved(unsigned hunterMissionId)
{
    return Model::HunterMissionsModel::getInstance()->MissionAchieved(hunterMissionId);
}

bool MissionListViewModel::isDailyMissionReceived(unsigned hunterMissionId)
{
    return Model::HunterDailyMissionsModel::getInstance()->MissionReceived(hunterMissionId);
}

bool MissionListViewModel::isDailyMissionAchieved(unsigned hunterMissionId)
{
    return Model::HunterDailyMissionsModel::getInstance()->MissionAchieved(hunterMissionId);
}

} // namespace QVN::ViewModel
