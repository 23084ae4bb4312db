/*
 * Draws the mission tabs, their rows and the two mission dialogs from plain parameter structs.
 * Data comes in through the updateView methods: the list view copies the rows into _items, and
 * both the drawing of a row and a tap on it read that copy by index. Input goes the other way,
 * from buttons and rows to the std::function members that the owner fills in. The list pointers
 * set up in bind and the tab index kept in _tab tie these together, so a refresh without a tab
 * leaves the player's choice alone. The rows and dialogs share the thumbnail and reward count
 * helpers.
 */
#include "game/features/home/missions/MissionViews.h"

#include "game/model/helpers/InventoryItemHelper.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/FixedText.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Bars.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

constexpr engine::Color ReceivedGrey{180, 180, 180};
// Handed to each of the three lists as the size of a row.
constexpr engine::Size RowSize{630, 142};
// Sizes run from the largest quantities to the smallest, in the order that showRewardCount indexes
// them: in a row, 150 is drawn at 23 and 1000 at 19.
constexpr RewardCountLook RowCount{{14, 17, 19, 23, 25}};
constexpr RewardCountLook DetailCount{{14, 15, 17, 19, 20}};
// The last two steps are equal, so everything up to 999 is drawn at 36.
constexpr RewardCountLook ReceivedCount{{20, 25, 30, 36, 36}};

/// Empties the holder first, so that a reused row or a redrawn dialog never keeps the last reward's picture.
void showThumbnail(engine::Node* holder, Model::Dto::InventoryType type, unsigned id, unsigned gender)
{
    if (!holder)
        return;
    holder->removeAllChildren();
    // With no thumbnail to show, the holder simply stays empty.
    if (auto* thumbnail = Helper::InventoryItemHelper::createThumbnail(type, id, gender))
        holder->addChild(thumbnail);
}

void showPercent(engine::Node* bar, int percent)
{
    // The cast gives null both for a missing node and for a node of another type, so either is
    // skipped.
    if (auto* loading = dynamic_cast<engine::LoadingBar*>(bar))
        loading->setPercent(float(percent));
}

} // namespace

// Zeny is a plain number and is shown at any quantity, while other rewards get a "×" and are
// hidden at 1 or below. The text and font size are set even when the label is hidden.
void showRewardCount(engine::Node* label, Model::Dto::InventoryType type, unsigned id, int quantity,
                     const RewardCountLook& look)
{
    auto* text = dynamic_cast<engine::Text*>(label);
    if (!text)
        return;
    const bool zeny = Helper::InventoryItemHelper::isZeny(type, id);
    // Shown again on every fill: a reused row may have hidden it for the reward before.
    text->setVisible(zeny || quantity > 1);
    text->setString(zeny ? std::to_string(quantity) : "×" + std::to_string(quantity));
    // The steps are tested from the top down, and the limits differ in kind: 1000 already belongs
    // to the third step, but 9999 does too and 10000 moves to the second. With RowCount, 99 gives
    // 25, 100 gives 23, 1000 gives 19, 10000 gives 17 and 100000 gives 14.
    const int size = quantity > 99999   ? look.fontSizes[0]
                     : quantity > 9999  ? look.fontSizes[1]
                     : quantity >= 1000 ? look.fontSizes[2]
                     : quantity > 99    ? look.fontSizes[3]
                                        : look.fontSizes[4];
    text->setFontSize(float(size));
}

