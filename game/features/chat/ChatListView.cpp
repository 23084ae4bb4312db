#include "game/features/chat/ChatListView.h"

#include "game/ui/lists/UIListView.h"

namespace QVN::View {

void ChatListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _measuringCell = CommentView::create();
    _viewRect = _list->getViewRect();
    _list->reuseItems<CommentView>({}, _items, [this](CommentView* cell, unsigned index) {
        cell->onPressDetailCallback = weakly(
            this, [this](CommentView*, const Model::Dto::HunterLiteDto& hunter) { _onPressHunterDetail(hunter); });
        cell->setViewParam(_items[index]);
    });
    _list->getItemSize = [this](UIListView*, unsigned index) { return _measure(_items[index]); };
}

/// Only the text decides the size, so measuring fetches no sender and draws no bust.
engine::Size ChatListView::_measure(const CommentView::Param& item)
{
    if (!_measuringCell)
        return {100, 100};
    _measuringCell->setComment(item.comment);
    _measuringCell->updateCommentSize();
    return _measuringCell->getContentSize();
}

void ChatListView::setViewParam(const Param& param)
{
    lazyInit();
    const bool countChanged = param.items.size() != _items.size();
    _items = param.items;
    if (!_list)
        return;
    _list->saveScrollPosition();
    _list->updateView(true);
    _list->loadScrollPosition();
    if (countChanged)
        _list->jumpToBottom();
}

void ChatListView::setMarginTopOffset(float margin)
{
    _topMargin = margin;
    updateMargin();
}

void ChatListView::setMarginBottomOffset(float margin)
{
    _bottomMargin = margin;
    updateMargin();
}

void ChatListView::updateMargin()
{
    lazyInit();
    if (!_list)
        return;
    // The newest lines lie at the bottom: what shows there stays in place as the top gives way or comes back.
    _list->saveScrollPosition();
    _list->setViewRect({_viewRect.minX(), _viewRect.minY() + _bottomMargin, _viewRect.size.width,
                        _viewRect.size.height - _bottomMargin - _topMargin});
    _list->loadScrollPosition();
}

} // namespace QVN::View
