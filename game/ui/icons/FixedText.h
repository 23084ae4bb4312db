#pragma once

#include "game/ui/binding/LayoutView.h"

namespace engine {
class Text;
}

namespace QVN::View {

/// Shows `text` at its natural size, squeezed sideways when that is wider than `width`.
void setSqueezedText(engine::Text* widget, const std::string& text, float width);

/// A text that never grows wider than its layout made its child "_text".
class FixedText : public LayoutView<FixedText> {
public:
    void setString(const std::string& text);

private:
    BindTime bindTime() const override { return BindTime::OnlyWhenForced; }
    void bind() override;

    engine::Text* _text = nullptr;
    float _maxWidth = 0;
};

} // namespace QVN::View
