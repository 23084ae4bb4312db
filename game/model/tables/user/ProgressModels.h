// What the player has achieved: missions, daily missions, commendations and the missions of quests.
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/HunterProgressDtos.h"

#include <tuple>

namespace QVN::Model {

/// The lookups that missions and daily missions share. None of them fetches, and an id is that of the player's row.
template <class Model, class Record>
class MissionProgressTable : public UserTable<Model, Record> {
public:
    static bool MissionAchieved(const Record& row) { return row.state == Record::Achieved || MissionReceived(row); }
    static bool MissionReceived(const Record& row) { return row.state == Record::Received; }
    static bool MissionReceivable(const Record& row) { return row.state == Record::Achieved && Model::isOnOffer(row); }

    bool MissionAchieved(unsigned id) const { return holdsFor(id, MissionAchieved); }
    bool MissionReceived(unsigned id) const { return holdsFor(id, MissionReceived); }
    bool MissionReceivable(unsigned id) const { return holdsFor(id, MissionReceivable); }

    int CountMissionsAchieved() const { return CountMissionsIf(Test{MissionAchieved}); }
    int CountMissionsReceived() const { return CountMissionsIf(Test{MissionReceived}); }
    int CountMissionsReceivable() const { return CountMissionsIf(Test{MissionReceivable}); }
    int CountMissionsIf(const std::function<bool(const Record&)>& predicate) const
    {
        return this->countRows(predicate);
    }

protected:
    using UserTable<Model, Record>::UserTable;

private:
    using Test = bool (*)(const Record&);

    bool holdsFor(unsigned id, Test test) const
    {
        const Record* row = this->findRow(id);
        return row && test(*row);
    }
};

class HunterMissionsModel : public MissionProgressTable<HunterMissionsModel, Dto::HunterMissionDto> {
public:
    HunterMissionsModel();

    const Rows& GetHunterMissions(bool& isNewest) { return rows(isNewest); }
    void GetHunterMissions(Callback callback) { rows(std::move(callback)); }

    /// Whether the master mission is available now.
    static bool isOnOffer(const Dto::HunterMissionDto& row);
};

class HunterDailyMissionsModel : public MissionProgressTable<HunterDailyMissionsModel, Dto::HunterDailyMissionDto> {
public:
    HunterDailyMissionsModel();

    const Rows& GetHunterDailyMissions(bool& isNewest) { return rows(isNewest); }

    static bool isOnOffer(const Dto::HunterDailyMissionDto& row);
};

class HunterCommendsModel : public UserTable<HunterCommendsModel, Dto::HunterCommendDto> {
public:
    HunterCommendsModel();

    const Rows& GetHunterCommends(bool& isNewest) { return rows(isNewest); }
    void GetHunterCommends(Callback callback) { rows(std::move(callback)); }
};

class HunterQuestMissionLogsModel : public UserTable<HunterQuestMissionLogsModel, Dto::HunterQuestMissionLogDto> {
public:
    HunterQuestMissionLogsModel();

    const Rows& GetHunterQuestMissionLogs(bool& isNewest) { return rows(isNewest); }
    void GetHunterQuestMissionLogs(Callback callback) { rows(std::move(callback)); }

    /// A quest's missions by ascending id, each with whether the player has cleared it.
    std::vector<std::tuple<unsigned, bool>> getMissionId(unsigned questId, int questType) const;
};

} // namespace QVN::Model
