/*
 * Puts an equipment thumbnail in place of a layout's placeholder, and joins a status panel's
 * selector to its pages. The thumbnail is made once in bind, and updateView only changes what it
 * shows.
 */
#include "game/ui/status/EquipStatusView.h"

#include "game/ui/status/HunterStatusPageView.h"
#include "game/ui/thumbnails/ThumbnailViews.h"

namespace QVN::View {

void EquipIconView::bind()
{
    engine::Node* placeholder = child("_dummy");
    engine::Vec2 place;
    if (placeholder) {
        _placeholderSize = placeholder->getContentSize();
        // Taking off the anchor's offset gives the lower left corner: a centred anchor at (60, 60)
        // in a box of 120 x 120 gives (0, 0).
        place = placeholder->getPosition() - placeholder->getAnchorPointInPoints();
        placeholder->removeFromParent();
    }
    _thumbnail = Common::EquipThumbnailView::create(1, 1u);
    if (!_thumbnail)
        return;
    const engine::Size own = _thumbnail->getContentSize();
    // The test avoids a division by zero. Each axis has its own scale: 120 wide into 60 gives 0.5,
    // whatever the height does.
    if (own.width > 0 && own.height > 0)
        _thumbnail->setScale(_placeholderSize.width / own.width, _placeholderSize.height / own.height);
    // Kept and never shown would leave the view empty: it goes where the placeholder was.
    _thumbnail->setPosition(place);
    addChild(_thumbnail);
}

void EquipIconView::updateView(const Param& param)
{
    lazyInit();
    if (_thumbnail)
        _thumbnail->setEquipThumbnail(param.equipId, param.gender);
}

engine::Size EquipIconView::getContentSize() const
{
    lazyInit();
    return _thumbnail ? _thumbnail->getContentSize() : LayoutView::getContentSize();
}

Common::EquipThumbnailView* EquipIconView::getThumbnail() const
{
    lazyInit();
    return _thumbnail;
}

void EquipStatusView::bind()
{
    setupSelector(child("selector"), child<HunterStatusPageView>("pages"));
}

} // namespace QVN::View
