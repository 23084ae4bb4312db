/*
 * Shows one picture in a sprite that supplies the widget's content extent and is stretched again
 * whenever the widget changes size.
 */
#include "platform/engine/widgets/ImageView.h"

#include "platform/engine/scene/Sprite.h"

namespace engine {

ImageView* ImageView::create(const std::string& name, PictureKind kind)
{
    ImageView* view = make<ImageView>();
    view->loadTexture(name, kind);
    return view;
}

ImageView::ImageView() : _sprite(addPicturePart(-1)) {}

void ImageView::loadTexture(const std::string& name, PictureKind kind)
{
    showPicture(_sprite, name, kind);
    // Must follow showPicture, because contentExtent reads its size from the sprite.
    adaptToContent();
}

std::optional<Size> ImageView::contentExtent() const
{
    return _sprite->getTextureRect().size;
}

void ImageView::onSizeChanged()
{
    stretchPicture(_sprite, getContentSize());
}

} // namespace engine
