#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

/// A container with an optional background, anchored at its lower-left corner. Touch-enabled, it blocks what is behind.
class Panel : public Widget {
public:
    static Panel* create() { return make<Panel>(); }
    Panel();

    /// Clips drawing and touches to the content size.
    void setClippingEnabled(bool clips) { _clips = clips; }
    bool isClippingEnabled() const { return _clips; }

    /// A transparent colour, as at first, is no background.
    void setBackgroundColor(Rgba color) { setBackgroundGradient(color, color); }
    void setBackgroundGradient(Rgba top, Rgba bottom);
    Rgba getBackgroundColor() const { return _top; }
    void setBackgroundOpacity(uint8_t opacity) { _top.a = _bottom.a = opacity; }
    void setBackgroundImage(const std::string& name, PictureKind kind = PictureKind::File, const Insets& slices = {});

    /// Puts a child in the middle, now and after every change of this panel's size.
    void keepCentered(Node* child);

    void visit(Renderer& renderer, const Mat4& parentTransform) override;

protected:
    bool showsChildrenAt(Vec2 location) const override;
    void onSizeChanged() override;

private:
    void drawBackgroundColor(Renderer& renderer, const Mat4& transform) const;

    bool _clips = false;
    Rgba _top{0, 0, 0, 0}, _bottom{0, 0, 0, 0};
    Sprite* _image = nullptr;
    std::vector<const Node*> _centered; ///< Only compared with the children, never followed.
};

} // namespace engine
