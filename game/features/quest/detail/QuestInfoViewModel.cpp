/*
 * Gathers what the detail panel shows of a quest, and the playable levels of an event, from the
 * master tables, the hunter's record and the mission logs. setQuestId picks the quest;
 * getQuestDetailParams then builds a new record, which one of two fillers and a mission step write
 * into in turn. The levels belong to the event held in QuestBattleContext, and their ids are kept
 * beside the returned rows so that a tapped index can be turned back into a quest. fetchMapInfo
 * puts the server's answer into the same context.
 */
#include "game/features/quest/detail/QuestInfoViewModel.h"

#include "game/base/Ranges.h"
#include "game/features/quest/events/EventQuestListViewModel.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/EventQuestMonstersModel.h"
#include "game/model/tables/master/EventQuestsModel.h"
#include "game/model/tables/master/EventsModel.h"
#include "game/model/tables/master/QuestMissionsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/ProgressModels.h"

namespace QVN::ViewModel {

using namespace Model;

namespace {

const Dto::HunterDto& hunter()
{
    return HunterModel::getInstance()->GetHunter();
}

/// The monsters of a quest's waves, in the order of the rows' ids.
template <class Wave>
std::vector<unsigned> monstersOf(const RowsById<Wave>& waves, uint32_t Wave::*questId, unsigned quest)
{
    // The map sorts by row id, so the waves' order does not depend on the order in which the table
    // yields its rows: row 12 with monster 5 and row 10 with monster 7 come out as 7, 5. A monster
    // that appears in two waves stays in the result twice.
    std::map<unsigned, unsigned> byRow;
    for (const auto& [id, wave] : waves) {
        if (wave.*questId == quest)
            byRow[id] = wave.monster_id;
    }
    std::vector<unsigned> monsters;
    for (const auto& [id, monster] : byRow)
        monsters.push_back(monster);
    return monsters;
}

} // namespace

void QuestInfoViewModel::setQuestId(int questType, int questId)
{
    _questType = questType;
    _questId = questId;
}

// The steps depend on their order: a filler may set clearState to Cleared, and the mission step
// follows so that Completed can replace it. A type that is neither an area nor an event quest
// returns the record with its defaults, before the shared steps.
QuestDetailParam QuestInfoViewModel::getQuestDetailParams() const
{
    QuestDetailParam param;
    if (_questType == QuestBattleParam::AreaQuest)
        _fillAreaQuest(param);
    else if (_questType == QuestBattleParam::EventQuest)
        _fillEventQuest(param);
    else
        return param;
    param.vezuAvailable = QuestBattleContext::Get()->isVezuRequest(_questType, _questId);
    if (setMissionParam(param, _questId, _questType))
        param.clearState = QuestDetailParam::Completed;
    return param;
}

void QuestInfoViewModel::_fillAreaQuest(QuestDetailParam& param) const
{
    constexpr unsigned SoloOnlyQuests = 3;

    Dto::AreaQuestDto quest;
    bool isNewest = false;
    AreaQuestsModel::getInstance()->GetAreaQuest(_questId, isNewest, quest);
    param.title = quest.name;
    // Area 2 and node 5 give "2ー5".
    param.category = std::to_string(quest.area_id) + "ー" + std::to_string(quest.node_id);
    param.monsterIds = monstersOf(AreaQuestMonstersModel::getInstance()->GetAreaQuestMonsters(isNewest),
                                  &Dto::AreaQuestMonsterDto::area_quest_id, quest.id);
    param.difficulty = int(quest.difficulty);
    if (Utils::contains(hunter().clear_area_quest_ids, quest.id))
        param.clearState = QuestDetailParam::Cleared;
    // With an achieved area other than 1, multi is enabled whatever the sequence. In area 1 the
    // sequence must be above 3: 3 gives false, 4 gives true.
    param.multiEnabled = hunter().achieved_area_id != 1 || hunter().achieved_area_quest_seq > SoloOnlyQuests;
}

// From the tables rather than the level rows, because a guest may join a level that their own list lacks.
void QuestInfoViewModel::_fillEventQuest(QuestDetailParam& param) const
{
    Dto::EventQuestDto quest;
    bool isNewest = false;
    EventQuestsModel::getInstance()->GetEventQuest(_questId, isNewest, quest);
    param.title = quest.name;
    // Without a row for the event, the category keeps its default and the rest of the record is
    // still filled.
    if (const Dto::EventDto* event = EventsModel::getInstance()->findRow(quest.event_id))
        param.category = event->name;
    // Unlike in an area quest, a monster that returns in a later wave is listed once, at its first
    // place: waves of 5, 7, 5 give 5, 7.
    for (const unsigned monster : monstersOf(EventQuestMonstersModel::getInstance()->GetEventQuestMonsters(isNewest),
                                             &Dto::EventQuestMonsterDto::event_quest_id, quest.id)) {
        if (!Utils::contains(param.monsterIds, monster))
            param.monsterIds.push_back(monster);
    }
    param.difficulty = int(quest.difficulty);
    if (Utils::contains(hunter().clear_event_quest_ids, quest.id))
        param.clearState = QuestDetailParam::Cleared;
}

bool QuestInfoViewModel::setMissionParam(QuestDetailParam& param, int questId, int questType)
{
    // These are references into param, so writing to places[1] fills the centre mission. The
    // places are taken in the order in which the logs yield the missions; with fewer than three,
    // the rest keep their values.
    const std::pair<std::string&, bool&> places[] = {{param.missionLeft, param.missionLeftAchieved},
                                                     {param.missionCenter, param.missionCenterAchieved},
                                                     {param.missionRight, param.missionRightAchieved}};
    size_t index = 0, achieved = 0;
    for (const auto& [id, done] : HunterQuestMissionLogsModel::getInstance()->getMissionId(questId, questType)) {
        achieved += done;
        if (index == std::size(places))
            continue;
        Dto::QuestMissionDto mission;
        bool isNewest = false;
        QuestMissionsModel::getInstance()->GetQuestMissionDtoAtId(id, isNewest, mission);
        places[index].first = mission.name;
        places[index++].second = done;
    }
    // A quest with two missions, both earned, reaches 2 >= 3, which is false, so it does not count
    // as completed.
    return achieved >= std::size(places);
}

void QuestInfoViewModel::fetchMapInfo(const std::function<void(bool, const Dto::ErrorCodeDto&)>& done)
{
    API::QuestMapInfoRequest().send(
        weakly(this, [done](bool ok, const Dto::ErrorCodeDto& error, Dto::QuestMapInfoDto& info) {
            // The context is filled before done runs, so done can already read the map's
            // information there.
            if (ok)
                QuestBattleContext::Get()->setMapInfoDto(info);
            Maybe::call(done, error.succeeded(), error);
        }));
}

bool QuestInfoViewModel::_isNew(unsigned eventQuestId)
{
    return !Utils::contains(hunter().challenged_event_quests, eventQuestId);
}

std::vector<View::QuestListRow> QuestInfoViewModel::getEventQuestLevelData()
{
    Dto::EventDto event;
    bool isNewest = false;
    if (!EventsModel::getInstance()->GetEvent(QuestBattleContext::Get()->getEventInfo().eventId, isNewest, event))
        return {};
    std::map<unsigned, Dto::EventQuestDto> quests;
    EventQuestsModel::getInstance()->GetEventQuestsAtEventId(event.id, isNewest, quests);

    const std::vector<uint32_t>& cleared = hunter().clear_event_quest_ids;
    std::vector<View::QuestListRow> rows;
    _levelQuestIds.clear();
    for (const auto& [id, quest] : quests) {
        // A previous quest id of 0 means that nothing has to be cleared first. Otherwise the level
        // opens once the hunter has cleared that one quest.
        const bool isUnlocked = quest.prev_event_quest_id == 0 || Utils::contains(cleared, quest.prev_event_quest_id);
        if (!isUnlocked || !EventQuestListViewModel::isAvailable(event, quest, context().currentServerTime()))
            continue;
        rows.push_back({.subtitle = event.name,
                        .title = quest.name,
                        .difficultyLevel = int(quest.difficulty),
                        .cleared = Utils::contains(cleared, id),
                        .newMark = _isNew(id)});
        rows.back().setMissions(id, QuestBattleParam::EventQuest);
        // Pushed in the same pass as the row, and left out with it, so that both lists share their
        // indexes. If quests 31, 32 and 33 exist and 32 is locked, rows 0 and 1 stand for 31 and
        // 33.
        _levelQuestIds.push_back(id);
    }
    return rows;
}

} // namespace QVN::ViewModel
