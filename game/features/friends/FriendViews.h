// The list of hunter rows that the friend list shows on each tab, and the two dialogs that answer a request.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/hunters/FriendListItem.h"

#include <vector>

namespace QVN::View {

class UIListView;

class FriendListView : public LayoutView<FriendListView> {
public:
    static constexpr const char* Layout = "Friend/FriendList/FriendListView.csb";

    void setViewData(const std::vector<Model::Dto::HunterLiteDto>& rows);
    void setSelectCallback(std::function<void(int)> callback) { _onSelect = std::move(callback); }
    void setNoDataLabelText(const std::string& text);

private:
    void bind() override;

    std::function<void(int)> _onSelect;
    std::vector<Model::Dto::HunterLiteDto> _rows;
    UIListView* _list = nullptr;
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
