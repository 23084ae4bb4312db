/*
 * Three nested views show the hunters: the layer passes its data to the list, which fills reused
 * rows by index. A tap travels the other way, from the row's button through the pressCallback of
 * row, list and layer to whoever set the last one. Each updateView calls lazyInit first, because
 * the child pointers it uses are found in bind.
 */
#include "game/features/menu/messages/MessageViews.h"

#include "game/base/TimeHelper.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

constexpr engine::Size RowSize{608, 150};
constexpr engine::Vec2 ThumbnailPlace{95, 70};

} // namespace

void MessageLayerListItemView::bind()
{
    _container = child("container");
    auto* button = childOf<ButtonView>(_container, "buttonItem");
    if (!button)
        return;
    // The list must still scroll when a drag starts on a row.
    button->cancelOnDrag = true;
    button->setSwallowsTouch(false);
    button->pressAction = weakly(this, &MessageLayerListItemView::_onPressButtonitem);
    button->holdAction = weakly(this, &MessageLayerListItemView::_onHoldButtonitem);
}

void MessageLayerListItemView::updateView(const Param& param)
{
    lazyInit();
    const Model::Dto::HunterLiteDto& hunter = param.hunter;
    if (engine::Node* holder = Maybe::getChildByName<engine::Node>(_container, "avatarContainer")) {
        // A reused row still holds the thumbnail of the hunter it showed before. Without this
        // removal the pictures would pile up in the holder.
        if (_thumbnail)
            _thumbnail->removeFromParent();
        _thumbnail = AvatarThumbnailView::create(hunter);
        if (_thumbnail) {
            _thumbnail->setPosition(ThumbnailPlace);
            holder->addChild(_thumbnail);
        }
    }
    const auto write = [this](const char* name, const std::string& text) {
        // A row's layout shows only the fields that it has nodes for.
        Maybe::setString(Maybe::getChildByName<engine::Text>(_container, name), text);
    };
    write("levelText", std::to_string(hunter.level));
    // Written as the enumerator's number, not as a name.
    write("weaponTypeText", std::to_string(unsigned(hunter.weapon_type)));
    write("nameText", hunter.name);
    write("TxTitle", Model::CommendsModel::getInstance()->GetCommendName(hunter.commend_id));
    write("TxTotalPower", std::to_string(hunter.total_power));
    write("TxComment", hunter.introduction);
    write("lastLoginText", Helper::TimeHelper::GetLastLoginTime(hunter.last_accessed_at));
    // The press and hold handlers report this copy, so it has to change together with the texts.
    _hunter = hunter;
}

void MessageLayerListItemView::_onPressButtonitem()
{
    Maybe::call(pressCallback, _hunter);
}

void MessageLayerListItemView::_onHoldButtonitem()
{
    Maybe::call(holdCallback, _hunter.id);
}

void MessageLayerListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->reuseItems<MessageLayerListItemView>(RowSize, _hunters, [this](MessageLayerListItemView* row, unsigned i) {
        row->updateView({_hunters[i]});
        // Set again at each fill, since a reused row moves to another index. The hunter is looked
        // up at tap time: a row filled as index 5 of 6 does nothing once the list has shrunk to 4.
        row->pressCallback = [this, i](const Model::Dto::HunterLiteDto&) {
            if (i < _hunters.size())
                _onPressItem(_hunters[i]);
        };
    });
}

void MessageLayerListView::updateView(const Param& param)
{
    lazyInit();
    // Replaced before the refresh below, because the rows are filled from _hunters.
    _hunters = param.hunters;
    if (_list)
        _list->updateView(true);
}

void MessageLayerListView::_onPressItem(const Model::Dto::HunterLiteDto& hunter)
{
    // A copy is passed on, because the callback may replace the screen or reload the list, which
    // would destroy the element of _hunters that the reference points to.
    Maybe::call(pressCallback, Model::Dto::HunterLiteDto(hunter));
}

void MessageLayer::bind()
{
    _listView = child<MessageLayerListView>("listView");
    if (_listView)
        _listView->pressCallback = weakly(this, &MessageLayer::_onPressItem);
}

void MessageLayer::updateView(const Param& param)
{
    lazyInit();
    if (_listView)
        _listView->updateView(param);
}

void MessageLayer::_onPressItem(const Model::Dto::HunterLiteDto& hunter)
{
    Maybe::call(pressCallback, Model::Dto::HunterLiteDto(hunter));
}

} // namespace QVN::View
