/*
 * Turns quest rows into list items: the player's mission record sets a row's stars, and the item
 * view draws the row bright, or greyed and stripped of its marks when it is locked. The list view
 * keeps its own copy of the rows, which the list's callback reads by reference, so new rows go
 * into that same member before the list is reset.
 */
#include "game/features/quest/events/MaterialQuestViews.h"

#include "game/model/tables/user/ProgressModels.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

void QuestListRow::setMissions(unsigned questId, int questType)
{
    bool* const stars[] = {&star0, &star1, &star2};
    size_t index = 0, achieved = 0;
    for (const auto& [id, done] : Model::HunterQuestMissionLogsModel::getInstance()->getMissionId(questId, questType)) {
        // Missions past the third have no star but still count as achieved. With fewer than three,
        // the remaining stars keep the values they had.
        if (index < std::size(stars))
            *stars[index++] = done;
        achieved += done;
    }
    // Measured against the number of stars, so a quest with two missions, both done, gives 2 >= 3
    // and is not completed.
    completed = achieved >= std::size(stars);
}

void MaterialQuestListItemView::fill(UIListView* list, const std::vector<Param>& rows)
{
    list->reuseItems<MaterialQuestListItemView>(
        {630, 142}, rows, [&rows](MaterialQuestListItemView* row, unsigned index) { row->updateView(rows[index]); });
}

void MaterialQuestListItemView::updateView(const Param& param)
{
    constexpr int DifficultyMarks = 14;

    _touchEnabled = !param.locked;
    const engine::Color tint = param.locked ? engine::Color(100, 100, 100) : engine::Color::White;
    Maybe::setColor(child("base"), tint);
    Maybe::setColor(child("title"), tint);
    Maybe::setString(child<engine::Text>("title"), param.title);
    Maybe::setString(child<engine::Text>("subtitle"), param.subtitle);
    Maybe::setVisible(child("new"), param.newMark);

    const auto show = [&](const std::string& name, bool on) { Maybe::setVisible(child(name), on && !param.locked); };
    show("subtitle", true);
    show("cleard", param.cleared && !param.completed);
    show("completed", param.completed);
    show("star_0", param.star0);
    show("star_1", param.star1);
    show("star_2", param.star2);
    // Marks count from 0: level 3 shows difficulty_0 to difficulty_2 and hides the other eleven.
    for (int mark = 0; mark < DifficultyMarks; ++mark)
        show("difficulty_" + std::to_string(mark), mark < param.difficultyLevel);
}

void MaterialQuestListView::bind()
{
    if (optionalChild("LevelChangeBtn"))
        forwardPress("LevelChangeBtn", onPressLevelChange);
    _list = child<UIListView>("list");
    if (!_list)
        return;
    MaterialQuestListItemView::fill(_list, _items);
    _list->setOnTap([this](unsigned index) {
        if (!_items[index].locked)
            Maybe::call(onSelectItem, index);
    });
}

void MaterialQuestListView::updateView(const Param& param)
{
    lazyInit();
    _items = param.items;
    if (!_list)
        return;
    _list->setVisible(true);
    _list->resetAllItem();
    _list->updateView(true);
    _list->jumpToTop();
}

} // namespace QVN::View
