/*
 * Shows who has chosen an item and reports presses on it. The look follows from two room
 * positions, the player's own and the chooser's; changing either one runs _update(), which derives
 * the marks and the button's state afresh. A press changes neither position by itself: it only
 * calls onDoping.
 */
#include "game/features/quest/room/QuestDopingItemView.h"

#include "game/ui/buttons/ButtonView.h"
#include "game/ui/widgets/QuestColorMappingView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

QuestDopingItemView* QuestDopingItemView::create(Node* node, const QuestDopingItemData& data, RoomPosition own)
{
    return engine::makeWithInit<QuestDopingItemView>(node, data, own);
}

bool QuestDopingItemView::init(Node* node, const QuestDopingItemData& data, RoomPosition own)
{
    _data = data;
    _own = own;
    _button = View::ButtonView::create();
    if (!_button)
        return false;
    _button->setNormalView(node);
    // Passes _chosen by reference, so the handler can write to it. Such a value lasts until the
    // next _update(), which sets it from _chooser again.
    _button->pressAction = weakly(this, [this] { Maybe::call(onDoping, _data.itemId, _chosen, _data); });
    setCascadeOpacityEnabled(true);
    addChild(_button);

    Maybe::setString(childOf<engine::Text>(node, "container/@nameText"), data.name);
    Maybe::setString(childOf<engine::Text>(node, "container/@costText"), std::to_string(data.price));
    Maybe::setVisible(childOf(node, "container/@bgCrystal"), data.currency == QuestDopingItemData::Crystal);
    Maybe::setVisible(childOf(node, "container/@bgZeny"), data.currency == QuestDopingItemData::Zeny);
    _ownMark = childOf<View::QuestColorMappingView>(node, "youSelectedMark");
    _otherMark = childOf<View::QuestColorMappingView>(node, "playerSelectedMark");
    // Comes last because it uses the button and both marks.
    _update();
    return true;
}

void QuestDopingItemView::setSelfRoomPositionNo(RoomPosition own)
{
    _own = own;
    _update();
}

void QuestDopingItemView::selected(RoomPosition chooser)
{
    _chooser = chooser;
    _update();
}

void QuestDopingItemView::_update()
{
    _chosen = _chooser.has_value();
    // With own position 1, chooser 2 shows the other mark and disables the button, while chooser 1
    // shows the own mark. Without an own position, any chooser counts as another member.
    const bool isAnothers = _chosen && _chooser != _own;
    Maybe::setVisible(_ownMark, _chosen && !isAnothers);
    Maybe::setVisible(_otherMark, isAnothers);
    for (View::QuestColorMappingView* mark : {_ownMark, _otherMark})
        if (mark)
            mark->setColor(_chooser);
    _button->setEnable(!isAnothers);
}

} // namespace QVN
