#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;

/// A GL texture of any size, clamped at its edges, with v = 0 at its first row.
class Texture : public Object {
public:
    /// Rgba8 is 32-bit RGBA; Rgb5A1 and Rgba4 are 16-bit RGBA with 5-5-5-1 and 4-4-4-4 bits.
    enum class Format : uint8_t { Rgba8, Rgb5A1, Rgba4, Intensity8, Last = Intensity8 };
    enum class Filter : uint8_t { Linear, Nearest, Last = Nearest };

    /// The format of the textures made from pictures from now on (Rgba8 at start). A picture that the format would
    /// spoil is kept at 8 bits, so that none looks worse for it: one whose alpha it cannot hold exactly (soft edges
    /// under a one-bit alpha) or whose gentle shading its colour steps would cut into bands.
    /// An intensity default would drop colours and is taken as Rgba8.
    static void setDefaultFormat(Format format);
    static Format getDefaultFormat();

    /// In the default format as far as the picture allows. Premultiplied, whatever the image has, unless
    /// `premultiply` is false, which keeps the image's alpha as it is. Null for an empty image.
    static Texture* create(const Image& image, bool premultiply = true);
    /// `pixels` are tightly packed rows of the format; null leaves the texture blank.
    static Texture* create(int width, int height, Format format, const void* pixels, bool premultiplied = true);
    static Texture* white();
    ~Texture() override;

    /// Replaces size and pixels in place, in the format that create would choose.
    void load(const Image& image, bool premultiply = true);

    /// What making a texture learns of a premultiplied 8-bit RGBA picture by reading every texel, which a worker that
    /// decodes the picture can learn too, so that the main thread only hands the texels to GL.
    struct Survey;
    /// In the default format of now, which the survey remembers.
    static Survey survey(const Image& rgba);
    /// Of an image that `survey` was given; the texture is as create(rgba) would make it.
    static Texture* create(const Image& rgba, const Survey& survey);

    /// Replaces a rectangle with pixels of the texture's format.
    void update(int x, int y, int width, int height, const void* pixels);
    void setFilter(Filter filter);
    /// Binds it to the unit, sampled with `filter` until the next call; `getFilter()` stays as setFilter left it. A
    /// draw that samples it otherwise asks for its own filter again when it is done, since other draws bind it by name.
    void bindSampledWith(Filter filter, int unit = 0);

    unsigned getName() const { return _name; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Size getSize() const { return Size(_width, _height); }
    /// What its texels take in memory.
    size_t getByteSize() const;
    Format getFormat() const { return _format; }
    Filter getFilter() const { return _filter; }
    bool isPremultiplied() const { return _premultiplied; }
    /// Known to have no transparent pixel, so that it can be drawn without blending.
    bool isOpaque() const { return _opaque; }
    /// Known to be opaque white in every texel, so that drawing it shows the vertex colour alone.
    bool isPlainWhite() const { return _plainWhite; }
    /// Known to have no colour above its alpha in any texel, as premultiplying leaves them: blended over anything in
    /// that way, it never goes beyond white.
    bool isWithinAlpha() const { return _withinAlpha; }
    /// The longest run of whole rows [first, end) known to have no transparent texel, as the ground under a sky has;
    /// empty when none is known.
    struct Rows {
        int first = 0, end = 0;
    };
    Rows opaqueRows() const { return _opaqueRows; }
    /// Moves on whenever its texels may have changed, so that a picture made from them can tell whether it still holds.
    unsigned getRevision() const { return _revision; }

    /// Which squares of texels hold one that is not all zero, row by row from the first: what the texture adds when
    /// it is drawn with premultiplied alpha. Known for a texture made from a picture that is not opaque; whoever makes
    /// a mostly empty texture from pixels may give it.
    struct Coverage {
        /// Small enough that the pieces of a character, drawn every frame, keep few empty texels around them.
        static constexpr int Side = 4;
        int columns = 0, rows = 0;
        std::vector<bool> filled;
        /// Of each row, the first and the last square that holds anything; -1 in an empty row.
        std::vector<int> firstFilled, lastFilled;
        /// What `trimmed` found, by a hash of the uvs asked for: the same pieces are drawn frame after frame.
        struct Trim {
            Rect uvs, kept;
        };
        mutable std::unordered_map<size_t, Trim> trims;

        void measureRows();
    };
    /// `texel(x, y)` tells whether that texel is not all zero.
    template <class IsFilled>
    void setCoverage(IsFilled&& texel);
    /// The part of `uvs`, in texture coordinates, outside which drawing would add nothing, with a texel to spare for
    /// filtering: empty when nothing inside adds anything, and `uvs` when the coverage is unknown.
    Rect trimmed(const Rect& uvs) const;

private:
    /// Zeros every texel.
    void clear();

    friend class RenderTarget;
    friend class TextureCache;

    void allocate(int width, int height, Format format, const void* pixels);
    void load(const Image& rgba, const Survey& survey);
    Rect trimmedAfresh(const Rect& uvs) const;

    unsigned _name = 0;
    int _width = 0, _height = 0;
    Format _format = Format::Rgba8;
    Filter _filter = Filter::Linear;
    /// What GL samples with, which differs from `_filter` only during a draw that asked for another.
    Filter _sampled = Filter::Linear;
    bool _premultiplied = true, _opaque = false, _plainWhite = false, _withinAlpha = false;
    Rows _opaqueRows;
    Coverage _coverage;
    unsigned _revision = 0;
};

struct Texture::Survey {
    Format preferred = Format::Rgba8; ///< The default format that `format` was chosen for.
    Format format = Format::Rgba8;
    bool opaque = false, plainWhite = false, withinAlpha = false;
    Rows opaqueRows;
    Coverage coverage;            ///< Of a picture that is not opaque.
    std::vector<uint16_t> packed; ///< The texels in a 16-bit format.
};

template <class IsFilled>
void Texture::setCoverage(IsFilled&& texel)
{
    _coverage.columns = (_width + Coverage::Side - 1) / Coverage::Side;
    _coverage.rows = (_height + Coverage::Side - 1) / Coverage::Side;
    _coverage.filled.assign(size_t(_coverage.columns) * _coverage.rows, false);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (texel(x, y))
                _coverage.filled[size_t(y / Coverage::Side) * _coverage.columns + x / Coverage::Side] = true;
    _coverage.measureRows();
}

} // namespace engine
