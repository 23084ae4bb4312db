#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

/// A picture stretched over a widget.
class ImageView : public Widget {
public:
    static ImageView* create(const std::string& name = {}, PictureKind kind = PictureKind::File);
    ImageView();

    void loadTexture(const std::string& name, PictureKind kind = PictureKind::File);
    /// For slices, flips and blending.
    Sprite* getSprite() const { return _sprite; }

protected:
    std::optional<Size> contentExtent() const override;
    void onSizeChanged() override;

private:
    Sprite* _sprite;
};

} // namespace engine
