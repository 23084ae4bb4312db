// The partners of a finished quest, with the zeny that each has brought and a way to ask them for friendship.
#pragma once

#include "game/records/QuestResultDto.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// The last page of a result.
class QuestResultFriendView : public engine::Node, public HoldsLayout<QuestResultFriendView> {
public:
    static constexpr const char* Layout = "QuestResult/QuestResultFriend.csb";
    std::function<void(const Model::Dto::HunterLiteDto&, ButtonView*)> requestCallback;
    std::function<void()> closeCallback, requestAllCallback;

    bool init() override;
    void updateData(const Model::Dto::QuestResultDto& result);
    /// Takes away the button that asks everyone.
    void setDisableRequest();
    void setAllRequestButtonDisenable();

private:
    void _initListener();
    void _initFriend();
    void _updateFriendView(int slot, const Model::Dto::HunterLiteDto& hunter);
    void _showZeny(engine::Node* zeny, unsigned hunterId);
    /// A part of one of the slots, which count from 1.
    template <class T = engine::Node>
    T* _slotPart(const std::string& name, int slot) const;

    engine::Node* _container = nullptr;
    std::vector<Model::Dto::QuestResultHelperBonusDto> _bonuses;
};

/// One partner as a row of a list.
class QuestResultFriendListItemView : public LayoutView<QuestResultFriendListItemView> {
public:
    static constexpr const char* Layout = "QuestResult/QuestResultFriendItem.csb";
    using Param = Model::Dto::HunterLiteDto;

    /// Only for a partner who is not a friend.
    std::function<void(const Param&, QuestResultFriendListItemView*)> selectCallback;

    void updateView(const Param& partner);
};

} // namespace QVN::View
