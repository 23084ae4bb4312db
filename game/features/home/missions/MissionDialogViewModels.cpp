/*
 * Turns a mission id into the contents of the accepted and received dialogs. Both describe
 * functions go through withMission, which picks the daily or the plain tables, finds the master
 * row and the player's progress on it, and hands both to a generic lambda. The update methods pass
 * the result to the bound view. An id without a master row yields a Param with its defaults.
 */
#include "game/features/home/missions/MissionDialogViewModels.h"

#include "game/base/TimeHelper.h"
#include "game/features/home/missions/MissionListViewModel.h"
#include "game/model/helpers/MissionDtoHelper.h"

namespace QVN::ViewModel {

namespace {

// Searches row by row for the master id held in `member` and gives the first match. The pointer
// leads into the table itself, so use it at once and don't keep it.
template <class Rows>
const Model::Dto::MissionProgressDto* progressOf(const Rows& rows, unsigned missionId, auto member)
{
    for (const auto& [id, row] : rows)
        if (row.*member == missionId)
            return &row;
    return nullptr;
}

/// Calls `show` with the master row and the player's row (or null), when there is a master row.
template <class Show>
bool withMission(unsigned missionId, bool daily, Show show)
{
    // The two branches pass different master types, so `show` must be generic; the progress comes
    // as one shared type.
    if (daily) {
        const auto* mission = Model::DailyMissionsModel::getInstance()->findRow(missionId);
        if (mission)
            show(*mission, progressOf(Model::HunterDailyMissionsModel::getInstance()->rows(), missionId,
                                      &Model::Dto::HunterDailyMissionDto::daily_mission_id));
        return mission != nullptr;
    }
    const auto* mission = Model::MissionsModel::getInstance()->findRow(missionId);
    if (mission)
        show(*mission, progressOf(Model::HunterMissionsModel::getInstance()->rows(), missionId,
                                  &Model::Dto::HunterMissionDto::mission_id));
    return mission != nullptr;
}

} // namespace

View::MissionAcceptedDialogView::Param MissionAcceptedDialogViewModel::describe(unsigned missionId, bool daily,
                                                                                unsigned now)
{
    View::MissionAcceptedDialogView::Param param;
    withMission(missionId, daily, [&](const auto& mission, const Model::Dto::MissionProgressDto* row) {
        const auto reward = Model::MissionDtoHelper::getReward(mission);
        param.rewardName = reward.name;
        param.rewardQuantity = int(reward.quantity);
        param.gender = reward.gender;
        param.rewardId = reward.itemId;
        param.rewardType = reward.inventoryType;
        param.title = mission.name;
        param.detail = mission.story;
        // Compiled only for a master type that has term_to; for others hasTerm and termText keep
        // their defaults.
        if constexpr (requires { mission.term_to; }) {
            param.hasTerm = mission.term_from != 0 || mission.term_to != 0;
            param.termText = missionTermText(mission.term_from, mission.term_to, now);
        }
        const unsigned progress = row ? row->achievement : 0;
        param.achievementText = Model::MissionDtoHelper::convertFromAchievementToString(progress, mission.goal);
        // Without a player row the percentage is 0 and isn't worked out from the goal.
        param.progressPercent =
            row ? int(Model::MissionDtoHelper::calculateAchievementPercent(progress, mission.goal)) : 0;
    });
    return param;
}

void MissionAcceptedDialogViewModel::updateTargetView(unsigned missionId, bool daily)
{
    if (_view)
        _view->updateView(describe(missionId, daily, Helper::TimeHelper::GetUnixTimestamp()));
}

View::MissionReceivedDialogView::Param MissionReceivedDialogViewModel::describe(unsigned missionId, bool daily)
{
    View::MissionReceivedDialogView::Param param;
    withMission(missionId, daily, [&](const auto& mission, const Model::Dto::MissionProgressDto*) {
        const auto reward = Model::MissionDtoHelper::getReward(mission);
        // Three of an item read as the name and ×3; a single one shows the name alone.
        param.message = reward.name + (reward.quantity > 1 ? "×" + std::to_string(reward.quantity) : "") +
                        "がプレゼントボックスへ贈られました！";
        param.rewardQuantity = int(reward.quantity);
        param.gender = reward.gender;
        param.rewardId = reward.itemId;
        param.rewardType = reward.inventoryType;
    });
    return param;
}

void MissionReceivedDialogViewModel::updateTargetView(unsigned missionId, bool daily)
{
    if (_view)
        _view->updateView(describe(missionId, daily));
}

} // namespace QVN::ViewModel
