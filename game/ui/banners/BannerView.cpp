/*
 * Shows banners as pages and turns them after more than four seconds without a touch. updateView
 * rebuilds the pages from the model, and update counts the time once onEnter has scheduled it. The
 * timer and the arrow buttons both end in _turn, which sets the count back to zero, so a manual
 * turn gives the new page its full time.
 */
#include "game/ui/banners/BannerView.h"

#include "game/model/assets/AssetHelper.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/engine/widgets/PageView.h"

namespace QVN::View {
namespace {

constexpr float SecondsPerBanner = 4;

} // namespace

void BannerView::bind()
{
    if (engine::Node* placeholder = optionalChild("dummy"))
        placeholder->removeFromParent();
    _pageView = child<engine::PageView>("page");
    _prevButton = onPress("prev", this, &BannerView::prev);
    _nextButton = onPress("next", this, &BannerView::next);
    if (_pageView)
        _pageView->setTouchListener([this](engine::Widget*, engine::TouchPhase) { _elapsed = 0; });
}

void BannerView::onEnter()
{
    LayoutView::onEnter();
    scheduleUpdate();
}

void BannerView::update(float seconds)
{
    _elapsed = _pageView && _pageView->isHighlighted() ? 0 : _elapsed + seconds;
    if (_elapsed > SecondsPerBanner)
        next();
}

void BannerView::updateView(const std::vector<Model::BannerData>& banners)
{
    lazyInit();
    if (!_pageView)
        return;
    _pageView->removeAllPages();
    Maybe::setVisible(_prevButton, banners.size() > 1);
    Maybe::setVisible(_nextButton, banners.size() > 1);
    for (const Model::BannerData& banner : banners)
        _pageView->addPage(_createPage(banner));
}

engine::Node* BannerView::_createPage(const Model::BannerData& banner)
{
    auto* picture = engine::Sprite::create();
    picture->setAnchorPoint({0, 0});
    Model::Assets::AssetHelper::loadTexture(
        "banners/b_" + std::to_string(banner.id) + ".png",
        weakly(picture, [picture](engine::Texture* texture) { picture->setImage(texture); }));

    auto* button = ButtonView::createFromWidgetReader();
    button->setNormalView(picture);
    button->cancelOnDrag = true;
    // The banner is captured by value, because the caller's list may be gone when the tap comes.
    button->pressAction = weakly(this, [this, banner] { Maybe::call(onTap, banner); });

    auto* page = engine::Panel::create();
    page->addChild(button);
    return page;
}

void BannerView::_turn(int step)
{
    lazyInit();
    _elapsed = 0;
    // Adding count keeps the sum from going negative: of three pages, prev on page 0 gives (0 - 1
    // + 3) % 3 = 2. A count of zero skips the modulo.
    if (const int count = _pageView ? _pageView->getPageCount() : 0)
        _pageView->scrollToPage((_pageView->getCurrentPageIndex() + step + count) % count);
}

} // namespace QVN::View
