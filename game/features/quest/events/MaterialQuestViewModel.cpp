/*
 * Turns the area quests found for a material into list rows at the chosen difficulty, and pushes
 * them to the view. MaterialQuestViewModel keeps two lists in step, the rows to draw and the
 * quests behind them, and rebuilds both before each push. MaterialQuestListViewModel pushes in the
 * same way, but computes its rows from a counter.
 */
#include "game/features/quest/events/MaterialQuestViewModel.h"

#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/AreaQuestMonstersModel.h"
#include "game/model/tables/master/AreaQuestsModel.h"
#include "game/model/tables/master/AreasModel.h"
#include "game/model/tables/user/HunterModel.h"

namespace QVN::ViewModel {

using namespace Model;

MaterialQuestViewModel::MaterialQuestViewModel(unsigned materialId) : _materialId(materialId)
{
    updateViewParam();
}

// Pushes the rows straight away, so the view needs no separate first update. A null view is
// accepted and turns later pushes into no-ops.
void MaterialQuestViewModel::setTargetView(View::MaterialQuestListView* view)
{
    _targetView = view;
    updateTargetView();
}

void MaterialQuestViewModel::updateTargetView()
{
    if (!_targetView)
        return;
    updateViewParam();
    _targetView->updateView(_params);
}

void MaterialQuestViewModel::updateViewParam()
{
    // Both lists are emptied first because the loop appends; a second run would otherwise double
    // the rows.
    _params = {};
    _questData.clear();
    AreaQuestsModel* quests = AreaQuestsModel::getInstance();
    for (const unsigned id : AreaQuestMonstersModel::getInstance()->FindAreaQuestsByMaterial(_materialId)) {
        Dto::AreaQuestDto quest;
        bool isNewest = false;
        quests->GetAreaQuestDtoAtId(id, isNewest, quest);
        if (quest.mode != AreaQuestDifficultyUtils::convertToUint(_difficulty))
            continue;

        View::QuestListRow& row = _params.items.emplace_back();
        row.title = std::to_string(quest.area_id) + "ー" + std::to_string(quest.node_id);
        // Locked here means that the hunter has not cleared the quest yet. Such a row gets just
        // its number and the lock.
        row.locked = !quests->areaQuestAreadyClear(id, HunterModel::getInstance()->GetHunter());
        if (!row.locked) {
            row.subtitle = AreasModel::getInstance()->GetAreaName(quest.area_id, isNewest);
            row.difficultyLevel = int(quest.difficulty);
            row.setMissions(id, QuestBattleParam::AreaQuest);
        }
        // Locked quests are added too, so that a row's index fits both lists. If quest 4 has
        // another difficulty, 7 is locked and 9 is cleared, row 0 is 7 and row 1 is 9.
        _questData.push_back({QuestBattleParam::AreaQuest, id});
    }
}

// Returns the new difficulty but leaves the rows as they are until updateTargetView runs.
AreaQuestDifficulty MaterialQuestViewModel::IncrementDifficulty()
{
    return _difficulty = AreaQuestDifficultyUtils::next(_difficulty);
}

void MaterialQuestListViewModel::setTargetView(View::MaterialQuestListView* view)
{
    _targetView = view;
    updateTargetView();
}

void MaterialQuestListViewModel::updateTargetView()
{
    constexpr int SampleRows = 10;

    View::MaterialQuestListView::Param param;
    // Row 5, for example, gets level 6, the first and third stars (5 is 101 in binary) and the
    // cleared mark. The level starts again at 1 in row 8.
    for (int i = 0; i < SampleRows; ++i) {
        param.items.push_back({.subtitle = "水曜クエスト",
                               .title = "ミッションのタイトル",
                               .difficultyLevel = i % 8 + 1,
                               .star0 = (i & 1) != 0,
                               .star1 = (i & 2) != 0,
                               .star2 = (i & 4) != 0,
                               .completed = i % 6 == 0,
                               .cleared = i % 5 == 0});
    }
    if (_targetView)
        _targetView->updateView(param);
}

} // namespace QVN::ViewModel
