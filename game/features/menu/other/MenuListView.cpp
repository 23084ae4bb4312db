/*
 * Builds menu rows from a title, an icon and a badge count, and shows them in a list. Unlike lists
 * that reuse a few row nodes, this one makes a row for each entry up front and keeps it in _rows,
 * from which the list's callbacks take size and node by index. Rows can also be made and animated
 * on their own through MenuListRow.
 */
#include "game/features/menu/other/MenuListView.h"

#include "game/ui/icons/BadgeView.h"
#include "game/ui/lists/UIListView.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN {

namespace {

constexpr int SlideInFrame = 5;
constexpr float BadgeInset = 50;
constexpr float ScrollSeconds = 1.0f;

} // namespace

MenuListRow* MenuListRow::createLayer(int badgeCount)
{
    return engine::makeWithInit<MenuListRow>(badgeCount);
}

MenuListRow::~MenuListRow() = default;

bool MenuListRow::init(int badgeCount)
{
    engine::Node* layout = createLayout();
    if (!Widget::init() || !layout)
        return false;
    engine::Node* frame = childOf(layout, "Sp_Frame");
    _title = childOf<engine::Text>(frame, "Tx_MenuTitle");
    _icon = childOf<engine::Sprite>(frame, "IconSprite");
    // The row takes over the layout's size, which MenuListView later reports to the list as the
    // item size.
    setContentSize(layout->getContentSize());
    _timeline = engine::Timeline::create(Layout);
    if (badgeCount > 0 && frame) {
        if (auto* badge = View::BadgeView::create(badgeCount)) {
            const engine::Size size = frame->getContentSize();
            // Measured from the frame's right edge and centred in height: a frame of 600 by 120
            // puts the badge at 550, 60.
            badge->setPosition(size.width - BadgeInset, size.height * 0.5f);
            frame->addChild(badge);
            // The badge takes the arrow's place.
            Maybe::setVisible(childOf(frame, "Arrow"), false);
        }
    }
    addChild(layout);
    return true;
}

void MenuListRow::playSlideinAnimation(float delay)
{
    // Without a timeline the row simply stays visible, since it is hidden only further down.
    if (!_timeline)
        return;
    // The timeline has to be running on this row before gotoFrameAndPlay can move it.
    runAction(_timeline.get());
    // Hidden at once so that the row does not stand still in its place during the delay. With a
    // delay of 0.2 it appears after 0.2 seconds and plays from frame 5, once.
    setVisible(false);
    runAction(engine::act::sequence({engine::act::delay(delay), engine::act::call([this] {
                                         setVisible(true);
                                         _timeline->gotoFrameAndPlay(SlideInFrame, false);
                                     })}));
}

void MenuListRow::setText(const std::string& title)
{
    Maybe::setString(_title, title);
}

void MenuListRow::changeSpriteFile(const std::string& image)
{
    if (!_icon)
        return;
    engine::Texture* texture = image.empty() ? nullptr : engine::textures().load(image);
    _icon->setVisible(texture != nullptr);
    if (!texture)
        return;
    _icon->setTexture(texture);
    // The sprite would otherwise keep the old image's region. After a 48 by 48 icon, a 64 by 64
    // one gets the full 64 by 64 rect.
    _icon->setTextureRect({{0, 0}, texture->getSize()});
}

void MenuListRow::loadSpriteFrame(const std::string& frame)
{
    if (_icon)
        _icon->setFrame(frame);
}

void MenuListRow::setIconVisible(bool visible)
{
    Maybe::setVisible(_icon, visible);
}

namespace View {

void MenuListView::bind()
{
    _list = child<UIListView>("list");
    if (!_list)
        return;
    _list->getItemNum = [this](UIListView*) { return unsigned(_rows.size()); };
    _list->getItemSize = [this](UIListView*, unsigned i) { return _rows[i]->getContentSize(); };
    // Hands out the row that _rows already owns, so a row scrolled out of view is kept, not built
    // again.
    _list->createItem = [this](UIListView*, unsigned i) -> engine::Node* { return _rows[i].get(); };
    _list->setOnTap([this](unsigned i) { Maybe::call(_onSelect, int(i)); });
}

void MenuListView::setViewData(const std::vector<ViewData>& rows)
{
    lazyInit();
    // The list lets go of its items before the rows are cleared, because its callbacks index
    // _rows.
    if (_list)
        _list->resetAllItem();
    _rows.clear();
    for (const auto& [title, icon, badge] : rows) {
        MenuListRow* row = MenuListRow::createLayer(int(badge));
        if (!row)
            continue;
        row->setAnchorPoint({0, 0});
        row->setText(title);
        row->changeSpriteFile(icon);
        _rows.emplace_back(row);
    }
    if (!_list)
        return;
    _list->updateView(true);
    _list->jumpToTop();
}

void MenuListView::scrollToTop()
{
    if (_list)
        _list->scrollToTop(ScrollSeconds, true);
}

} // namespace View
} // namespace QVN
