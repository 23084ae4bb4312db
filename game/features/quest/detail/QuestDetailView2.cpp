/*
 * Shows the details of one quest: titles, missions, clear state, difficulty and a grid of the
 * monsters that appear. updateView takes a single Param, writes it to the named children of the
 * container, passes the monster ids on to the grid view and stores the Param in
 * QuestBattleContext. Public entry points call lazyInit before using children, as the pointers
 * they rely on are set in bind. Button callbacks are used up by their first call.
 */
#include "game/features/quest/detail/QuestDetailView2.h"

#include "game/model/contexts/QuestBattleContext.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Text;

// Cells are 96 * 0.7 = 67.2 units on a side, matching the scale given to the thumbnails.
constexpr float MonsterScale = 0.7f, MonsterCellSide = 96 * MonsterScale;

void AppearanceMonstersGridView::bind()
{
    _grid = child<UIGridLayoutView>("grid");
    if (!_grid)
        return;
    // Cells are reused, so each one is given its content again by index. The callback reads the
    // _icons member at that moment and not a list captured at bind time.
    _grid->reuseItems<AppearanceMonstersIconView>(
        {MonsterCellSide, MonsterCellSide}, _icons,
        [this](AppearanceMonstersIconView* cell, unsigned index) { cell->updateView(_icons[index]); });
}

void AppearanceMonstersGridView::updateView(const Param& param)
{
    lazyInit();
    // The new icons are stored before the grid is reset, since its cells read them from here. They
    // are kept even when the layout has no grid.
    _icons = param.icons;
    if (!_grid)
        return;
    _grid->resetAllItem();
    _grid->updateView(true);
}

void AppearanceMonstersGridView::jumpToLeft()
{
    lazyInit();
    if (_grid)
        _grid->jumpToLeft();
}

// Failing without a thumbnail lets updateView use the pointer unchecked.
bool AppearanceMonstersIconView::init()
{
    _thumbnail = Common::MonsterThumbnailView::create();
    if (!_thumbnail)
        return false;
    addChild(_thumbnail);
    return true;
}

const engine::Size& AppearanceMonstersIconView::getContentSize(const AppearanceMonstersGridView::IconParam&)
{
    // Static because the method returns a reference, which has to stay valid after the call.
    static const engine::Size size(102, 102);
    return size;
}

void AppearanceMonstersIconView::updateView(const AppearanceMonstersGridView::IconParam& param)
{
    _thumbnail->setMonsterThumbnail(param.monsterId);
    _thumbnail->setScale(MonsterScale);
    _thumbnail->setContentSize(getContentSize(param));
}

void QuestDetailView2::bind()
{
    constexpr float MissionLineHeight = 24;

    _container = child("container");
    // The callbacks are passed as members and may still be empty here; they are looked up only
    // when a button is pressed or held.
    _bindButton("button_solo", onPressSolo, &onHoldSolo);
    _bindButton("button_multi", onPressMulti, &onHoldMulti);
    _bindButton("button_vezu", onPressVezu, &onHoldVezu);
    _bindButton("button_back", onPressBack, nullptr);
    for (const char* name : {"text_mission_left", "text_mission_center", "text_mission_right"}) {
        if (Text* text = childOf<Text>(_container, name))
            text->getLabel()->setLineHeight(MissionLineHeight);
    }
}

void QuestDetailView2::_bindButton(const char* name, Action& onPress, Action* onHold)
{
    auto* button = childOf<ButtonView>(_container, name);
    if (!button)
        return;
    const auto once = [this](Action* action) {
        // std::exchange empties the member before the call, so a second quick press finds nothing
        // to run, and a handler may assign a new callback without having it wiped afterwards.
        // Press and hold are separate members: using one leaves the other set.
        return weakly(this, [this, action] { Maybe::call(std::exchange(*action, nullptr), this); });
    };
    button->pressAction = once(&onPress);
    if (onHold)
        button->holdAction = once(onHold);
}

void QuestDetailView2::updateView(const Param& param)
{
    constexpr int DifficultyMarks = 10;

    lazyInit();
    const auto write = [this](const char* name, const std::string& text) {
        Maybe::setString(childOf<Text>(_container, name), text);
    };
    const auto show = [this](const std::string& name, bool on) { Maybe::setVisible(childOf(_container, name), on); };
    write("text_title", param.title);
    write("text_quest_category", param.category);
    write("text_mission_left", param.missionLeft);
    write("text_mission_center", param.missionCenter);
    write("text_mission_right", param.missionRight);
    show("icon_mission_left", param.missionLeftAchieved);
    show("icon_mission_center", param.missionCenterAchieved);
    show("icon_mission_right", param.missionRightAchieved);
    // A clear state outside this range leaves both icons as they were. Within it at most one is
    // shown, and NotCleared hides both.
    if (param.clearState >= Param::NotCleared && param.clearState <= Param::Completed) {
        show("icon_cleared", param.clearState == Param::Cleared);
        show("icon_completed", param.clearState == Param::Completed);
    }
    // A difficulty of 3 shows marks 1 to 3 and hides 4 to 10. Hiding the rest matters when the
    // view is updated again with an easier quest.
    for (int mark = 1; mark <= DifficultyMarks; ++mark)
        show("icon_difficulty_" + std::to_string(mark), mark <= param.difficulty);

    if (auto* grid = childOf<AppearanceMonstersGridView>(_container, "grid")) {
        AppearanceMonstersGridView::Param monsters;
        for (const unsigned id : param.monsterIds)
            monsters.icons.push_back({id});
        grid->updateView(monsters);
        // Follows the update so that a new quest's monsters are shown from the start, whatever the
        // scroll position was before.
        grid->jumpToLeft();
    }
    _placeButtons(param.vezuAvailable);
    enableMulti(param.multiEnabled);
    Model::QuestBattleContext::Get()->setDetailParam(param);
}

void QuestDetailView2::_placeButtons(bool withVezu)
{
    Maybe::setVisible(childOf(_container, "button_vezu"), withVezu);
    if (!withVezu)
        return;
    // The solo and multi buttons move to their marker nodes only when the third button is shown;
    // without it they stay where they are. A button or marker absent from the layout skips just
    // that one move.
    for (const std::string way : {"solo", "multi"}) {
        Node* button = childOf(_container, "button_" + way);
        Node* place = childOf(_container, way + "_with_vezu_pos");
        if (button && place)
            button->setPosition(place->getPosition());
    }
}

void QuestDetailView2::enableMulti(bool enabled)
{
    // Needed here as well as in updateView, because this method can be called on its own before
    // the container has been looked up.
    lazyInit();
    if (auto* button = childOf<ButtonView>(_container, "button_multi"))
        button->setEnable(enabled);
}

} // namespace QVN::View
