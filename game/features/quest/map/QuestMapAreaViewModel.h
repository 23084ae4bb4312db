// The rules of the area map: which area and difficulty are shown, where the hunter stands, what is open, cleared or
// still under clouds, and who else is there. The place and the mode are remembered between visits, in memory only.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/features/quest/map/AreaQuestDifficulty.h"
#include "game/model/contexts/QuestMapPosition.h"
#include "game/records/ErrorCodeDto.h"
#include "game/records/HunterLiteDto.h"
#include "game/records/masters/AreaDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <map>

namespace QVN::ViewModel {

class QuestMapAreaViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<QuestMapAreaViewModel> {
public:
    using Difficulty = Model::AreaQuestDifficulty;
    using Hunters = std::vector<Model::Dto::HunterLiteDto>;

    static int getSavedAreaId() { return position().areaId; }
    static int getSavedNodeId() { return position().nodeId; }
    static void saveAreaId(int areaId) { position().areaId = areaId; }
    static void saveNodeId(int nodeId) { position().nodeId = nodeId; }

    // The view calls these four in this order.
    void initCurrentAreaId();
    void initHunterCurrentAreaId() { setHunterCurrentAreaId(_currentAreaId); }
    void initHunterCurrentAreaNodeId();
    void initDifficulty();

    // The area that is shown
    int getCurrentAreaId() const { return _currentAreaId; }
    /// Null when the row is missing.
    const Model::Dto::AreaDto* getCurrentArea() const;
    std::string getCurrentAreaTitle() const;
    bool hasPrevArea() const { return _currentAreaId > 1; }
    bool hasNextArea() const { return hasNextArea(_currentAreaId); }
    bool hasNextArea(int areaId) const;
    void prevArea();
    void nextArea();
    /// Whether the hunter has an area left to clear, whichever is asked about.
    bool areaEnabled(int) const;
    bool isMultiFunctionReleased() const;
    /// The divisions of an area that clouds still cover.
    std::vector<int> getCloudId(int areaId) const;

    // Where the hunter stands
    int getHunterCurrentAreaId() const { return position().areaId; }
    int getHunterCurrentAreaNodeId() const { return position().nodeId; }
    void setHunterCurrentAreaId(int areaId) { saveAreaId(areaId); }
    void setHunterCurrentAreaNodeId(int nodeId);
    bool isHunterThere(int areaId, int nodeId) const
    {
        return areaId == position().areaId && nodeId == position().nodeId;
    }
    bool hasNextAreaNode(int areaId, int nodeId) const;
    int getNodeIdEnable() const;
    void updateMoveToNextUnlockedAreaNodeEnabled();
    void updateHunterCurrentAreaNode();

    // Difficulty. The harder modes open once an area is cleared on normal.
    Difficulty getCurrentDifficulty() const { return _difficulty; }
    void setCurrentDifficulty(Difficulty difficulty);
    void updateDifficulty();
    void initDifficultyWhenAreaMove();
    bool isNormalClear() const;

    // Quests. A node stands for its quest in the current area and difficulty.
    std::map<unsigned, Model::Dto::AreaQuestDto> getCurrentAreaQuestList() const;
    /// The last normal quest that the hunter has achieved.
    int getQuestIdAreadyClear() const;
    unsigned getQuestIdByNodeId(unsigned nodeId) const;
    unsigned convertNormalQuestIdToOtherMode(unsigned id, Difficulty difficulty) const;
    bool areaQuestEnabled(int id) const;
    bool areaQuestAreadyClear(int id) const;
    bool isQuestNew(unsigned id) const;
    bool isQuestCleared(unsigned id) const;
    bool isQuestMissionCompleted(unsigned id) const;
    bool isQuestNewWithNodeId(unsigned node) const { return isQuestNew(getQuestIdByNodeId(node)); }
    bool isQuestClearedWithNodeId(unsigned node) const { return isQuestCleared(getQuestIdByNodeId(node)); }
    bool isQuestMissionCompletedWithNodeId(unsigned node) const
    {
        return isQuestMissionCompleted(getQuestIdByNodeId(node));
    }
    std::string areaQuestProceedMarkPath(int) const { return {}; }

    // Other hunters
    void fetchFriend(std::function<void(bool, const Model::Dto::ErrorCodeDto&)> done);
    /// Those in the current area and difficulty, by node.
    std::map<unsigned, Hunters> getFriendData() const;

private:
    static Model::QuestMapPosition& position() { return Model::QuestMapPosition::current(); }

    Model::Dto::AreaQuestDto _progressQuest() const;
    int _nodeAfterQuestClear();

    int _currentAreaId = 1;
    bool _hunterPlaced = false, _areaUnlocked = false;
    Difficulty _difficulty = Difficulty::Normal;
    Hunters _friends;
};

} // namespace QVN::ViewModel
