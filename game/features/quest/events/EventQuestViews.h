// The list of running events, and the list of one event's levels.
#pragma once

#include "game/features/quest/events/EventQuestListViewModel.h"
#include "game/features/quest/events/MaterialQuestViews.h"

#include <unordered_map>

namespace engine {
class Sprite;
}

namespace QVN {

class RequestEnd;

class EventQuestListView : public engine::Node, public HoldsLayout<EventQuestListView> {
public:
    static constexpr const char* Layout = "Quest/EventQuestList.csb";
    using EventData = ViewModel::EventQuestListViewModel::EventData;

    std::function<void(const EventData&)> onSelectEvent;

    bool init() override;
    /// Ends a read that is still out, quietly: the list has gone.
    void cleanup() override;

    /// A try of the list's read, for the screen's `BaseScene::sendRequest`, which shows its failure and offers it
    /// again. Each try ends: once the list has gone, quietly, so that nothing shows over what the player went to.
    std::function<void(const RequestEnd&)> readEvents();

private:
    void _updateItem(engine::Node* item, unsigned index);
    void _loadBanner(engine::Sprite* banner, unsigned eventId);

    std::shared_ptr<ViewModel::EventQuestListViewModel> _viewModel;
    std::function<void()> _endReadQuietly;
    /// What each row's banner last asked for, so that a late picture is not shown in a row that has been reused.
    std::unordered_map<engine::Sprite*, std::string> _bannerPaths = decltype(_bannerPaths)(10);
};

namespace View {

class EventQuestLevelSelectView : public LayoutView<EventQuestLevelSelectView> {
public:
    static constexpr const char* Layout = "QuestMap/EventLevelSelect/EventQuestLevelSelect.csb";
    struct Param {
        std::vector<QuestListRow> items;
    };
    std::function<void(unsigned index)> onSelectLevel;

    void updateView(const Param& param);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<QuestListRow> _items;
};

} // namespace View
} // namespace QVN
