/*
 * Works out what the area map may show and where it opens, from the hunter's progress, the area
 * and quest tables and a saved place on the map. Progress is an achieved area together with the
 * sequence of the last quest achieved in it, and the questions about open stages, clouds and
 * further areas are answered by comparing with that pair. At the start the area has to be settled
 * first: it depends on the flag for a quest just cleared, which placing the hunter resets, and the
 * difficulty in turn depends on the area.
 */
#include "game/features/quest/map/QuestMapAreaViewModel.h"

#include "game/base/Maybe.h"
#include "game/base/Ranges.h"
#include "game/base/Weakly.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/ProgressModels.h"

#include <set>

namespace QVN::ViewModel {

using Model::QuestBattleContext;
using Model::QuestBattleParam;
using Model::AreaQuestDifficultyUtils::convertToUint;
using Model::Dto::AreaQuestDto;

namespace {

constexpr uint32_t EndsArea = 1;

const Model::Dto::HunterDto& hunter()
{
    return Model::HunterModel::getInstance()->GetHunter();
}

Model::AreasModel& areas()
{
    return *Model::AreasModel::getInstance();
}

Model::AreaQuestsModel& quests()
{
    return *Model::AreaQuestsModel::getInstance();
}

int achievedArea()
{
    return int(hunter().achieved_area_id);
}

/// A hunter who has played no quest yet has none.
int latestArea()
{
    return std::max(1, int(hunter().latest_quest.area_id));
}

bool hasPassedEveryArea()
{
    // Progress runs one past the end: with 10 as the highest area id, an achieved area of 11 means
    // that nothing is left to unlock.
    return hunter().achieved_area_id > areas().GetMaxAreaId();
}

bool latestQuestFinishedItsArea()
{
    const auto& latest = hunter().latest_quest;
    return quests().areaQuestAreadyNormalClear(latest.area_id, latest.area_quest_seq, hunter()) &&
           quests().isLastQuestInArea(latest.area_id, latest.area_quest_seq);
}

/// The lowest id at that place, or 0.
unsigned questAt(unsigned areaId, unsigned nodeId, unsigned mode)
{
    for (const auto& [id, quest] : quests().rows()) {
        if (quest.area_id == areaId && quest.node_id == nodeId && quest.mode == mode)
            return id;
    }
    return 0;
}

} // namespace

// Without a quest just cleared, the map opens at the saved area, or at that of the latest quest
// when none is saved. After a clear, the hunter's progress decides.
void QuestMapAreaViewModel::initCurrentAreaId()
{
    if (!QuestBattleContext::Get()->getJustBehindQuestClear()) {
        if (position().areaId == -1)
            saveAreaId(latestArea());
        // A sequence of 0 means that no quest of the achieved area is done, so the clear has just
        // opened it: progress (4, 0) opens the map at area 4. Past the last area there is no such
        // map, and the latest one stays.
        _currentAreaId = position().areaId;
    } else if (hunter().achieved_area_quest_seq == 0) {
        _currentAreaId = hasPassedEveryArea() ? latestArea() : achievedArea();
        // Left for _nodeAfterQuestClear, which takes it back when it places the hunter.
        _areaUnlocked = true;
    } else if (latestQuestFinishedItsArea() || areaEnabled(latestArea())) {
        _currentAreaId = latestArea();
    } else {
        _currentAreaId = int(areas().rows().size());
    }
}

void QuestMapAreaViewModel::initHunterCurrentAreaNodeId()
{
    // Placing happens once. A node set through setHunterCurrentAreaNodeId counts as well, so a
    // later call does not move the hunter back.
    if (_hunterPlaced)
        return;
    const auto context = QuestBattleContext::Get();
    if (context->getJustBehindQuestClear()) {
        // Uses the flag up, so initCurrentAreaId must have read it before; otherwise the map would
        // open as if no quest had been cleared.
        context->setJustBehindQuestClear(false);
        setHunterCurrentAreaNodeId(_nodeAfterQuestClear());
    } else if (position().nodeId == -1) {
        setHunterCurrentAreaNodeId(std::max(1, int(hunter().latest_quest.area_quest_seq)));
    } else {
        setHunterCurrentAreaNodeId(position().nodeId);
    }
}

int QuestMapAreaViewModel::_nodeAfterQuestClear()
{
    const auto& latest = hunter().latest_quest;
    const int seq = int(latest.area_quest_seq);
    // A newly opened area starts at its first node, unless progress is past the last area and the
    // map has stayed where it was.
    if (std::exchange(_areaUnlocked, false))
        return hasPassedEveryArea() ? seq : 1;

    const int played = quests().getAreaQuestId(latest.area_id, seq);
    const AreaQuestDto* following = quests().findRow(played + 1);
    // True when the quest is achieved and the row after it is a Normal quest of another area. If
    // quest 10 closes area 1 and row 11 belongs to area 2, playing quest 10 leads on.
    const bool leadsToNextArea = played <= getQuestIdAreadyClear() && following &&
                                 following->mode == AreaQuestDto::NormalMode && following->area_id != latest.area_id;
    return leadsToNextArea && !latestQuestFinishedItsArea() ? 1 : seq;
}

void QuestMapAreaViewModel::initDifficulty()
{
    // A mode of -1 means that none is saved yet, and the mode of the latest quest stands in. A
    // value other than hard or very hard becomes Normal.
    const unsigned mode = position().difficultyMode == -1 ? hunter().latest_quest.mode : position().difficultyMode;
    _difficulty = mode == AreaQuestDto::HardMode       ? Difficulty::Hard
                  : mode == AreaQuestDto::VeryHardMode ? Difficulty::VeryHard
                                                       : Difficulty::Normal;
    initDifficultyWhenAreaMove();
}

const Model::Dto::AreaDto* QuestMapAreaViewModel::getCurrentArea() const
{
    return areas().findRow(_currentAreaId);
}

std::string QuestMapAreaViewModel::getCurrentAreaTitle() const
{
    bool isNewest = false;
    return areas().GetAreaName(_currentAreaId, isNewest);
}

bool QuestMapAreaViewModel::hasNextArea(int areaId) const
{
    // Allows a look one area ahead of progress: with area 3 achieved, the map goes from 3 to 4 but
    // not from 4 to 5.
    return areas().findRow(areaId + 1) && achievedArea() >= areaId;
}

void QuestMapAreaViewModel::prevArea()
{
    // Checks no bounds itself; the caller asks hasPrevArea first, as it asks hasNextArea before
    // nextArea.
    --_currentAreaId;
    initDifficultyWhenAreaMove();
}

void QuestMapAreaViewModel::nextArea()
{
    ++_currentAreaId;
    initDifficultyWhenAreaMove();
}

bool QuestMapAreaViewModel::areaEnabled(int) const
{
    return hunter().achieved_area_id <= areas().rows().size();
}

bool QuestMapAreaViewModel::isMultiFunctionReleased() const
{
    return achievedArea() > 1;
}

std::vector<int> QuestMapAreaViewModel::getCloudId(int areaId) const
{
    const AreaQuestDto progress = _progressQuest();
    // Areas behind the hunter have no clouds, nor has the one whose closing quest is achieved.
    if (areaId < achievedArea() || (progress.end_type == EndsArea && int(progress.area_id) == areaId))
        return {};

    std::vector<unsigned> divisionByIndex;
    for (const auto& [id, quest] : quests().rows()) {
        if (int(quest.area_id) == areaId)
            divisionByIndex.push_back(quest.div_quest);
    }
    // The list keeps a division for each quest in table order, for looking up the next quest
    // below; the set reduces it to the distinct clouds.
    std::set<unsigned> clouds(divisionByIndex.begin(), divisionByIndex.end());
    if (areaId == achievedArea()) {
        const unsigned seq = hunter().achieved_area_quest_seq;
        // In the area being played, division 1 is open from the start. The divisions up to the
        // last achieved quest open as well, but not while the area has no achieved quest.
        std::erase_if(clouds,
                      [&](unsigned division) { return division == 1 || (division <= progress.div_quest && seq != 0); });
        // The next quest is playable, so its division clears as well.
        const size_t next = std::max(seq, 1u);
        // The list counts from 0, so the index of the next quest equals the number achieved. With
        // divisions 1, 1, 2, 3 and two quests achieved, index 2 holds division 2, which is 1 + 1,
        // so cloud 2 goes and cloud 3 stays.
        if (next < divisionByIndex.size() && divisionByIndex[next] == progress.div_quest + 1)
            clouds.erase(divisionByIndex[next]);
    }
    return {clouds.begin(), clouds.end()};
}

void QuestMapAreaViewModel::setHunterCurrentAreaNodeId(int nodeId)
{
    _hunterPlaced = true;
    saveNodeId(nodeId);
}

bool QuestMapAreaViewModel::hasNextAreaNode(int areaId, int nodeId) const
{
    const AreaQuestDto progress = _progressQuest();
    // Once the closing quest of the area is achieved, the way on is the next area and not another
    // node.
    if (!areas().findRow(areaId) || (progress.end_type == EndsArea && int(progress.area_id) == areaId))
        return false;
    return quests().countRows([=](const AreaQuestDto& quest) {
        return int(quest.area_id) == areaId && int(quest.node_id) == nodeId + 1;
    }) > 0;
}

int QuestMapAreaViewModel::getNodeIdEnable() const
{
    const AreaQuestDto progress = _progressQuest();
    // After an area's closing quest the node comes from the row that follows, normally the first
    // of the next area. If there is no such row, the hunter's own node stands.
    const AreaQuestDto* next = progress.end_type == EndsArea ? quests().findRow(progress.id + 1) : nullptr;
    return int(next ? next->node_id : progress.node_id);
}

void QuestMapAreaViewModel::updateMoveToNextUnlockedAreaNodeEnabled()
{
    const int area = position().areaId, node = position().nodeId;
    const AreaQuestDto progress = _progressQuest();
    // Pairs compare by area first and by node second, so (3, 1) is ahead of (2, 9).
    const bool isAhead = std::pair(area, node) > std::pair<int, int>(progress.area_id, progress.node_id);
    position().movesToNextNode = areas().findRow(area) && area <= achievedArea() && isAhead &&
                                 (hasNextAreaNode(area, node) || hasNextArea(area));
}

void QuestMapAreaViewModel::updateHunterCurrentAreaNode()
{
    const int area = position().areaId;
    const AreaQuestDto progress = _progressQuest();
    // The exchange comes first so that the flag is used up whatever the other conditions say. The
    // hunter moves on when progress has caught up with his node and his area has no further one.
    if (std::exchange(position().movesToNextNode, false) && areas().findRow(area) &&
        isHunterThere(progress.area_id, progress.node_id) && !hasNextAreaNode(area, position().nodeId) &&
        hasNextArea(area))
        setHunterCurrentAreaId(area + 1);
}

void QuestMapAreaViewModel::setCurrentDifficulty(Difficulty difficulty)
{
    _difficulty = difficulty;
    // Saved as the mode, which counts from 1: Hard is stored as 2. That leaves -1 free to mean
    // that nothing is saved.
    position().difficultyMode = int(convertToUint(difficulty));
}

void QuestMapAreaViewModel::updateDifficulty()
{
    // Steps Normal, Hard, VeryHard and round again, but in an area not yet cleared on Normal it
    // stays at Normal.
    setCurrentDifficulty(isNormalClear() ? Model::AreaQuestDifficultyUtils::next(_difficulty) : Difficulty::Normal);
}

void QuestMapAreaViewModel::initDifficultyWhenAreaMove()
{
    setCurrentDifficulty(isNormalClear() ? _difficulty : Difficulty::Normal);
}

bool QuestMapAreaViewModel::isNormalClear() const
{
    // An area before the achieved one is cleared and one after it is not; just the achieved area
    // itself needs its quests counted.
    if (_currentAreaId != achievedArea())
        return _currentAreaId < achievedArea();
    // With 10 Normal quests in the area, sequence 9 is not enough and 10 is.
    return hunter().achieved_area_quest_seq >= getCurrentAreaQuestList().size();
}

std::map<unsigned, AreaQuestDto> QuestMapAreaViewModel::getCurrentAreaQuestList() const
{
    std::map<unsigned, AreaQuestDto> list;
    bool isNewest = false;
    for (const auto& [id, quest] : quests().GetAreaQuests(isNewest)) {
        // Normal quests alone, whatever the difficulty, since they define the stages; the map view
        // numbers its stages by the order of these ids.
        if (int(quest.area_id) == _currentAreaId && quest.mode == AreaQuestDto::NormalMode)
            list[id] = quest;
    }
    return list;
}

int QuestMapAreaViewModel::getQuestIdAreadyClear() const
{
    return quests().getAreaQuestId(achievedArea(), hunter().achieved_area_quest_seq);
}

/// The last quest achieved, or the very first; blank when the row is missing.
AreaQuestDto QuestMapAreaViewModel::_progressQuest() const
{
    const AreaQuestDto* quest = quests().findRow(std::max(1, getQuestIdAreadyClear()));
    return quest ? *quest : AreaQuestDto();
}

unsigned QuestMapAreaViewModel::getQuestIdByNodeId(unsigned nodeId) const
{
    return questAt(_currentAreaId, nodeId, convertToUint(_difficulty));
}

unsigned QuestMapAreaViewModel::convertNormalQuestIdToOtherMode(unsigned id, Difficulty difficulty) const
{
    const AreaQuestDto* quest = quests().findRow(id);
    const unsigned other = quest ? questAt(quest->area_id, quest->node_id, convertToUint(difficulty)) : 0;
    // Falls back to the given id when the row is missing or that place has no quest in the other
    // mode, so the caller does not get 0 for a valid id.
    return other != 0 ? other : id;
}

bool QuestMapAreaViewModel::areaQuestEnabled(int id) const
{
    // The quest after the last achieved one is open too: with quest 12 achieved, 13 can be played
    // and 14 cannot.
    return hasPassedEveryArea() || getQuestIdAreadyClear() + 1 >= id;
}

bool QuestMapAreaViewModel::areaQuestAreadyClear(int id) const
{
    return quests().areaQuestAreadyClear(id, hunter());
}

bool QuestMapAreaViewModel::isQuestNew(unsigned id) const
{
    // Judged by attempts and not by success, so a quest that was tried and lost is no longer new.
    return !Utils::contains(hunter().challenged_area_quests, id);
}

bool QuestMapAreaViewModel::isQuestCleared(unsigned id) const
{
    return Utils::contains(hunter().clear_area_quest_ids, id);
}

bool QuestMapAreaViewModel::isQuestMissionCompleted(unsigned id) const
{
    const auto missions =
        Model::HunterQuestMissionLogsModel::getInstance()->getMissionId(id, QuestBattleParam::AreaQuest);
    // A quest without missions counts as completed, because all_of is true for an empty range.
    return std::ranges::all_of(missions, [](const auto& mission) { return std::get<bool>(mission); });
}

void QuestMapAreaViewModel::fetchFriend(std::function<void(bool, const Model::Dto::ErrorCodeDto&)> done)
{
    Model::API::QuestMapInfoRequest().send(
        weakly(this, [this, done](bool ok, const Model::Dto::ErrorCodeDto& error, Model::Dto::QuestMapInfoDto& info) {
            if (ok) {
                // Stored before done is called, so the callback can read getFriendData at once.
                // After a failure the hunters of the last good answer remain.
                _friends = info.hunters;
                QuestBattleContext::Get()->setMapInfoDto(info);
            }
            Maybe::call(done, error.succeeded(), error);
        }));
}

std::map<unsigned, QuestMapAreaViewModel::Hunters> QuestMapAreaViewModel::getFriendData() const
{
    std::map<unsigned, Hunters> byNode;
    for (const Model::Dto::HunterLiteDto& other : _friends) {
        const AreaQuestDto* quest =
            other.quest_type == QuestBattleParam::AreaQuest ? quests().findRow(other.quest_id) : nullptr;
        // The answer is not tied to one area, so hunters elsewhere or in another mode are left out
        // here, on each call, and a change of area or difficulty needs no new request for this.
        if (quest && int(quest->area_id) == _currentAreaId && quest->mode == convertToUint(_difficulty))
            byNode[quest->node_id].push_back(other);
    }
    return byNode;
}

} // namespace QVN::ViewModel
