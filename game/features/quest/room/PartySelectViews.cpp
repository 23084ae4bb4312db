/*
 * Fills the room list and passes the player's choice upwards. Data goes down through updateView()
 * from layer to list to row, and a pressed row sends its room back through the onSelected callback
 * of each level. Rows are reused for different rooms, so a refill has to overwrite whatever the
 * last room left behind.
 */
#include "game/features/quest/room/PartySelectViews.h"

#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/icons/TypeIcons.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

using engine::Text;
using Model::Dto::QuestRoomDto;

void PartySelectItemView::bind()
{
    // A copy, because the list may refill this row while the choice is handled.
    if (ButtonView* button = onPress("button_party", this, [this] { Maybe::call(onSelected, QuestRoomDto(_room)); })) {
        // A drag that starts on the button has to scroll the list, so the button gives up its
        // press and lets the touch through to what lies beneath.
        button->cancelOnDrag = true;
        button->setSwallowsTouch(false);
    }
}

void PartySelectItemView::updateView(const Param& row)
{
    lazyInit();
    _room = row.room;
    // Refers to the row's own copy, so _room must be assigned first.
    const Model::Dto::HunterLiteDto& host = _room.host_hunter;
    Maybe::setVisible(child("icon_angou_on"), row.locked);
    Maybe::setVisible(child("icon_angou_off"), !row.locked);
    Maybe::setVisible(child("icon_friend"), row.isFriend);
    Maybe::setVisible(child("icon_girumen"), row.isGuildMember);
    Maybe::setString(child<Text>("levelText"), row.level);
    Maybe::setString(child<Text>("text_name"), host.name);
    Maybe::setString(child<engine::BitmapText>("text_people_number"), row.openPlaces);
    Maybe::setString(child<Text>("text_title"), row.questName);
    Maybe::setString(child<Text>("text_total_power"), row.totalPower);
    if (auto* weapon = child<WeaponTypeIconView>("WeaponType"))
        weapon->setWeaponType(host.weapon_type);
    if (Node* holder = child("avatarContainer")) {
        // A reused row still holds the former host's avatar, and the new one would be drawn over
        // it.
        holder->removeAllChildren();
        Node* figure = AvatarThumbnailView::create(host);
        figure->setPosition(125, 40);
        holder->addChild(figure);
    }
}

void PartySelectListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    // The callback looks up _rows by index at each fill. The inner handler reads the list's
    // onSelected only when a row is pressed, so that may be set after binding.
    _list->reuseItems<PartySelectItemView>({626, 170}, _rows, [this](PartySelectItemView* item, unsigned index) {
        item->updateView(_rows[index]);
        item->onSelected = weakly(this, [this](const QuestRoomDto& room) { Maybe::call(onSelected, room); });
    });
    _list->updateView(false);
}

void PartySelectListView::updateView(const Param& param)
{
    lazyInit();
    // The rows must be replaced before the refresh, which fills the items from them.
    _rows = param.rows;
    if (_list)
        _list->updateView(false);
}

void PartySelectLayer::bind()
{
    _list = child<PartySelectListView>("list");
    if (_list)
        _list->onSelected = weakly(this, [this](const QuestRoomDto& room) { Maybe::call(onSelected, room); });
}

void PartySelectLayer::onEnter()
{
    // The base class enters first, then the clip plays, again on each entry.
    LayoutView::onEnter();
    playClip(this, Layout, "slid_in");
}

void PartySelectLayer::updateView(const Param& param)
{
    lazyInit();
    if (_list)
        _list->updateView(param);
}

} // namespace QVN::View