// Rows are reused for other missions, so each node touched here is set for both outcomes, shown or
// hidden, grey or white. A node set only in one case would keep the look of the mission that the
// row held before.
void MissionListItemView::updateView(const Param& param)
{
    const int state = param.displayState;
    Maybe::setVisible(child("complete"), state != InProgress);
    Maybe::setVisible(child("frame_missionname_comp"), state != InProgress);
    Maybe::setVisible(child("frame_missionname"), state == InProgress);
    Maybe::setVisible(child("icon_achieved"), state == Received);
    // The new mark needs both conditions: a mission flagged as new loses it once it is achieved.
    Maybe::setVisible(child("icon_new"), param.isNew && state == InProgress);

    showThumbnail(child("thumbnail"), param.rewardType, param.rewardId, param.gender);

    // White is set explicitly because it takes the grey off a row that last showed a received
    // mission.
    const engine::Color colour = state == Received ? ReceivedGrey : engine::Color::White;
    for (const char* name : {"frame_missionname_comp", "frame_missionname", "title", "reward_count", "achievement",
                             "complete", "frame", "logo_reward", "thumbnail"})
        Maybe::setColor(child(name), colour);

    Maybe::setString(child<FixedText>("title"), param.title);
    // The gauge belongs to missions in progress only. Its value and text are still written below
    // while hidden, which does no harm.
    for (const char* name : {"gauge_back", "gauge_front", "progress", "achievement"})
        Maybe::setVisible(child(name), state == InProgress);
    showPercent(child("progress"), param.progressPercent);
    Maybe::setString(child<engine::Text>("achievement"), param.achievementText);

    showRewardCount(child("reward_count"), param.rewardType, param.rewardId, param.rewardQuantity, RowCount);

    // A mission with a term stops showing its remaining time as soon as it is achieved, so both
    // tests are needed.
    const bool timed = param.hasTerm && state == InProgress;
    for (const char* name : {"frame_time", "text_last_time", "time_left"})
        Maybe::setVisible(child(name), timed);
    Maybe::setString(child<engine::Text>("time_left"), param.termText);
}

// Wires up the tabs and lists, and ends with _showTab so that the buttons and lists agree with
// _tab from the start.
void MissionListView::bind()
{
    _bindTab("button_normal_off", Normal, &MissionListView::onPressNormal, &MissionListView::onHoldNormal);
    _bindTab("button_daily_off_left", Daily, &MissionListView::onPressDaily, &MissionListView::onHoldDaily);
    // The daily tab has two off buttons, both leading to the same tab; _showTab shows the right
    // one while Normal is open, the left one while Achieved is open, and neither on Daily itself.
    _bindTab("button_daily_off_right", Daily, &MissionListView::onPressDaily, &MissionListView::onHoldDaily);
    _bindTab("button_achieved_off", Achieved, &MissionListView::onPressAchieved, &MissionListView::onHoldAchieved);
    // The marks for the open tab get no action here; they only swallow the touch.
    for (const char* name : {"button_normal_on", "button_daily_on", "button_achieved_on"})
        if (auto* mark = child<ButtonView>(name))
            mark->setSwallowsTouch(true);
    _bindList(Normal, "list_normal", &MissionListView::onTapNormal);
    _bindList(Daily, "list_daily", &MissionListView::onTapDaily);
    _bindList(Achieved, "list_achieved", &MissionListView::onTapAchieved);
    _showTab(_tab);
}

// The callbacks come in as pointers to members and are read when the button is used, so an owner
// can assign or replace them after bind has run.
void MissionListView::_bindTab(const char* name, int tab, TabAction MissionListView::*onPress,
                               TabAction MissionListView::*onHold)
{
    auto* button = child<ButtonView>(name);
    if (!button)
        return;
    button->setSwallowsTouch(true);
    // The tab changes before the callback runs, so getShownTab already gives the new tab inside
    // the owner's handler.
    button->pressAction = weakly(this, [this, tab, onPress] {
        _showTab(tab);
        Maybe::call(this->*onPress, this);
    });
    // Holding a tab button leaves the shown tab as it is and only tells the owner.
    button->holdAction = weakly(this, [this, onHold] { Maybe::call(this->*onHold, this); });
}

void MissionListView::_bindList(int tab, const char* name, RowAction MissionListView::*onTap)
{
    // The pointer is stored even when it is null, which is what lets _refresh skip a list that the
    // layout does not have.
    auto* list = child<UIListView>(name);
    _lists[tab] = list;
    if (!list)
        return;
    // This refers to the member vector itself, not to a copy. updateView assigns new contents to
    // the same vector, so rows drawn later read the new data without being bound again.
    const Items& items = _items[tab];
    list->reuseItems<MissionListItemView>(RowSize, items, [&items](MissionListItemView* row, unsigned index) {
        // An index past the end leaves the row untouched, which matters when the vector has just
        // become shorter.
        if (index < items.size())
            row->updateView(items[index]);
    });
    // The tapped row is looked up at the moment of the tap, so the ids passed on are those of the
    // data now held for that tab.
    list->setOnTap([this, tab, onTap](unsigned index) {
        const Items& shown = _items[tab];
        if (index < shown.size())
            Maybe::call(this->*onTap, this, shown[index].missionId, shown[index].hunterMissionId);
    });
}

