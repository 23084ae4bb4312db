// The two view records that travel with a quest. The views name them as their `Param`.
#pragma once

#include <string>
#include <vector>

namespace QVN::Model {

/// What the result screen's statistics show.
struct QuestResultStatsParam {
    int battleTime = 0; ///< Seconds.
    int maxDamage = 0;
    int sumDamage = 0;
    int maxCombo = 0;
    int continueCount = 0;
    int potionCount = 0;
    float guardSuccessRate = 0; ///< Percent.
    float justGuardSuccessRate = 0;
    int skillCount = 0;
    int burstCount = 0;
};

/// What the quest detail panel and the battle's menu show.
struct QuestDetailParam {
    enum ClearState { NotCleared, Cleared, Completed };

    std::string title;
    std::string category;
    std::string missionLeft;
    std::string missionCenter;
    std::string missionRight;
    bool missionLeftAchieved = false;
    bool missionCenterAchieved = false;
    bool missionRightAchieved = false;
    std::vector<unsigned> monsterIds;
    int difficulty = 1;
    bool vezuAvailable = false; ///< A co-op room of this quest is open.
    bool multiEnabled = true;
    int clearState = NotCleared;
};

} // namespace QVN::Model
