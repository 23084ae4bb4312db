/*
 * Shows the partners of the finished battle with their bonuses, and lets the player ask them to
 * become friends. The page takes its titles and party from the battle context, so that context
 * must still hold the battle when the page is made and filled. Bonuses come from the result and
 * are matched to partners by hunter id. Requests go out through callbacks, and the two disabling
 * methods change the buttons afterwards. The list item draws one partner in the same terms, using
 * the shared helper record and bonus item.
 */
#include "game/features/quest/result/QuestResultFriendViews.h"

#include "game/features/quest/deck/HelperSlots.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/master/ItemsModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/records/ItemId.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

#include <algorithm>

namespace QVN::View {

using namespace engine;
using Model::Dto::HunterLiteDto;

namespace {

// Compared with the type of a helper bonus; any other value counts as unpaid.
enum BonusType : uint32_t { FriendBonus = 1, OtherBonus = 2 };

constexpr int SlotCount = 3;
/// Hunters up to this id cannot be asked one by one.
constexpr uint32_t LastUnaskableId = 9999;
constexpr float ZenyDelay = 1;

/// As the helper cards take a hunter.
Model::Dto::QuestHelperHunterDto asHelper(const HunterLiteDto& hunter)
{
    bool isNewest = false;
    Model::Dto::QuestHelperHunterDto helper;
    helper.hunter = hunter;
    // Friendship is looked up in the player's own friend list, not taken from the hunter's record.
    // The isNewest flag is only there because the call asks for it.
    helper.is_friend = Model::HunterFriendsModel::getInstance()->IsFriended(hunter.id, isNewest) ? 1 : 0;
    return helper;
}

const Model::Dto::ItemDto& bonusItem(bool ofFriend)
{
    bool isNewest = false;
    return Model::ItemsModel::getInstance()->GetItem(
        ofFriend ? Model::ItemId::FriendHelper : Model::ItemId::OtherHelper, isNewest);
}

// Accepts null, so callers can pass a looked-up button straight in.
void withdraw(ButtonView* button)
{
    if (!button)
        return;
    button->setActive(false);
    button->setVisible(false);
}

} // namespace

template <class T>
T* QuestResultFriendView::_slotPart(const std::string& name, int slot) const
{
    // Slots count from 1, so slot 2 of "Node_Zeny" is "Node_Selected/Node_Zeny2".
    return childOf<T>(_container, "Node_Selected/" + name + std::to_string(slot));
}

bool QuestResultFriendView::init()
{
    Node* root = createLayout();
    _container = childOf(root, "container");
    // The container is checked here because every later lookup starts from it. On failure the
    // layout is not attached.
    if (!Node::init() || !_container)
        return false;
    addChild(root);
    const auto context = Model::QuestBattleContext::Get();
    Maybe::setString(childOf<Text>(_container, "questTitleText"), context->getQuestTitle());
    Maybe::setString(childOf<Text>(_container, "questTypeText"), context->getSubTitle());
    _initListener();
    return true;
}

void QuestResultFriendView::_initListener()
{
    if (auto* close = childOf<ButtonView>(_container, "button_close"))
        close->pressAction = weakly(this, [this] { Maybe::call(closeCallback); });
    if (auto* askAll = childOf<ButtonView>(_container, "button_Application"))
        askAll->pressAction = weakly(this, [this] { Maybe::call(requestAllCallback); });
}

void QuestResultFriendView::updateData(const Model::Dto::QuestResultDto& result)
{
    // The bonuses must be stored first, as filling the slots reads them.
    _bonuses = result.helper_bonuses;
    _initFriend();
}

void QuestResultFriendView::_initFriend()
{
    // The player comes first, so a partner's index is their slot.
    const auto& party = Model::QuestBattleContext::Get()->getHunters();
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // A party of three is the player and two partners: slots 1 and 2 are filled, and slot 3 is
        // cleared.
        if (slot < std::ssize(party))
            _updateFriendView(slot, party[slot]);
        else
            HelperSlots::clear(_slotPart("Node_Helper", slot));
    }
}