// Sets each button and list for the given tab without calling the owner. For Daily, the normal and
// achieved off buttons, the daily mark and the daily list are shown, and both daily off buttons
// are hidden.
void MissionListView::_showTab(int tab)
{
    _tab = tab;
    Maybe::setVisible(child("button_normal_off"), tab != Normal);
    Maybe::setVisible(child("button_daily_off_right"), tab == Normal);
    Maybe::setVisible(child("button_daily_off_left"), tab == Achieved);
    Maybe::setVisible(child("button_achieved_off"), tab != Achieved);
    Maybe::setVisible(child("button_normal_on"), tab == Normal);
    Maybe::setVisible(child("button_daily_on"), tab == Daily);
    Maybe::setVisible(child("button_achieved_on"), tab == Achieved);
    for (int shown = Normal; shown <= Achieved; ++shown)
        Maybe::setVisible(_lists[shown], shown == tab);
}

void MissionListView::_refresh(int tab)
{
    if (UIListView* list = _lists[tab])
        list->updateView(true);
}

// Has two modes. With a valid tab, only that tab's rows are replaced and the view switches to it,
// while the other two keep their old rows. Without one, all three are replaced and the shown tab
// stays as it was.
void MissionListView::updateView(const Param& param)
{
    // The list pointers are null until bind has filled them, and _refresh passes over null lists,
    // so setup comes before the rows are handed over.
    lazyInit();
    // The range test keeps the value fit to index _items and _lists; a tab of 3, for example, is
    // treated as if none were given.
    if (param.tab && *param.tab >= Normal && *param.tab <= Achieved) {
        const int tab = *param.tab;
        _items[tab] = tab == Normal ? param.normal : tab == Daily ? param.daily : param.achieved;
        _showTab(tab);
        _refresh(tab);
        return;
    }
    _items[Normal] = param.normal;
    _items[Daily] = param.daily;
    _items[Achieved] = param.achieved;
    for (int tab = Normal; tab <= Achieved; ++tab)
        _refresh(tab);
}

void MissionAcceptedDialogView::bind()
{
    if (auto* close = child<ButtonView>("button_close")) {
        // The callback is read from the member on each press, so it can be set after the dialog
        // has been bound.
        close->pressAction = weakly(this, [this] { Maybe::call(onPressClose, this); });
        close->holdAction = weakly(this, [this] { Maybe::call(onHoldClose, this); });
    }
}

// The quantity goes to two labels. The one beside the reward's name has the "×" for any reward and
// any number, even 1, while the one on the thumbnail follows showRewardCount and may be hidden or
// lack the sign.
void MissionAcceptedDialogView::updateView(const Param& param)
{
    lazyInit();
    showPercent(child("progress"), param.progressPercent);
    Maybe::setString(child<engine::Text>("achievement"), param.achievementText);
    Maybe::setString(child<FixedText>("reward_name"), param.rewardName);
    Maybe::setString(child<engine::Text>("reward_count"), "×" + std::to_string(param.rewardQuantity));
    Maybe::setString(child<engine::Text>("list/detail"), param.detail);
    Maybe::setString(child<engine::Text>("title"), param.title);
    showThumbnail(child("reward_thumbnail"), param.rewardType, param.rewardId, param.gender);
    showRewardCount(child("reward_count_thumbnail"), param.rewardType, param.rewardId, param.rewardQuantity,
                    DetailCount);
    // Unlike in a list row, the term alone decides here, as this dialog's parameters carry no
    // display state.
    for (const char* name : {"frame_time", "text_last_time", "time_left"})
        Maybe::setVisible(child(name), param.hasTerm);
    Maybe::setString(child<engine::Text>("time_left"), param.termText);
}

void MissionReceivedDialogView::bind()
{
    if (auto* close = child<ButtonView>("button_close")) {
        close->pressAction = weakly(this, [this] { Maybe::call(onPressClose, this); });
        close->holdAction = weakly(this, [this] { Maybe::call(onHoldClose, this); });
    }
}

// The message is used as it comes; only the thumbnail and its count are worked out here from the
// reward's type, id and quantity.
void MissionReceivedDialogView::updateView(const Param& param)
{
    lazyInit();
    Maybe::setString(child<engine::Text>("text"), param.message);
    showThumbnail(child("thumbnail"), param.rewardType, param.rewardId, param.gender);
    showRewardCount(child("reward_count"), param.rewardType, param.rewardId, param.rewardQuantity, ReceivedCount);
}

} // namespace QVN::View
