/*
 * Declares a widget made of three state pictures and a title label, which overrides Widget's hooks
 * for its extent, size changes and look changes.
 */
#pragma once

#include "platform/engine/widgets/Widget.h"

namespace engine {

class Label;

/// A picture for each state under an optional title. A state without a picture shows the normal one, darkened.
class Button : public Widget {
public:
    // The names come in the order normal, pressed, disabled, and one kind applies to all three.
    // States that need different kinds go through the single loaders.
    static Button* create(const std::string& normal = {}, const std::string& pressed = {},
                          const std::string& disabled = {}, PictureKind kind = PictureKind::File);
    Button();

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      PictureKind kind = PictureKind::File);
    void loadTextureNormal(const std::string& name, PictureKind kind = PictureKind::File);
    void loadTexturePressed(const std::string& name, PictureKind kind = PictureKind::File);
    void loadTextureDisabled(const std::string& name, PictureKind kind = PictureKind::File);
    void setSliceInsets(const Insets& insets);
    void setFlipped(bool x, bool y);

    void setTitleText(const std::string& text);
    Label* getTitleLabel() const { return _title; }
    std::string describeText() const override;

protected:
    std::optional<Size> contentExtent() const override;
    void onSizeChanged() override;
    void onLookChanged() override;

private:
    void load(Sprite* state, const std::string& name, PictureKind kind);

    // These and the title are plain pointers, so destroying the button's own fields releases none
    // of the nodes.
    Sprite* _normal;
    Sprite* _pressed;
    Sprite* _disabled;
    Label* _title;
};

} // namespace engine