void QuestResultFriendView::_updateFriendView(int slot, const HunterLiteDto& hunter)
{
    const auto helper = asHelper(hunter);
    Node* card = _slotPart("Node_Helper", slot);
    Maybe::setVisible(card, true);
    HelperSlots::fill(card, helper);
    Maybe::setVisible(childOf(card, "Sprite_Number"), false);
    loopClip(card, HelperSlots::Layout, "info_change");

    if (auto* button = _slotPart<ButtonView>("button_helper", slot)) {
        // The closure holds its own copy of the hunter, so a press does not depend on the party
        // list still being there. The button goes along so that the receiver can tell which one
        // was pressed.
        button->pressAction = weakly(this, [=, this] { Maybe::call(requestCallback, hunter, button); });
        button->setVisible(true);
        // Friends need no request. Of the others, id 9999 loses its button and 10000 keeps it.
        if (helper.is_friend != 0 || hunter.id <= LastUnaskableId)
            withdraw(button);
    }
    _showZeny(_slotPart("Node_Zeny", slot), hunter.id);
}

void QuestResultFriendView::_showZeny(Node* zeny, unsigned hunterId)
{
    auto* text = childOf<Text>(zeny, "Text_Zeny");
    // A partner without a bonus entry, or with one of another type, gets the whole Zeny node
    // hidden.
    const auto bonus = std::ranges::find(_bonuses, hunterId, &Model::Dto::QuestResultHelperBonusDto::hunter_id);
    const bool isPaid = bonus != _bonuses.end() && (bonus->type == FriendBonus || bonus->type == OtherBonus);
    Maybe::setVisible(zeny, isPaid);
    if (!isPaid || !text)
        return;

    text->setVisible(false);
    text->setString(std::to_string(bonusItem(bonus->type == FriendBonus).price) + "Zeny");
    if (bonus->type == OtherBonus)
        text->setTextColor(Color::White);
    // The delay runs on this page but the clip plays on the slot's node, so the callback is tied
    // to that node's lifetime.
    const auto reveal = weakly(zeny, [zeny] { playClip(zeny, "QuestResult/QuestResultZeny.csb", "zeny"); });
    runAction(act::sequence({act::delay(ZenyDelay), act::call(reveal)}));
}

void QuestResultFriendView::setDisableRequest()
{
    withdraw(childOf<ButtonView>(_container, "button_Application"));
    // With the other button gone, the close button moves to half the window's width.
    if (Node* close = childOf(_container, "button_close"))
        close->setPositionX(director().getWinSize().width / 2);
}

void QuestResultFriendView::setAllRequestButtonDisenable()
{
    // These buttons stay visible and are merely disabled, unlike withdrawn ones. Lookups that
    // found nothing are kept as null and skipped below.
    std::vector buttons{childOf<ButtonView>(_container, "button_Application")};
    for (int slot = 1; slot <= SlotCount; ++slot)
        buttons.push_back(_slotPart<ButtonView>("button_helper", slot));
    for (ButtonView* button : buttons) {
        if (button)
            button->setEnable(false);
    }
}

void QuestResultFriendListItemView::updateView(const Param& partner)
{
    Node* container = child("container");
    const auto show = [container](const char* name, const std::string& text) {
        Maybe::setString(childOf<Text>(container, name), text);
    };
    Node* figure = AvatarThumbnailView::create(partner);
    if (Node* holder = childOf(container, "avatarContainer"); holder && figure) {
        // An item can be updated again for another partner, so the former avatar is removed first.
        // If no new one could be made, the old one stays.
        holder->removeAllChildren();
        figure->setPosition(145, 55);
        holder->addChild(figure);
    }
    show("levelText", std::to_string(partner.level));
    show("nameText", partner.name);
    show("TxTitle", Model::CommendsModel::getInstance()->GetCommendName(partner.commend_id));
    show("TxTotalPower", std::to_string(partner.total_power));

    const auto helper = asHelper(partner);
    const bool isFriend = helper.is_friend != 0;
    HelperSlots::showMarks(container, helper);
    // The two sets of marks exclude each other: a friend shows the friend bonus, anyone else the
    // request icon and the ordinary bonus.
    for (const char* name : {"icon_friendbonus", "FriendBonus", "TxFriendBonus"})
        Maybe::setVisible(childOf(container, name), isFriend);
    for (const char* name : {"icon_friendapply", "Bonus", "TxBonus"})
        Maybe::setVisible(childOf(container, name), !isFriend);
    // The %g format drops trailing zeros, so 200.0 reads "200zeny".
    show(isFriend ? "FriendBonus" : "Bonus", format("%gzeny", double(bonusItem(isFriend).param)));

    // The partner is copied into the closure, and friendship is fixed as of this update. Pressing
    // a friend's item does nothing.
    onPress("container/selectButton", this, [=, this] {
        if (!isFriend)
            Maybe::call(selectCallback, partner, this);
    });
}

} // namespace QVN::View
