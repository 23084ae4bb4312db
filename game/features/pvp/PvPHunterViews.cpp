/*
 * Shows hunters and shop items as cards. The matching slot binds its icons from its layout, turns
 * the loading icon every frame and swaps clips as a hunter arrives. The two panels share
 * InfoLayout, which lifts one node out of a layout file, fills its named texts and swaps a view in
 * for a placeholder.
 */
#include "game/features/pvp/PvPHunterViews.h"

#include "game/features/pvp/PvPUtility.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/records/masters/ItemDto.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/layout/Timeline.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {

namespace {

constexpr int WaitingActionTag = 3594;

} // namespace

bool HunterMatchingSlotView::init()
{
    if (!LayoutView::init())
        return false;
    scheduleUpdate();
    return true;
}

void HunterMatchingSlotView::bind()
{
    LayoutView::bind();
    _loadingIcon = optionalChild("icon_loading");
    _readyIcon = Maybe::getChildByName<engine::Node>(getContainerNode(), "icon_ready");
    setReadyState(false);
    setWaiting(true);
}

void HunterMatchingSlotView::update(float)
{
    // Two degrees a frame: frame 45 gives 90, frame 179 gives 358 and frame 180 is back at 0, so a
    // full turn takes 180 frames without a jump.
    if (_loadingIcon)
        _loadingIcon->setRotation(float(engine::director().getTotalFrames() % 180 * 2));
}

void HunterMatchingSlotView::setWaiting(bool waiting)
{
    lazyInit();
    // Stops the clip tagged by the previous call; otherwise "wait" could run on beside "entry".
    stopActionsByTag(WaitingActionTag);
    if (engine::Timeline* timeline = playClip(this, CsbFileName, waiting ? "wait" : "entry"))
        timeline->setTag(WaitingActionTag);
}

void HunterMatchingSlotView::setReadyState(bool ready)
{
    lazyInit();
    Maybe::setVisible(_readyIcon, ready);
}

void HunterMatchingSlotView::updateViewWithHunter(const Model::Dto::HunterLiteDto* hunter)
{
    PvPBaseHunterView::updateViewWithHunter(hunter);
    bool isNewest = false;
    if (hunter && hunter->id != Model::HunterModel::getInstance()->GetHunterId(isNewest))
        setEnabledHideHunterInfomation(true);
}

} // namespace QVN::View

namespace QVN::PvP {

bool InfoLayout::init(const std::string& layoutFile, const std::string& placeholder)
{
    engine::Node* root = Widget::init() ? createLayout(layoutFile) : nullptr;
    _layout = childOf(root, "LayoutForGet");
    if (!_layout)
        return false;
    // Removing the node from its parent gives up the parent's hold on it, so this reference keeps
    // it alive until addChild() below.
    const engine::Ref<engine::Node> keep = _layout;
    _layout->removeFromParent();
    const engine::Size size = _layout->getContentSize();
    _layout->setPosition(size.width / 2, size.height / 2);
    setContentSize(size);
    addChild(_layout);
    _placeholder = childOf(_layout, placeholder);
    return true;
}

// The new node takes the old one's position and becomes the placeholder itself, so a second call
// replaces the first view. Without a node or a placeholder, everything stays as it is.
void InfoLayout::setView(engine::Node* node)
{
    if (!node || !_placeholder)
        return;
    node->setPosition(_placeholder->getPosition());
    _layout->addChild(node);
    _placeholder->removeFromParent();
    _placeholder = node;
}

void InfoLayout::setText(const std::string& path, const std::string& text)
{
    Maybe::setString(dynamic_cast<engine::Text*>(Utility::searchNode(_layout, path)), text);
}

void InfoLayout::setNumber(const std::string& path, int number)
{
    Maybe::setString(dynamic_cast<engine::BitmapText*>(Utility::searchNode(_layout, path)), std::to_string(number));
}

bool HunterInfoLayout::init()
{
    if (!InfoLayout::init(Layout, "AvatarView"))
        return false;
    Maybe::setVisible(_placeholder, false);
    setText("Name", "");
    // setNumber() can only write a number, so the empty start value is set on the bitmap texts
    // directly.
    Maybe::setString(dynamic_cast<engine::BitmapText*>(Utility::searchNode(_layout, "LevelLayout.Level")), "");
    Maybe::setString(dynamic_cast<engine::BitmapText*>(Utility::searchNode(_layout, "PowerLayout.Power")), "");
    return true;
}

void HunterInfoLayout::setDto(const Model::Dto::HunterLiteDto& hunter)
{
    setView(View::AvatarThumbnailView::create(hunter));
    setName(hunter.name);
    setLevel(int(hunter.level));
    setPower(int(hunter.total_power));
}

bool ItemInfoLayout::init()
{
    return InfoLayout::init(Layout, "ItemView");
}

// Fills in the two texts alone. Picture, price and remaining purchases are the caller's to set
// through setView(), setMedal() and setRemainTimes().
void ItemInfoLayout::setDto(const Model::Dto::ItemDto& item)
{
    setDiscription(item.story);
    setName(item.name);
}

} // namespace QVN::PvP
