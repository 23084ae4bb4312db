/*
 * Lists the helper candidates and lets the player toggle them in and out of the three slots. A tap
 * on a row goes to the view model, which edits the shared selection; if that succeeds, updateView
 * redraws the row badges and the slots from the same map. Rows are built once and then only
 * restyled. The decide and best buttons merely call the handlers set from outside, so whoever
 * changes the selection there must call updateView afterwards.
 */
#include "game/features/quest/deck/QuestSoloHelperSelectView.h"

#include "game/base/TimeHelper.h"
#include "game/features/quest/DelayCSLoader.h"
#include "game/features/quest/deck/HelperSlots.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/HunterListItemView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/ListView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using namespace engine;
using Model::Dto::QuestHelperHunterDto;

QuestSoloHelperSelectView* QuestSoloHelperSelectView::create(Helpers helpers)
{
    return makeWithInit<QuestSoloHelperSelectView>(std::move(helpers));
}

bool QuestSoloHelperSelectView::init(Helpers helpers)
{
    // Comes before the layout work because every later update reads candidates and selection
    // through this object.
    _viewModel.emplace(std::move(helpers));
    Node* layout = Util::DelayCSLoader::createNode(this, "QuestMap/SoloHelperSelect/QuestHelperView.csb");
    _list = childOf<ListView>(layout, "root/ListView_Helper");
    _slots = childOf(layout, "root/Node_Selected");
    auto* decide = childOf<View::ButtonView>(layout, "root/Button_OK");
    auto* best = childOf<View::ButtonView>(layout, "root/Button_Best");
    // The four nodes are checked once here, which is why the update methods use the list and the
    // slots without testing them.
    if (!_list || !_slots || !decide || !best)
        return false;
    layout->setPosition(director().getWinSize().vec() / 2.f);
    addChild(layout);
    decide->pressAction = weakly(this, [this] { Maybe::call(onPressDecide); });
    best->pressAction = weakly(this, [this] { Maybe::call(onPressBest); });
    HelperSlots::animate(_slots);
    return true;
}

void QuestSoloHelperSelectView::updateView()
{
    _updateHelperList();
    HelperSlots::update(_slots, _viewModel->getSelectedHelpers());
}

void QuestSoloHelperSelectView::_updateHelperList()
{
    const std::vector<QuestHelperHunterDto>& helpers = _viewModel->getHelpers();
    // A toggle changes only the badges, so the rows and their figures stay.
    if (_itemViews.size() != helpers.size()) {
        _list->removeAllItems();
        // These pointers do not own the rows, so they are dropped together with the list's items
        // and never outlast them.
        _itemViews.clear();
        for (const QuestHelperHunterDto& helper : helpers) {
            auto* row = View::HunterListItemView::create("QuestMap/SoloHelperSelect/QuestHelperListItem.csb");
            // Leaving the whole method matters: the loop below indexes _itemViews by candidate and
            // would run past its end if a row were missing. The counts then still differ, so the
            // next update builds the list again.
            if (!row)
                return;
            _updateHelperItem(row, helper);
            _list->pushBackItem(row);
            _itemViews.push_back(row);
        }
    }
    for (size_t index = 0; index < helpers.size(); ++index)
        _updateSelectedList(_itemViews[index], helpers[index]);
}

void QuestSoloHelperSelectView::_updateHelperItem(View::HunterListItemView* row, const QuestHelperHunterDto& helper)
{
    const Model::Dto::HunterLiteDto& hunter = helper.hunter;
    row->updateWithDto(hunter);
    const auto write = [row](const char* name, const std::string& text) {
        Maybe::setString(childOf<Text>(row->getRoot(), name), text);
    };
    const auto* commend = Model::CommendsModel::getInstance()->findRow(hunter.commend_id);
    // A commend id without a row in the table gives an empty title, which also overwrites any text
    // the layout came with.
    write("TxTitle", commend ? commend->name : "");
    write("TxTotalPower", std::to_string(hunter.total_power));
    write("lastLoginText", Helper::TimeHelper::GetLastLoginTime(hunter.last_accessed_at));
    write("TxComment", hunter.introduction);
    HelperSlots::showMarks(row->getRoot(), helper);

    // The action holds its own copy of the helper, so it does not depend on the candidate list
    // staying in place. A refused tap, with all slots taken and this helper in none of them,
    // changes nothing and skips the redraw.
    row->onSelect = weakly(this, [this, helper] {
        if (_viewModel->setSelectedHelper(helper))
            updateView();
    });
    row->onDetail = [hunter] { HelperSlots::pushStatus(hunter, Routes::StatusCameFrom::HelperChoice); };
}

void QuestSoloHelperSelectView::_updateSelectedList(View::HunterListItemView* row, const QuestHelperHunterDto& helper)
{
    const int slot = _viewModel->isSelected(helper);
    // A row is dimmed only when a tap on it would be refused. With three selected, those three
    // stay bright because they can still be taken out, and the rest turn grey; taking one out
    // brightens all rows again.
    const bool isRefused = slot < 0 && _viewModel->selectNum() >= ViewModel::QuestHelperHunterViewModel::NUM_HELPERS;
    row->setColor(isRefused ? Color(100, 100, 100) : Color::White);

    auto* number = childOf<Sprite>(row->getRoot(), "Sprite_Number");
    Maybe::setVisible(number, slot >= 0);
    // An unselected helper has slot -1, for which there is no number image, so the image is set
    // only from slot 0 up.
    if (number && slot >= 0)
        number->setImage(HelperSlots::numberImage(slot));
    if (auto* frame = childOf<Sprite>(row->getRoot(), "friend_flame_16")) {
        frame->setImage(slot < 0 ? "images/QuestMap/Common/helpfriend_base.png"
                                 : "images/QuestMap/Common/helpfriend_base_select.png");
    }
}

} // namespace QVN
