/*
 * Draws one lobby slot from two sources: the room's member entry, which decides whether the
 * waiting cover shows, and the hunter's record, which fills in name, level, avatar and equipment.
 * Both pass through the view model, which picks the pictures and the frame. updateVisible() should
 * precede updateHunter(), because the mark's colour and kind depend on the member entry. Chat
 * balloons are built here but handed to the caller to be added to the scene.
 */
#include "game/features/quest/room/QuestRoomHunterItemView.h"

#include "game/features/chat/VoiceCommentView.h"
#include "game/realtime/PhotonMessageDto.h"
#include "game/render/avatar/AvatarView.h"
#include "game/rules/EquipLogic.h"
#include "game/ui/icons/TypeIcons.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

using engine::Node;
using engine::Text;
using Model::Dto::PhotonMessageDto;

// A text up to 320 wide keeps its size, and only the bubble is held to a minimum: a width of 60
// gives a bubble 120 wide, 100 plus the padding. A wider text is wrapped at 320, and the bubble
// grows by one line height for each line after the first, since bubbleHeight already has room for
// one.
BalloonShape BalloonShape::around(engine::Size text, float bubbleHeight)
{
    constexpr int NarrowestText = 100, WidestText = 320, Padding = 20, LineHeight = 23;

    if (text.width <= WidestText)
        return {text, {std::max<float>(text.width, NarrowestText) + Padding, bubbleHeight}};
    // Rounds up: a width of 700 gives 1019 / 320 = 3 lines, so the text area is 320 by 69 and the
    // bubble is 340 wide and 46 higher than bubbleHeight.
    const int lines = (int(text.width) + WidestText - 1) / WidestText;
    return {{WidestText, float(LineHeight * lines)},
            {WidestText + Padding, bubbleHeight + float(LineHeight * (lines - 1))}};
}

QuestRoomHunterItemView* QuestRoomHunterItemView::create(Node* node, int slot, bool isMulti)
{
    return engine::makeWithInit<QuestRoomHunterItemView>(node, slot, isMulti);
}

bool QuestRoomHunterItemView::init(Node* node, int slot, bool isMulti)
{
    _node = node;
    _isMulti = isMulti;
    setCascadeOpacityEnabled(true);
    addChild(node);
    // These parts stay hidden until there is a hunter to show; updateHunter() and
    // updateBringInItem() turn on the ones they fill.
    for (const char* name :
         {"TxName", "bringInItemContainer", "currentPlayerMark", "Text_Level", "weaponType", "iconCorruption"})
        Maybe::setVisible(childOf(node, name), false);
    _showWaiting(false);
    // Fixes the slot number, which later decides whether the pictures are those for the player
    // (slot 0) or for a partner.
    _viewModel.initData(slot);
    return true;
}

void QuestRoomHunterItemView::resetData()
{
    _viewModel.clear();
    _updateVisible();
}

void QuestRoomHunterItemView::updateVisible(const Model::Entity::BattleHunterEntity& member)
{
    _viewModel.setData(member);
    _updateVisible();
}

void QuestRoomHunterItemView::_showWaiting(bool waiting)
{
    Maybe::setVisible(childOf(_node, "loadingContainer/loading"), waiting);
    Maybe::setVisible(childOf(_node, "loadingContainer/text_waitjoin_19"), waiting);
    Maybe::setVisible(childOf(_node, "loadingContainer/hatena"), !waiting);
}

// Shows the waiting cover only for an empty slot in a multiplayer room. In a solo room a slot
// marked as having no hunter returns early and keeps its cover as it is, while a slot with a
// hunter has the cover hidden.
void QuestRoomHunterItemView::_updateVisible()
{
    Node* cover = childOf(_node, "loadingContainer");
    if (!cover || (!_isMulti && _viewModel.isNoHunter()))
        return;
    const bool waiting = _isMulti && _viewModel.empty();
    cover->setVisible(waiting);
    // Stops the former animation in both cases, so that it neither runs on under a hidden cover
    // nor doubles up when the waiting one starts again.
    cover->stopAllActions();
    if (!waiting)
        return;
    _showWaiting(true);
    playTimeline(cover, "Quest/QuestRoomLayerPlayerItem.csb", true);
}

// Clears a container before it is refilled, so that repeated updates don't pile up children. It
// also makes the container visible, as some start hidden. Null if the layout has no such node.
Node* QuestRoomHunterItemView::_emptied(const char* container) const
{
    Node* node = childOf(_node, container);
    if (node) {
        node->removeAllChildren();
        node->setVisible(true);
    }
    return node;
}

