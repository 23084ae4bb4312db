// Builds the mission screen's three lists from the master and player tables, and sends the receive requests.
#pragma once

#include "game/features/home/missions/MissionViews.h"
#include "game/model/tables/master/DailyMissionsModel.h"
#include "game/model/tables/master/MissionsModel.h"
#include "game/model/tables/user/ProgressModels.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

enum class MissionListKind { Normal = 0, Daily = 1, Achieved = 2 };

/// What one list is built from: the tables as they are, the player's gender, the server's clock (which picks the
/// day of the daily missions) and the device's (which decides the terms).
struct MissionListSources {
    const Model::MissionsModel::Rows& missions;
    const Model::DailyMissionsModel::Rows& dailyMissions;
    const Model::HunterMissionsModel::Rows& hunterMissions;
    const Model::HunterDailyMissionsModel::Rows& hunterDailyMissions;
    unsigned gender = 0;
    unsigned serverTime = 0;
    unsigned now = 0;
};

std::vector<View::MissionListItemView::Param> buildMissionList(MissionListKind kind, const MissionListSources& sources);

/// The time left until the end of a term, as days, hours and minutes; empty for a term without an end.
std::string missionTermText(unsigned termFrom, unsigned termTo, unsigned now);

class MissionListViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<MissionListViewModel> {
public:
    using Done = std::function<void(bool, const Model::Dto::ErrorCodeDto&)>;
    using SystemEvent = std::function<void(const Model::Dto::ErrorCodeDto&)>;

    void setTargetView(View::MissionListView* view);
    void updateTargetView();
    /// Fetches the player's mission tables first, so that a reward just received is drawn as received.
    void updateTargetViewWhenCurrent();

    void sendMissionReceiveRequest(unsigned missionId, const Done& done, const SystemEvent& onSystemEvent);
    void sendDailyMissionReceiveRequest(unsigned missionId, const Done& done, const SystemEvent& onSystemEvent);

    static bool isMissionReceived(unsigned hunterMissionId);
    static bool isMissionAchieved(unsigned hunterMissionId);
    static bool isDailyMissionReceived(unsigned hunterMissionId);
    static bool isDailyMissionAchieved(unsigned hunterMissionId);

private:
    std::vector<View::MissionListItemView::Param> _build(MissionListKind kind) const;
    void _showTab(MissionListKind kind);

    Helper::ScopedRef<View::MissionListView> _view;
};

} // namespace QVN::ViewModel
