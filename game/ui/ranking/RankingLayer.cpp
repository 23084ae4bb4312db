/*
 * Switches between two ranking lists and keeps the tabs, the visible list and `_listType` in step.
 * A tab tap goes through `setListType`, which updates the view and then emits `onListTypeChanged`;
 * the owner answers with rows through `setViewParam`. Row presses travel the other way, from the
 * list to `onItemChosen`, with the list's type added.
 */
#include "game/ui/ranking/RankingLayer.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/StringTabView.h"
#include "game/ui/ranking/RankingListView.h"
#include "game/ui/touch/TouchPad.h"

namespace QVN::View {
namespace {

/// In the order of the tabs.
constexpr std::pair<RankingListType, const char*> ListViewName[] = {{RankingListType::Global, "list_friend"},
                                                                    {RankingListType::Friends, "list_global"}};

} // namespace

// `None` has no counterpart and gives an empty optional.
std::optional<HunterRankingType> convertToHunterRankingType(RankingListType type)
{
    switch (type) {
    case RankingListType::Global: return HunterRankingType::TotalPower;
    case RankingListType::Friends: return HunterRankingType::Friends;
    default: return std::nullopt;
    }
}

RankingListType convertToRankingListType(HunterRankingType type)
{
    switch (type) {
    case HunterRankingType::TotalPower: return RankingListType::Global;
    case HunterRankingType::Friends: return RankingListType::Friends;
    default: return RankingListType::None;
    }
}

void RankingLayer::bind()
{
    _bindTitle();
    // A list that the layout lacks is skipped and gets no entry in `_lists`, so later code must
    // check `contains` first.
    for (const auto& [type, name] : ListViewName)
        if (auto* list = child<BaseRankingListView>(name)) {
            _lists[type] = list;
            _connections.emplace_back(list->onItemPressed.connect(
                [this, type = type](const HunterRankingItemData& row) { onItemChosen(type, row); }));
        }
    onPress("button_close", this, [this] { onClose(); });
    if ((_tab = child<StringTabView>("tab")))
        _tab->onTabSelected = [this](unsigned index) {
            if (index < std::size(ListViewName))
                setListType(ListViewName[index].first);
        };
    if (auto* guard = child<TouchPad>("touch_guard"))
        guard->setSwallowsTouch(true);
}

void RankingLayer::_bindTitle()
{
    engine::Node* title = child("_title");
    const auto isOnTitle = [title](engine::Touch& touch) {
        return title->isVisibleInTree() && title->hitTest(touch.getLocation(), {{0, 0}, title->getContentSize()});
    };
    auto* listener = engine::TouchListener::create();
    listener->setSwallowsTouches(true);
    listener->onBegan = isOnTitle;
    listener->onEnded = [this, isOnTitle](engine::Touch& touch) {
        // The `contains` test matters: `operator[]` would insert a null list for an unknown type,
        // and `updateListViewVisible` would then dereference it.
        if (isOnTitle(touch) && _lists.contains(_listType))
            _lists[_listType]->scrollToTop(1, true);
    };
    engine::events().add(listener, title);
}

void RankingLayer::setListType(RankingListType type)
{
    lazyInit();
    // The new type is stored before the tabs are touched. Should `selectTab` report back through
    // `onTabSelected`, the nested call finds the same type and returns. Choosing `None` on a fresh
    // layer also returns here, as that is the initial value.
    if (std::exchange(_listType, type) == type)
        return;
    updateListViewVisible();
    updateSelectedTab();
    // Comes last, so that listeners find `getListType` and the visible list already changed.
    onListTypeChanged(type);
}

void RankingLayer::updateListViewVisible()
{
    for (const auto& [listType, list] : _lists)
        list->setVisible(listType == _listType);
}

void RankingLayer::updateSelectedTab()
{
    for (unsigned tab = 0; tab < std::size(ListViewName); ++tab)
        if (_tab && ListViewName[tab].first == _listType)
            _tab->selectTab(tab);
}

// The list need not be the chosen one: rows can be filled in while it is hidden. Rows for a type
// without a list are dropped.
void RankingLayer::setViewParam(RankingListType type, std::vector<HunterRankingItemData> rows)
{
    lazyInit();
    if (_lists.contains(type))
        _lists[type]->updateView(std::move(rows));
}

} // namespace QVN::View
