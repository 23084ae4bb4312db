#pragma once

#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Node.h"

namespace engine {

struct BitmapFontFile;

/// Text in a bitmap font (".fnt"), anchored at its centre and always as large as its string. Characters that the font
/// lacks are left out.
class BitmapText : public Node {
public:
    static BitmapText* create(const std::string& text = {}, const std::string& fontFile = {});
    BitmapText();

    void setFontFile(const std::string& file);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    std::string describeText() const override { return _text; }
    /// The box round the letters of each line that it draws, in its own space.
    std::vector<Rect> getInkLines() const;

    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    struct Letter {
        Rect area; ///< From the text's upper-left corner, so below y = 0.
        Rect uvs;
        int line = 0;
    };

    void layOut();

    std::string _text;
    std::shared_ptr<const BitmapFontFile> _font;
    Ref<Texture> _texture;
    std::vector<Letter> _letters;
};

} // namespace engine
