/*
 * Shows reward tiers, each a title above a column of rewards, in a list whose items differ in
 * height. `setData` stores the tiers; the list then asks for the size of each and fills reused
 * views through `setRewardsData`. Heights are computed from the number of rewards without building
 * the view, so `calcContentSize` and the stacking in `setRewards` must use the same step.
 */
#include "game/ui/ranking/RankingRewardListView.h"

#include "game/model/tables/user/HunterModel.h"
#include "game/ui/thumbnails/ThumbnailViews.h"
#include "platform/engine/widgets/Text.h"

namespace QVN::View {
namespace {

constexpr float RewardGap = 20;

// Gives a zero size for a missing node.
engine::Size sizeOf(const engine::Node* node)
{
    return node ? node->getContentSize() : engine::Size();
}

} // namespace

engine::Size RankingRewardItem::calcContentSize()
{
    // Measured from a layout on the first call and kept, so later size queries load nothing.
    static const engine::Size size = sizeOf(createLayout());
    return size;
}

bool RankingRewardItem::init()
{
    engine::Node* layout = createLayout();
    if (!layout || !initView(childOf(layout, "container")))
        return false;
    addChild(layout);
    return true;
}

bool RankingRewardItem::initView(engine::Node* container)
{
    _container = container;
    _thumbnailContainer = childOf(_container, "thumbnail_container");
    // The one required child: `setRewardData` uses it without a check. The texts may be missing.
    if (!_thumbnailContainer)
        return false;
    _setTexts("", "");
    // This child marks the size for thumbnails. It is read and removed here, before
    // `setRewardData` sizes a thumbnail by the container.
    if (engine::Node* area = _thumbnailContainer->getChildByName("_viewsize")) {
        _thumbnailContainer->setContentSize(area->getContentSize());
        area->removeFromParent();
    }
    return true;
}

void RankingRewardItem::setRewardData(const Model::Dto::RankingRewardItemDto& reward)
{
    _setTexts(reward.title, reward.detail);
    _thumbnailContainer->removeAllChildren();
    // The gender is that of the player's own hunter, passed along to choose the thumbnail.
    const auto gender = static_cast<unsigned>(Model::HunterModel::getInstance()->GetHunter().gender);
    if (engine::Node* thumbnail =
            Helper::InventoryItemHelper::createThumbnail(reward.inventory.type, reward.inventory.id, gender)) {
        thumbnail->setContentSize(_thumbnailContainer->getContentSize());
        _thumbnailContainer->addChild(thumbnail);
    }
    // `setRewards` moves down by this height, so it must be set before the next item is placed.
    setContentSize(calcContentSize());
}

void RankingRewardItem::_setTexts(const std::string& type, const std::string& detail)
{
    Maybe::setString(childOf<engine::Text>(_container, "type"), type);
    Maybe::setString(childOf<engine::Text>(_container, "detail"), detail);
}

engine::Size RankingRewardListItemView::calcContentSizeWithoutRewardItems()
{
    static const engine::Size size = sizeOf(childOf(createLayout(), "container/_size"));
    return size;
}

engine::Size RankingRewardListItemView::calcContentSize(const Rewards& rewards)
{
    const engine::Size frame = calcContentSizeWithoutRewardItems();
    // The gap is counted once per reward, the last included. With a frame 100 high and items 80
    // high, three rewards give 100 + 3 * (80 + 20) = 400.
    return {frame.width, frame.height + rewards.size() * (RankingRewardItem::calcContentSize().height + RewardGap)};
}

bool RankingRewardListItemView::init()
{
    engine::Node* layout = createLayout();
    if (!layout || !initView(childOf(layout, "container")))
        return false;
    addChild(layout);
    return true;
}

bool RankingRewardListItemView::initView(engine::Node* container)
{
    _innerContainer = childOf(container, "inner_container");
    _rewardContainer = childOf(_innerContainer, "reward_container");
    _background = childOf(container, "bg");
    if (!_rewardContainer || !_background)
        return false;
    setTitleText("");
    // How much larger the background is than the nominal frame. `updateBgSize` adds it back, so
    // the overhang stays the same at any height.
    _backgroundMargin = _background->getContentSize().vec() - calcContentSizeWithoutRewardItems().vec();
    return true;
}

void RankingRewardListItemView::setRewardsData(const Model::Dto::RankingRewardDto& tier)
{
    setTitleText(tier.title);
    setRewards(tier.rewards);
}

void RankingRewardListItemView::setTitleText(const std::string& title)
{
    Maybe::setString(childOf<engine::Text>(_innerContainer, "rank"), title);
}

void RankingRewardListItemView::setRewards(const Rewards& rewards)
{
    // The view is reused for other tiers, so the previous tier's rewards have to go first.
    _rewardContainer->removeAllChildren();
    float y = 0;
    for (const auto& reward : rewards) {
        RankingRewardItem* item = RankingRewardItem::create();
        if (!item)
            break;
        item->setPosition(0, y);
        // Anchored at the top centre, items hang down from `y`. With items 80 high they sit at 0,
        // -100 and -200.
        item->setAnchorPoint({0.5f, 1});
        item->setRewardData(reward);
        _rewardContainer->addChild(item);
        y -= item->getContentSize().height + RewardGap;
    }
    // Must precede `updateBgSize`, which reads the content size.
    setContentSize(calcContentSize(rewards));
    updateBgSize();
}

void RankingRewardListItemView::updateBgSize()
{
    _background->setContentSize(engine::Size(getContentSize().vec() + _backgroundMargin));
    // Rewards grow downwards, so the inner container is moved to the top edge of the resized
    // background.
    _innerContainer->setPositionY(_background->getBoundingBox().maxY());
}

void RankingRewardListView::bind()
{
    UIListView::bind();
    reuseItems<RankingRewardListItemView>({}, _tiers,
                                          [this](auto* view, unsigned index) { view->setRewardsData(_tiers[index]); });
    // Tiers have different numbers of rewards, so the size is worked out per index and no fixed
    // one is given above.
    getItemSize = [this](UIListView*, unsigned index) {
        return RankingRewardListItemView::calcContentSize(_tiers[index].rewards);
    };
}

void RankingRewardListView::setData(const std::vector<Model::Dto::RankingRewardDto>& tiers)
{
    lazyInit();
    // Copied before the refresh, as both callbacks from `bind` index into `_tiers`.
    _tiers = tiers;
    updateView(true);
    jumpToTop();
}

} // namespace QVN::View