void QuestRoomHunterItemView::updateHunter(const Model::Dto::HunterLiteDto& hunter)
{
    // Comes first, because the name label, the mark and the frame below are chosen from what the
    // view model takes from this hunter.
    _viewModel.setData(hunter);
    _updateAvatar(hunter);

    if (Node* holder = _emptied("nameLabelContainer"))
        holder->addChild(_viewModel.createNameLabelImage());
    Node* markHolder = _emptied("currentPlayerMark");
    // The mark is null while the member's colour is unknown; the container then stays empty.
    if (Node* mark = _viewModel.createCurrentPlayerMarkImage(); mark && markHolder) {
        mark->setAnchorPoint({1, 0.5f});
        markHolder->addChild(mark);
    }
    if (Node* frames = childOf(_node, "frameContainer")) {
        frames->setVisible(true);
        // The frames are alternatives told apart by node name, so showing one means hiding its
        // siblings.
        for (Node* frame : frames->getChildren())
            frame->setVisible(frame->getName() == _viewModel.getEnableFrameName());
    }

    const auto showText = [this](const char* path, const std::string& text) {
        Text* label = childOf<Text>(_node, path);
        Maybe::setVisible(label, true);
        Maybe::setString(label, text);
    };
    showText("TxName", hunter.name);
    showText("Text_Level", std::to_string(hunter.level));
    showText("equipLayout/paramLayout/total", std::to_string(hunter.total_power));
    if (auto* weapon = childOf<View::WeaponTypeIconView>(_node, "weaponType")) {
        weapon->setVisible(true);
        weapon->setWeaponType(hunter.weapon_type);
    }
    Maybe::setVisible(childOf(_node, "iconCorruption"), !Model::EquipLogic::brokenEquips(hunter.hunter_equips).empty());
    _updateVisible();
}

void QuestRoomHunterItemView::_updateAvatar(const Model::Dto::HunterLiteDto& hunter)
{
    Node* frame = _emptied("Panel_AvatarFrame");
    if (!frame)
        return;
    View::AvatarView* avatar = View::AvatarView::create(View::AvatarViewParam(hunter));
    avatar->setScale(0.6f);
    avatar->setPosition(200, 115);
    avatar->play("wait");
    frame->addChild(avatar);
}

void QuestRoomHunterItemView::updateBringInItem(const std::set<int>& itemIds)
{
    constexpr float Pitch = 44;

    Node* row = _emptied("bringInItemContainer");
    // A set yields the ids in ascending order without duplicates, so the icons keep a stable order
    // whatever order the items were chosen in.
    for (const int itemId : itemIds) {
        const auto type = View::BringInItemView::bringInItemTypeByItemId(Model::ItemId::ItemId(itemId));
        View::BringInItemView* icon = type ? View::BringInItemView::create() : nullptr;
        if (!icon || !row)
            continue;
        icon->setBringInItemType(type);
        // The place follows from the icons already added, not from the loop count, so an item
        // without an icon leaves no gap. The third icon shown stands at 88.
        icon->setPosition(Pitch * float(row->getChildren().size()), 0);
        row->addChild(icon);
    }
}

void QuestRoomHunterItemView::updateReady(bool ready)
{
    Maybe::setVisible(childOf(_node, "readyMark"), ready);
}

Node* QuestRoomHunterItemView::createChatMessageBalloon(const PhotonMessageDto& message) const
{
    // A voice message is shown only if it carries voice data; its text isn't used as a substitute.
    // An empty text is turned away only for the normal type.
    if (message.type == PhotonMessageDto::Voice)
        return message.voice ? _createVoiceBalloon(message.voice->voiceId, message.voice->phraseId) : nullptr;
    if (message.type == PhotonMessageDto::Normal && message.message.empty())
        return nullptr;
    return _createTextBalloon(message.message);
}

Node* QuestRoomHunterItemView::_createVoiceBalloon(unsigned voiceId, unsigned phraseId) const
{
    View::VoiceCommentView* balloon = View::VoiceCommentView::create();
    if (!balloon)
        return nullptr;
    balloon->setPosition(_node->getPosition() + engine::Vec2(80, 190));
    // An unknown phrase ends at once, before the balloon has a parent to leave.
    const auto ended = std::make_shared<bool>(false);
    balloon->popAndRemoveFromParent(voiceId, phraseId, View::VoiceCommentViewType::RightToLeft,
                                    [ended] { *ended = true; });
    // Popping may finish within the call above, and the flag is how that shows here. It is shared
    // because the callback can also run long after this method has returned.
    return *ended ? nullptr : balloon;
}

Node* QuestRoomHunterItemView::_createTextBalloon(const std::string& text) const
{
    constexpr const char* Layout = "Common/VariableBalloonView.csb";

    Node* balloon = createLayout(Layout);
    Node* bubble = childOf(balloon, "container/Image_Balloon");
    Text* label = childOf<Text>(balloon, "container/Text_Message");
    if (!bubble || !label)
        return nullptr;
    balloon->setPosition(_node->getPosition() + engine::Vec2(40, 180));
    // The layout's own animation sets how long the balloon lives: its "complete" event takes it
    // off its parent.
    playTimeline(balloon, Layout)->setFrameEventCallback([balloon](const std::string& event) {
        if (event == "complete")
            balloon->removeFromParent();
    });

    label->setString(text);
    // The text must be set before it is measured. The bubble's height is still that of the fresh
    // layout, which serves as the height for one line.
    const BalloonShape shape = BalloonShape::around(label->getNaturalSize(), bubble->getContentSize().height);
    label->setTextAreaSize(shape.textArea);
    bubble->setContentSize(shape.bubble);
    return balloon;
}

} // namespace QVN
