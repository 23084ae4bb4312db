/*
 * Draws the training slots and keeps their countdowns running. A press travels upwards: a frame
 * calls its row's callback, the list adds the slot number and calls its own callback, and the
 * owner of the list acts on it. Rows are reused by the list, so a row stands for whatever its last
 * updateView gave it, and the callbacks read the slot at the moment of the press.
 */
#include "game/features/equipment/training/RepairViews.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/status/SmallStatusViews.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

// The times are unsigned, so the comparison must come before the subtraction: an end of 100 at
// time 130 gives 0, where subtracting would wrap round to 4294967266.
uint32_t repairSecondsLeft(uint32_t endAt)
{
    const uint32_t now = Model::context().currentServerTime();
    return endAt > now ? endAt - now : 0;
}

void RepairListItemView::bind()
{
    onPress("frame_repair_vacancy", this, [this] { Maybe::call(emptyPressCallback, this); });
    onPress("frame_repair_extension", this, [this] { Maybe::call(extensionPressCallback, this); });
    // One frame serves both a running and a finished training. The flag is read on the press, so a
    // row whose time runs out on screen changes its action without being bound again.
    onPress("frame_repair", this,
            [this] { Maybe::call(_complete ? completePressCallback : repairPressCallback, this); });
}

void RepairListItemView::onEnter()
{
    LayoutView::onEnter();
    // The countdown depends on this: update has to be scheduled before it is called for each
    // frame.
    scheduleUpdate();
}

void RepairListItemView::updateView(const Param& param)
{
    lazyInit();
    // The rows lie in a scrolling list: a drag scrolls it rather than pressing a row.
    for (const char* name : {"frame_repair", "frame_repair_vacancy", "frame_repair_extension"}) {
        if (auto* frame = child<ButtonView>(name)) {
            frame->setSwallowsTouch(false);
            frame->cancelOnDrag = true;
        }
    }
    // The state is a plain integer; a value outside the three leaves the frames as they were.
    if (param.state == Vacancy || param.state == Training || param.state == Extension) {
        Maybe::setVisible(child("frame_repair_vacancy"), param.state == Vacancy);
        Maybe::setVisible(child("frame_repair"), param.state == Training);
        Maybe::setVisible(child("frame_repair_extension"), param.state == Extension);
    }
    // Stored before the early return, since vacant and extension rows need their slotNo for
    // presses and update reads the state.
    _param = param;
    if (param.state != Training)
        return;

    Maybe::setString(child<engine::Text>("frame_repair/name_fixed"), param.name);
    Maybe::setString(child<engine::Text>("frame_repair/level"), param.levelText);
    Maybe::setString(child<engine::Text>("frame_repair/level_next"), param.nextLevelText);
    if (auto* stars = child<RarityStarView>("frame_repair/rarity"))
        stars->updateView({param.rarity});
    if (auto* thumbnail = child<Common::EquipThumbnailView>("frame_repair/thumbnail"))
        thumbnail->setHunterEquipThumbnail(param.hunterEquipId, param.gender);
    // Sets the finished flag afresh, so a reused row does not keep that of the training it showed
    // before.
    _showTimeLeft(repairSecondsLeft(param.endAt));
}

void RepairListItemView::_showTimeLeft(uint32_t secondsLeft)
{
    _complete = secondsLeft == 0;
    Maybe::setVisible(child("frame_repair/repair_complete"), _complete);
    Maybe::setVisible(child("frame_repair/time_left"), !_complete);
    Maybe::setVisible(child("frame_repair/text_time_left"), !_complete);
    if (!_complete)
        Maybe::setString(child<engine::Text>("frame_repair/time_left"), Helper::TimeHelper::getRepairTime(secondsLeft));
}

// The time left is worked out from the server's clock and not from the frame time, so slow frames
// cause no drift. Once finished, the row stays so until updateView gives it new data.
void RepairListItemView::update(float)
{
    if (_param.state == Training && !_complete)
        _showTimeLeft(repairSecondsLeft(_param.endAt));
}

void RepairListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    // The callbacks capture no index. They ask the pressed row for its slot, which stays right
    // when the row is reused for another item.
    _list->reuseItems<RepairListItemView>({640, 175}, _items, [this](RepairListItemView* row, unsigned index) {
        row->updateView(_items[index]);
        const auto slot = [](RepairListItemView* self) { return self->getParam().slotNo; };
        row->emptyPressCallback = [this, slot](RepairListItemView* self) {
            Maybe::call(emptyPressCallback, this, slot(self));
        };
        row->completePressCallback = [this, slot](RepairListItemView* self) {
            Maybe::call(completePressCallback, this, slot(self));
        };
        row->extensionPressCallback = [this, slot](RepairListItemView* self) {
            Maybe::call(extensionPressCallback, this, slot(self));
        };
        // The end time goes along with the slot, as the shortcut is priced from it.
        row->repairPressCallback = [this, slot](RepairListItemView* self) {
            Maybe::call(repairPressCallback, this, slot(self), self->getParam().endAt);
        };
    });
}

void RepairListView::updateView(const Param& param)
{
    lazyInit();
    // Must be replaced before the list is reset, because the rows are filled from it by index.
    _items = param.items;
    if (!_list)
        return;
    _list->resetAllItem();
    _list->updateView(true);
}

void RepairShortcutDialogView::bind()
{
    // The callbacks are captured by reference to the dialog's own members, so one that is assigned
    // after bind is still the one called.
    const auto bindButton = [this](const char* name, Action& press, Action& hold) {
        if (auto* button = onPress(name, this, [this, &press] { Maybe::call(press, this); }))
            button->holdAction = weakly(this, [this, &hold] { Maybe::call(hold, this); });
    };
    bindButton("button_ok", okPressCallback, okHoldCallback);
    bindButton("button_cancel", cancelPressCallback, cancelHoldCallback);
}

void RepairShortcutDialogView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("consumption"), std::to_string(param.cost));
}

} // namespace QVN::View
