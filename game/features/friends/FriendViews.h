// The list of hunter rows that the friend list shows on each tab, and the two dialogs that answer a request.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/hunters/FriendListItem.h"
#include "game/ui/lists/UIListView.h"

#include <vector>

namespace QVN::View {

/// A list of hunter rows that makes only the rows in sight, each an `Item` that `Self::fill` fills from its record.
template <class Self, class Item>
class HunterRowsView : public LayoutView<Self> {
public:
    void setViewData(const std::vector<Model::Dto::HunterLiteDto>& rows)
    {
        this->lazyInit();
        _rows = rows;
        if (!_list)
            return;
        _list->resetAllItem();
        _list->updateView(true);
        _list->jumpToTop();
    }
    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }

protected:
    void bind() override
    {
        _list = this->template child<UIListView>("list");
        if (!_list)
            return;
        const Item* sample = Item::createLayer();
        const engine::Size size = sample ? sample->getContentSize() : engine::Size(608, 150);
        _list->template reuseItems<Item>(size, _rows, [this](Item* item, unsigned index) {
            if (index < _rows.size())
                Self::fill(item, _rows[index]);
        });
        _list->setOnTap([this](unsigned index) { Maybe::call(_onSelect, int(index)); });
    }

    UIListView* _list = nullptr;

private:
    std::function<void(int)> _onSelect;
    std::vector<Model::Dto::HunterLiteDto> _rows;
};

class FriendListView : public HunterRowsView<FriendListView, FriendListItem> {
public:
    static constexpr const char* Layout = "Friend/FriendList/FriendListView.csb";
    static void fill(FriendListItem* item, const Model::Dto::HunterLiteDto& hunter) { item->setAvatarInfo(hunter, 0); }

    void setNoDataLabelText(const std::string& text);
};

/// Asks whether to approve a received request.
class FriendApprovalLayer : public BaseLayer, public HoldsLayout<FriendApprovalLayer> {
public:
    static constexpr const char* Layout = "Friend/FriendList/FriendApprovalLayer.csb";
    using HunterAction = std::function<void(unsigned hunterId)>;

    static FriendApprovalLayer* create(const Model::Dto::HunterLiteDto& hunter);
    void setCloseCallback(std::function<void()> close, HunterAction approve, HunterAction refuse);
    using BaseLayer::init;
    bool init(const Model::Dto::HunterLiteDto& hunter);

private:
    std::function<void()> _close;
    HunterAction _approve, _refuse;
};

/// Asks whether to withdraw a sent request.
class FriendSendRequestLayer : public BaseLayer, public HoldsLayout<FriendSendRequestLayer> {
public:
    static constexpr const char* Layout = "Friend/FriendList/FriendSendRequestLayer.csb";
    using HunterAction = std::function<void(unsigned hunterId)>;

    static FriendSendRequestLayer* create(const Model::Dto::HunterLiteDto& hunter);
    void setCloseCallback(std::function<void()> close, HunterAction withdraw);
    using BaseLayer::init;
    bool init(const Model::Dto::HunterLiteDto& hunter);

private:
    std::function<void()> _close;
    HunterAction _withdraw;
};

} // namespace QVN::View

namespace QVN {
/// The friend screens' views, for the layout loader.
void registerFriendViews();
} // namespace QVN
