// The hunter row that the friend list, the search and the block list share, the lists that repeat it, and the two
// dialogs that answer a request.
#pragma once

#include "game/records/HunterLiteDto.h"
#include "game/ui/binding/BaseLayer.h"
#include "game/ui/binding/LayoutView.h"

#include <vector>

namespace QVN::View {

class AvatarThumbnailView;
class UIListView;

/// The file of a weapon type's icon; the folder alone for a type without one, which shows no picture.
std::string weaponTypeIconFile(Model::Dto::WeaponType type);

class FriendListItem : public engine::Node, public HoldsLayout<FriendListItem> {
public:
    static constexpr const char* Layout = "Friend/FriendListItem.csb";

    static FriendListItem* createLayer();
    static FriendListItem* createLayer(const Model::Dto::HunterLiteDto& hunter, int);
    /// The int is not used.
    void setAvatarInfo(const Model::Dto::HunterLiteDto& hunter, int);
    void updateAvatarView(const Model::Dto::HunterLiteDto& hunter);
    void setRootLayer(engine::Node* layout) { _root = layout; }

private:
    bool _load();

    engine::Node* _root = nullptr;
    AvatarThumbnailView* _avatar = nullptr;
};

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
