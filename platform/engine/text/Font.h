// Outline fonts: the advance and the picture of each character. Main thread only, but for renderApart.
//
// Text always shows. A font that is missing or damaged, and any character that it lacks, falls back to the system's
// Japanese fonts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class MappedFile;

struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0; ///< Of the upper-left pixel: right of the pen and above the baseline.
    std::vector<uint8_t> coverage;
};

class Font {
public:
    /// `name` is a font file. A name without an extension, such as "arial" or "", is the system font.
    static Font& named(const std::string& name);

    /// Line boxes follow the size alone, so a fallback never changes a layout.
    static float lineHeight(float size);
    /// From the top of a line of the given height.
    static float baseline(float size, float lineHeight);

    float advance(char32_t code, float size);
    /// `outline` widens the shape by that many pixels all round.
    GlyphImage render(char32_t code, float size, float outline);

    /// Where a character's outline is found, so that another thread can draw it.
    struct Shape {
        std::shared_ptr<const MappedFile> file; ///< Null for a character that has no picture.
        unsigned index = 0;
    };
    Shape shapeOf(char32_t code);
    /// The picture that render() gives, drawn with the calling thread's own faces: safe on any thread.
    static GlyphImage renderApart(const Shape& shape, float size, float outline);

private:
    struct Face;
    struct Glyph {
        Face* face = nullptr;
        unsigned index = 0;
        float advance = 0; ///< At size 1.
    };

    static const std::vector<std::shared_ptr<Face>>& systemFaces();
    const Glyph& glyph(char32_t code);

    std::vector<std::shared_ptr<Face>> _faces;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

} // namespace engine
