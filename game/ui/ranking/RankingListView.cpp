/*
 * Builds ranking rows and feeds them to a list that reuses its cells. `updateView` stores the
 * rows, then the list asks `_createCell` for buttons and the binder from `bind` fills them by
 * index. The row inside a cell is made by `createRankingListItem`, which subclasses override, and
 * is found again by its tag. Presses leave through `onItemPressed`.
 */
#include "game/ui/ranking/RankingListView.h"

#include "game/model/GlobalContext.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/hunters/PvPBaseHunterView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

// Marks the row node inside its cell. `_createCell` sets it and the binder in `bind` looks for it,
// so the two must agree.
constexpr int RowTag = 3456;
// Places up to this one have their own medal image; later places share a plain icon with a number.
constexpr unsigned LastMedal = 3;

void replaceContent(engine::Node* holder, engine::Node* content)
{
    if (!holder)
        return;
    holder->removeAllChildren();
    holder->addChild(content);
}

} // namespace

// Fails on null content, so an item whose layout lacks its container is not created half-filled.
bool BaseRankingListItem::init(engine::Node* content)
{
    _content = content;
    return Node::init() && content;
}

void BaseRankingListItem::setAvatarInfo(unsigned place, const Model::Dto::HunterLiteDto& hunter)
{
    // Old content is replaced and not added to, because a reused row is filled again for another
    // hunter.
    replaceContent(childOf(_content, "NodeRank"), createRankIcon(place));
    if (auto* frame = childOf<engine::Sprite>(_content, "SpFrame"))
        frame->setImage(getBGFileName(place));
    auto* figure = AvatarThumbnailView::create(hunter);
    if (figure)
        figure->setPosition(145, 55);
    replaceContent(childOf(_content, "avatarContainer"), figure);

    Maybe::setString(childOf<engine::Text>(_content, "TxLevel"), std::to_string(hunter.level));
    Maybe::setString(childOf<engine::Text>(_content, "TxName"), hunter.name);
    Maybe::setString(childOf<engine::Text>(_content, "BmTotalPower"), std::to_string(hunter.total_power) + " ");
    Maybe::setVisible(childOf(_content, "youMark"), hunter.id == static_cast<uint32_t>(Model::context().hunterId));
}

std::string BaseRankingListItem::frameFile(const std::string& prefix, unsigned place)
{
    // Place 2 gives frame 2. Places from 4 on share frame 4: for place 17, min(17, 3 + 1) is 4.
    return place == 0 ? "" : prefix + std::to_string(std::min(place, LastMedal + 1)) + ".png";
}

std::string BaseRankingListItem::getBGFileName(unsigned place) const
{
    return frameFile("res/images/Friend/frame_ranking_", place);
}

engine::Node* BaseRankingListItem::createRankIcon(unsigned place) const
{
    // Place 3 still loads `icon_rank3.png`, while place 4 gets the plain icon with "4" drawn on
    // it.
    if (place > LastMedal)
        return createBasicRankIcon(place);
    return place == 0 ? nullptr
                      : engine::Sprite::create("res/images/Friend/icon_rank" + std::to_string(place) + ".png");
}

engine::Node* BaseRankingListItem::createBasicRankIcon(unsigned place) const
{
    auto* icon = engine::Sprite::create("res/images/Friend/icon_rank.png");
    auto* number = engine::Label::create(std::to_string(place), "res/font1.otf", 20);
    number->setOutline(engine::Color::Black, 1);
    number->setPosition(icon->getContentSize().center() - engine::Vec2(2, 0));
    // Lets a tint or fade applied to the icon reach the number as well.
    icon->setCascadeColorEnabled(true);
    icon->setCascadeOpacityEnabled(true);
    icon->addChild(number);
    return icon;
}

bool FriendRankingListItem::init()
{
    engine::Node* layout = createLayout();
    if (!init(childOf(layout, "container")))
        return false;
    addChild(layout);
    setContentSize(layout->getContentSize());
    return true;
}

bool BaseRankingListItem::init(unsigned place, const Model::Dto::HunterLiteDto& hunter)
{
    // A virtual call: the subclass loads its layout here, and `setAvatarInfo` needs the nodes that
    // this sets up.
    if (!init())
        return false;
    setAvatarInfo(place, hunter);
    return true;
}

bool PvPRankingListItem::init()
{
    engine::Node* layout = createLayout();
    // The counted reference keeps the content alive between leaving the layout and joining the
    // card.
    const engine::Ref<engine::Node> content = childOf(layout, "container");
    if (!init(content))
        return false;
    content->removeFromParent();
    _card = engine::make<PvPBaseHunterView>();
    _card->addChild(content);
    addChild(_card);
    // The layout itself is not added to the tree; it supplies the content and this size.
    setContentSize(layout->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void PvPRankingListItem::setAvatarInfo(unsigned place, const Model::Dto::HunterLiteDto& hunter)
{
    BaseRankingListItem::setAvatarInfo(place, hunter);
    // `_card` is set in `init`, so an item must be initialised before it is filled.
    _card->setHunter(&hunter);
}

std::string PvPRankingListItem::getBGFileName(unsigned place) const
{
    return frameFile("res/images/Common/Ranking/frame_pvp_ranking_", place);
}

void BaseRankingListView::bind()
{
    UIListView::bind();
    // Built just to measure a row, since the list needs the cell size up front. Without a row type
    // the size is empty.
    const IRankingListItem* sample = createRankingListItem();
    reuseItems<ButtonView>(sample ? sample->getContentSize() : engine::Size(), _rows,
                           [this](ButtonView* cell, unsigned index) {
                               const HunterRankingItemData& row = _rows[index];
                               // The row is captured by value, so a press reports the hunter the
                               // cell was filled with, even if `_rows` has been replaced since.
                               cell->pressAction = weakly(this, [this, row] { onItemPressed(row); });
                               if (auto* view = dynamic_cast<IRankingListItem*>(cell->getChildByTag(RowTag)))
                                   view->setAvatarInfo(row.rank, row.hunter);
                           });
    createReusableItem = [this](UIListView*) { return _createCell(); };
}

engine::Node* BaseRankingListView::_createCell()
{
    auto* cell = ButtonView::createFromWidgetReader();
    if (IRankingListItem* row = createRankingListItem()) {
        row->setTag(RowTag);
        cell->setNormalView(row);
    }
    // Together with not swallowing touches, this lets a drag that starts on a row scroll the list
    // without pressing the row.
    cell->cancelOnDrag = true;
    cell->setSwallowsTouch(false);
    return cell;
}

void BaseRankingListView::updateView(std::vector<HunterRankingItemData> rows)
{
    lazyInit();
    // Stored before the refresh, because the binder reads `_rows` by index.
    _rows = std::move(rows);
    UIListView::updateView(true);
    jumpToTop();
}

} // namespace QVN::View
