#include "platform/engine/text/Font.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The first has the game's look; the second has the symbols and rare kanji that the first lacks.
constexpr const char* SystemFontFiles[] = {"/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf",
                                           "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"};

constexpr float LineHeightPerEm = 1.2f;
/// The middle of a kanji's square above the baseline, in ems.
constexpr float IdeographMiddle = 0.38f;
constexpr float FixedPointOne = 64;

FT_Library library()
{
    static const FT_Library instance = [] {
        FT_Library created = nullptr;
        FT_Init_FreeType(&created);
        return created;
    }();
    return instance;
}

void widen(FT_Library library, FT_Glyph& shape, float pixels)
{
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(library, &stroker) != 0)
        return;
    FT_Stroker_Set(stroker, FT_Fixed(pixels * FixedPointOne), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&shape, stroker, false, true);
    FT_Stroker_Done(stroker);
}

GlyphImage imageOf(const FT_BitmapGlyphRec& glyph)
{
    const FT_Bitmap& bitmap = glyph.bitmap;
    GlyphImage image{int(bitmap.width), int(bitmap.rows), glyph.left, glyph.top, {}};
    for (int row = 0; row < image.height; ++row) {
        const uint8_t* pixels = bitmap.buffer + row * bitmap.pitch;
        image.coverage.insert(image.coverage.end(), pixels, pixels + image.width);
    }
    return image;
}

/// The same picture from any thread, as long as the library and the face are that thread's own.
GlyphImage draw(FT_Library library, FT_Face face, unsigned index, float size, float outline)
{
    FT_Glyph shape = nullptr;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(size * FixedPointOne), 0, 0) != 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};

    if (outline > 0)
        widen(library, shape, outline);
    GlyphImage image;
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        image = imageOf(*reinterpret_cast<FT_BitmapGlyph>(shape));
    FT_Done_Glyph(shape);
    return image;
}

/// A worker's own library and faces, opened from the same mapped files as the main thread's, which FreeType only
/// reads; they last as long as the thread.
class ThreadFaces {
public:
    ~ThreadFaces()
    {
        for (const auto& [file, face] : _faces)
            FT_Done_Face(face.handle);
        if (_library)
            FT_Done_FreeType(_library);
    }

    FT_Library library() const { return _library; }

    /// Null if the file is no font.
    FT_Face face(const std::shared_ptr<const MappedFile>& file)
    {
        if (!_library)
            return nullptr;
        const auto [entry, isNew] = _faces.try_emplace(file.get(), Face{file, nullptr});
        if (isNew) {
            const std::string_view bytes = file->bytes();
            if (FT_New_Memory_Face(_library, reinterpret_cast<const FT_Byte*>(bytes.data()), FT_Long(bytes.size()), 0,
                                   &entry->second.handle) != 0)
                entry->second.handle = nullptr;
        }
        return entry->second.handle;
    }

private:
    struct Face {
        std::shared_ptr<const MappedFile> file; ///< Kept while its face reads it.
        FT_Face handle;
    };

    FT_Library _library = [] {
        FT_Library created = nullptr;
        return FT_Init_FreeType(&created) == 0 ? created : nullptr;
    }();
    std::unordered_map<const MappedFile*, Face> _faces;
};

} // namespace

struct Font::Face {
    /// Mapped, since a font is large and a label reads only the glyphs it shows.
    std::shared_ptr<const MappedFile> file;
    FT_Face handle = nullptr;

    ~Face() { FT_Done_Face(handle); }

    static std::shared_ptr<Face> open(const std::string& name)
    {
        auto face = std::make_shared<Face>();
        face->file = files().map(name);
        if (!face->file) {
            reportMiss("file", name);
            return nullptr;
        }
        const std::string_view bytes = face->file->bytes();
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes.data());
        if (FT_New_Memory_Face(library(), data, FT_Long(bytes.size()), 0, &face->handle) != 0 ||
            !FT_IS_SCALABLE(face->handle)) {
            logError(name + ": not an outline font");
            return nullptr;
        }
        return face;
    }
};

const std::vector<std::shared_ptr<Font::Face>>& Font::systemFaces()
{
    static const auto faces = [] {
        std::vector<std::shared_ptr<Face>> opened;
        for (const char* file : SystemFontFiles) {
            if (auto face = Face::open(file))
                opened.push_back(std::move(face));
        }
        return opened;
    }();
    return faces;
}

Font& Font::named(const std::string& name)
{
    // By full path, so that two names of one file share their glyphs. Labels point at these for good.
    static auto& fonts = *new std::unordered_map<std::string, Font>;

    const bool isFile = name.find('.') != std::string::npos;
    const std::string path = isFile ? files().resolve(name) : std::string();
    if (isFile && path.empty())
        reportMiss("file", name);

    const auto [entry, isNew] = fonts.try_emplace(path);
    Font& font = entry->second;
    if (isNew) {
        font._faces = systemFaces();
        if (auto face = path.empty() ? nullptr : Face::open(path))
            font._faces.insert(font._faces.begin(), std::move(face));
    }
    return font;
}

float Font::lineHeight(float size)
{
    return std::round(size * LineHeightPerEm);
}

float Font::baseline(float size, float lineHeight)
{
    return std::round(lineHeight / 2 + size * IdeographMiddle);
}

const Font::Glyph& Font::glyph(char32_t code)
{
    const auto [entry, isNew] = _glyphs.try_emplace(code);
    Glyph& glyph = entry->second;
    const bool isControl = code < U' ';
    if (!isNew || isControl || _faces.empty())
        return glyph;

    const auto owner =
        std::ranges::find_if(_faces, [&](const auto& face) { return FT_Get_Char_Index(face->handle, code) != 0; });
    glyph.face = (owner != _faces.end() ? *owner : _faces.front()).get();
    glyph.index = FT_Get_Char_Index(glyph.face->handle, code);
    FT_Fixed units = 0;
    FT_Get_Advance(glyph.face->handle, glyph.index, FT_LOAD_NO_SCALE, &units);
    glyph.advance = float(units) / glyph.face->handle->units_per_EM;
    return glyph;
}

float Font::advance(char32_t code, float size)
{
    // Whole pixels keep every glyph of an unscaled label sharp.
    return std::round(glyph(code).advance * size);
}

GlyphImage Font::render(char32_t code, float size, float outline)
{
    const Glyph& found = glyph(code);
    if (!found.face)
        return {};
    return draw(library(), found.face->handle, found.index, size, outline);
}

Font::Shape Font::shapeOf(char32_t code)
{
    const Glyph& found = glyph(code);
    return found.face ? Shape{found.face->file, found.index} : Shape{};
}

GlyphImage Font::renderApart(const Shape& shape, float size, float outline)
{
    thread_local ThreadFaces faces;
    const FT_Face face = shape.file ? faces.face(shape.file) : nullptr;
    return face ? draw(faces.library(), face, shape.index, size, outline) : GlyphImage{};
}

} // namespace engine
