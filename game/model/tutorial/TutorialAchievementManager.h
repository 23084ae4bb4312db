// The tutorial steps that the player has done, kept in step with the hunter record on the server. Nothing of it is
// stored on the device. Main thread only.
#pragma once

#include "game/base/Singleton.h"
#include "game/records/ErrorCodeDto.h"

#include <cstdint>
#include <functional>
#include <set>
#include <unordered_set>

namespace QVN {

namespace TutorialAchivementId {
enum Enum : uint32_t {
    // The tutorial, in order.
    HunterCreated = 1,
    FirstStory = 2,
    FirstDownload = 3,
    TalkStarted = 4,
    CrystalTouched = 5,
    FirstTalkFinished = 6,
    BattleFinished = 7,
    CrystalsReceived = 8,
    FirstDraw = 9, ///< Only the server grants this one, with the draw itself.
    Complete = 10,
    // The tips that a screen shows on its first visit.
    EquipMenuTips = 11,
    QuestRoomTips = 12,
    MultiDeckTips = 13,
    GuildSearchTips = 14,
    MissionTips = 15,
    HomeTips = 16,
};
} // namespace TutorialAchivementId

class TutorialAchievementManager : public Helper::Singleton<TutorialAchievementManager> {
public:
    using Steps = std::unordered_set<TutorialAchivementId::Enum>;

    /// Records a step. One that the server fails to take is sent again by every later synchronisation.
    void achieve(TutorialAchivementId::Enum step);
    /// As far as this process knows: false for everything before the first synchronisation.
    bool isAchieved_untrusted(TutorialAchivementId::Enum step) const { return _steps.contains(step); }

    /// Hears why the hunter's record could not be read; the steps are then unknown.
    using Failure = std::function<void(const Model::Dto::ErrorCodeDto&)>;

    // These synchronise first, so `done` or `failed` never runs before they return.
    void isAchieved(TutorialAchivementId::Enum step, std::function<void(bool)> done, Failure failed = {});
    void getAchieved(std::function<void(const Steps&)> done, Failure failed = {});

private:
    using Next = std::function<void()>;

    void sync(Next done, Failure failed);
    void initialize_once(Next next, const Failure& failed);
    void sync_from_server(Next next, const Failure& failed);
    void sync_to_server(Next next, const Failure& failed);

    Steps _steps = Steps(10); ///< Buckets for the ten steps of the tutorial itself.
    bool _merged = false;
    /// The steps of each hunter that are on their way to the server or that it has taken.
    std::set<std::pair<uint32_t, TutorialAchivementId::Enum>> _sent;
};

} // namespace QVN
