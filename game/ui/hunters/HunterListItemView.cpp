/*
 * Turns the container of a given layout into a list row. init lifts the container out, centres it
 * and connects two optional buttons to onSelect and onDetail; updateWithDto then writes a hunter
 * into it and can be called again for another.
 */
#include "game/ui/hunters/HunterListItemView.h"

#include "game/records/HunterLiteDto.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {
constexpr engine::Vec2 AvatarPosition(95, 70);
}

HunterListItemView* HunterListItemView::create(const std::string& layoutFile)
{
    return engine::makeWithInit<HunterListItemView>(layoutFile);
}

bool HunterListItemView::init(const std::string& layoutFile)
{
    const engine::Ref<Node> container = childOf(createLayout(layoutFile), "container");
    if (!container)
        return false;
    _root = container;
    // A node has one parent at a time, so the container must leave its layout before it joins the
    // row. The Ref holds it meanwhile.
    _root->removeFromParent(false);
    setContentSize(_root->getContentSize());
    setTouchEnabled(true);
    setAnchorPoint({0, 0});
    // On a screen 640 wide, a container 600 wide gets x = (640 - 600) / 2 = 20.
    _root->setPositionX((engine::director().getWinSize().width - _root->getContentSize().width) / 2);
    addChild(_root);
    _bindButton("Button_Select", onSelect);
    _bindButton("Button_Detail", onDetail);
    return true;
}

void HunterListItemView::_bindButton(const char* name, const std::function<void()>& callback)
{
    auto* button = _root->getChildByName<ButtonView>(name);
    if (!button)
        return;
    // The list below needs the touch for scrolling, so the button lets it through and drops a
    // press that becomes a drag.
    button->cancelOnDrag = true;
    button->setSwallowsTouch(false);
    // The reference leads to the member itself, so a callback assigned after init still works. A
    // temporary must not be passed here.
    button->pressAction = weakly(this, [&callback] { Maybe::call(callback); });
}

void HunterListItemView::updateWithDto(const Model::Dto::HunterLiteDto& hunter)
{
    if (Node* holder = _root->getChildByName("avatarContainer")) {
        holder->removeAllChildren();
        // Overwritten even with null, as the old figure has just been removed.
        _avatarThumbnail = AvatarThumbnailView::create(hunter);
        if (_avatarThumbnail) {
            _avatarThumbnail->setPosition(AvatarPosition);
            holder->addChild(_avatarThumbnail);
        }
    }
    const auto write = [this](const char* name, const std::string& text) {
        Maybe::setString(_root->getChildByName<engine::Text>(name), text);
    };
    write("levelText", std::to_string(hunter.level));
    write("weaponTypeText", std::to_string(unsigned(hunter.weapon_type)));
    write("nameText", hunter.name);
    write("commendText", "");
    write("lastLoginText", "00時間前");
}

void HunterListItemView::setColor(engine::Color color)
{
    Maybe::setColor(_root, color);
    Maybe::setColor(_avatarThumbnail, color);
}

} // namespace QVN::View
