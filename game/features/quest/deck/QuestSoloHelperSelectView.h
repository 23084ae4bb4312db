/*
 * Declares the helper selection view, which ties a candidate list to the slots below it through
 * one view model. Its creator passes in the shared helpers, sets the two handlers and calls
 * updateView to fill it.
 */
#pragma once

#include "game/features/quest/deck/QuestHelperViewModels.h"
#include "platform/engine/scene/Node.h"

namespace engine {
class ListView;
}

namespace QVN {

namespace View {
class HunterListItemView;
}

/// The candidates, above the three slots that they are toggled in and out of.
class QuestSoloHelperSelectView : public engine::Node {
public:
    using Helpers = std::shared_ptr<ViewModel::QuestHelperHunterViewModel>;

    std::function<void()> onPressDecide, onPressBest;

    static QuestSoloHelperSelectView* create(Helpers helpers);
    using Node::init;
    bool init(Helpers helpers);
    void updateView();

private:
    void _updateHelperList();
    void _updateHelperItem(View::HunterListItemView* row, const Model::Dto::QuestHelperHunterDto& helper);
    void _updateSelectedList(View::HunterListItemView* row, const Model::Dto::QuestHelperHunterDto& helper);

    // Optional because its constructor needs the shared helpers, which arrive only in init; it
    // must be set before any update.
    std::optional<ViewModel::QuestSoloHelperSelectViewModel> _viewModel;
    engine::ListView* _list = nullptr;
    engine::Node* _slots = nullptr;
    // Kept in candidate order: entry i is the row for getHelpers()[i].
    std::vector<View::HunterListItemView*> _itemViews;
};

} // namespace QVN
