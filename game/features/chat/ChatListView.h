#pragma once

#include "game/features/chat/CommentView.h"

namespace QVN::View {

class UIListView;

/// The lines of a chat, newest at the bottom. Cells are reused; one hidden cell measures the rows.
class ChatListView : public LayoutView<ChatListView> {
public:
    struct Param {
        std::vector<CommentView::Param> items;
    };

    std::function<void(ChatListView*, const Model::Dto::HunterLiteDto&)> onPressHunterDetailCallback;

    /// Keeps the scroll position unless the number of lines has changed.
    void setViewParam(const Param& param);
    void setMarginTopOffset(float margin);
    void setMarginBottomOffset(float margin);
    void updateMargin();

private:
    void bind() override;
    engine::Size _measure(const CommentView::Param& item);
    void _onPressHunterDetail(const Model::Dto::HunterLiteDto& hunter)
    {
        Maybe::call(onPressHunterDetailCallback, this, hunter);
    }

    std::vector<CommentView::Param> _items;
    engine::Ref<CommentView> _measuringCell;
    UIListView* _list = nullptr;
    engine::Rect _viewRect;
    float _topMargin = 0, _bottomMargin = 0;
};

} // namespace QVN::View
