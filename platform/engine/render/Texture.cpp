/*
 * Uploads pictures to OpenGL ES and keeps facts about their texels that let drawing skip work. A
 * picture is first surveyed on the CPU, which picks a 16-bit format if that costs no visible
 * quality and notes opacity, whiteness and filled squares; `load` then uploads it and copies those
 * facts. Every upload raises `_revision`, and a later `update` drops the facts, since they
 * describe texels that may be gone. `trimmed` uses the filled squares to shrink a drawn rectangle
 * to the part that shows something.
 */
#include "platform/engine/render/Texture.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <utility>

namespace engine {
namespace {

// OpenGL ES 2 requires the internal format and the pixel format of an upload to be the same, so
// this one answer serves for both.
GLenum layoutOf(Texture::Format format)
{
    return format == Texture::Format::Intensity8 ? GL_LUMINANCE : GL_RGBA;
}

GLenum typeOf(Texture::Format format)
{
    switch (format) {
    case Texture::Format::Rgb5A1: return GL_UNSIGNED_SHORT_5_5_5_1;
    case Texture::Format::Rgba4: return GL_UNSIGNED_SHORT_4_4_4_4;
    default: return GL_UNSIGNED_BYTE;
    }
}

// Atomic because a survey may read it on a worker while another thread sets it.
std::atomic<Texture::Format> defaultFormat{Texture::Format::Rgba8};

bool isSixteenBit(Texture::Format format)
{
    return format == Texture::Format::Rgb5A1 || format == Texture::Format::Rgba4;
}

size_t bytesPerTexel(Texture::Format format)
{
    return format == Texture::Format::Rgba8 ? 4 : format == Texture::Format::Intensity8 ? 1 : 2;
}

/// Whether a picture has no transparent texel, and whether a 16-bit format holds each of its alphas exactly.
struct AlphaFit {
    bool opaque = true, held = true;
};

/// Stops once neither can be true.
AlphaFit alphaFitOf(const Image& image, Texture::Format format)
{
    // `held` starts false for a format that is not 16-bit, which makes `chosen` settle on Rgba8.
    // One or three channels carry no alpha, so such a picture counts as opaque and its alpha fits.
    AlphaFit fit{true, isSixteenBit(format)};
    const int channels = image.getChannels();
    if (channels % 2)
        return fit;
    // Four bits hold the multiples of 17: an alpha of 34 comes back exactly, whereas 128 lies
    // between 119 and 136 and rules Rgba4 out.
    constexpr int FourBitStep = 255 / 15;
    const auto holds = [format](uint8_t alpha) {
        return format == Texture::Format::Rgb5A1 ? alpha == 0 || alpha == 255 : alpha % FourBitStep == 0;
    };
    const uint8_t* const end = image.getData() + size_t(image.getWidth()) * image.getHeight() * channels;
    for (const uint8_t* alpha = image.getData() + channels - 1; alpha < end && (fit.opaque || fit.held);
         alpha += channels) {
        fit.opaque = fit.opaque && *alpha == 255;
        fit.held = fit.held && holds(*alpha);
    }
    return fit;
}

/// Whether the colour steps of a 16-bit format would cut a picture's gentle shading into bands that show: more than
/// one pair of neighbouring texels in a thousand that differ by less than a step would come out a step apart.
bool wouldBand(const Image& rgba, Texture::Format format)
{
    const int top = format == Texture::Format::Rgba4 ? 15 : 31;
    const int step = 255 / top;
    // Rounds to the nearest level. With Rgba4, 8 gives 247 / 255 = 0 and 9 gives 262 / 255 = 1, so
    // two neighbours that differ by 1 would come out 17 apart.
    const auto level = [top](int value) { return (value * top + 127) / 255; };
    const auto bands = [&](const uint8_t* one, const uint8_t* other) {
        bool gentle = false, apart = false;
        for (int channel = 0; channel < 3; ++channel) {
            const int difference = std::abs(one[channel] - other[channel]);
            // A full step in any one channel is an edge that was visible before, so the pair is no
            // gentle shading, whatever the other channels do.
            if (difference >= step)
                return false;
            gentle = gentle || difference > 0;
            apart = apart || level(one[channel]) != level(other[channel]);
        }
        return gentle && apart;
    };
    const int width = rgba.getWidth(), height = rgba.getHeight();
    // A picture of 100 by 100 may have 20 such places, and the 21st returns true. Under 500 texels
    // the allowance is 0, so the first one decides. A texel counts once even if it bands both to
    // the right and below.
    size_t allowed = size_t(width) * height * 2 / 1000;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* texel = rgba.getData() + (size_t(y) * width + x) * 4;
            const bool right = x + 1 < width && bands(texel, texel + 4);
            if ((right || (y + 1 < height && bands(texel, texel + size_t(width) * 4))) && allowed-- == 0)
                return true;
        }
    return false;
}

/// The preferred format where it keeps the picture's looks: every alpha exactly, and shading without new bands.
Texture::Format chosen(const Image& rgba, const AlphaFit& fit, Texture::Format preferred)
{
    // The alpha test comes first, as it is already known and spares the scan of the whole picture.
    return fit.held && !wouldBand(rgba, preferred) ? preferred : Texture::Format::Rgba8;
}

/// One RGBA8 texel in the bits of a 16-bit format, rounded to the nearest step.
uint16_t packed(const uint8_t* rgba, Texture::Format format)
{
    const auto to = [](uint8_t value, int top) { return uint16_t((value * top + 127) / 255); };
    // One bit of alpha is enough here: `chosen` lets this format through only when each alpha is 0
    // or 255.
    if (format == Texture::Format::Rgb5A1)
        return uint16_t(to(rgba[0], 31) << 11 | to(rgba[1], 31) << 6 | to(rgba[2], 31) << 1 | (rgba[3] >> 7));
    return uint16_t(to(rgba[0], 15) << 12 | to(rgba[1], 15) << 8 | to(rgba[2], 15) << 4 | to(rgba[3], 15));
}

std::vector<uint16_t> packedTexels(const Image& rgba, Texture::Format format)
{
    std::vector<uint16_t> texels(size_t(rgba.getWidth()) * rgba.getHeight());
    for (size_t index = 0; index < texels.size(); ++index)
        texels[index] = packed(rgba.getData() + index * 4, format);
    return texels;
}

// Acts on whichever texture is bound, so callers bind theirs first.
void sampleBoundWith(Texture::Filter filter)
{
    for (const GLenum direction : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, direction, filter == Texture::Filter::Linear ? GL_LINEAR : GL_NEAREST);
}

} // namespace

void Texture::setDefaultFormat(Format format)
{
    // Intensity8 has no colour or alpha to hold a general picture, so it never becomes the
    // default.
    defaultFormat = format == Format::Intensity8 ? Format::Rgba8 : format;
}

Texture::Format Texture::getDefaultFormat()
{
    return defaultFormat;
}

Texture* Texture::create(const Image& image, bool premultiply)
{
    if (image.isEmpty())
        return nullptr;
    auto* texture = make<Texture>();
    texture->load(image, premultiply);
    return texture;
}

// `pixels` must already be laid out in `format`, as nothing is converted or surveyed here. Without
// pixels the storage GL hands out has undefined contents, hence the clearing.
Texture* Texture::create(int width, int height, Format format, const void* pixels, bool premultiplied)
{
    auto* texture = make<Texture>();
    texture->_premultiplied = premultiplied;
    texture->allocate(width, height, format, pixels);
    if (!pixels)
        texture->clear();
    return texture;
}

Texture* Texture::white()
{
    static constexpr Rgba pixels[4];
    // The reference lives on the heap and is never destroyed, so no GL call is made for it at
    // exit. The flags are set by hand because this `create` does no survey.
    static const auto& texture = *new Ref<Texture>([] {
        Texture* white = create(2, 2, Format::Rgba8, pixels);
        white->_opaque = white->_plainWhite = white->_withinAlpha = true;
        return white;
    }());
    return texture;
}

Texture::~Texture()
{
    gl::deleteTexture(_name);
}

void Texture::load(const Image& image, bool premultiply)
{
    // Works on a copy, as the caller's image is const. The copy must then report four channels
    // and, if asked for, premultiplied colour, which ends the recursion at the second call.
    if (image.getChannels() != 4 || (premultiply && !image.isPremultiplied())) {
        Image ready = image;
        if (premultiply)
            ready.premultiply();
        ready.convertToRgba();
        return load(ready, premultiply);
    }
    load(image, survey(image));
}

// The survey must have been made from this same image, since its packed texels are uploaded at the
// image's size.
Texture* Texture::create(const Image& rgba, const Survey& survey)
{
    if (rgba.isEmpty())
        return nullptr;
    auto* texture = make<Texture>();
    texture->load(rgba, survey);
    return texture;
}

void Texture::load(const Image& rgba, const Survey& survey)
{
    // A worker may have surveyed the picture before a screen changed the default format.
    if (survey.preferred != defaultFormat)
        return load(rgba, Texture::survey(rgba));
    if (survey.format == Format::Rgba8)
        allocate(rgba.getWidth(), rgba.getHeight(), survey.format, rgba.getData());
    else
        allocate(rgba.getWidth(), rgba.getHeight(), survey.format, survey.packed.data());
    // These follow `allocate`, which empties `_coverage` and would wipe it if it ran later.
    _premultiplied = rgba.isPremultiplied();
    _opaque = survey.opaque;
    _plainWhite = survey.plainWhite;
    _withinAlpha = survey.withinAlpha;
    _opaqueRows = survey.opaqueRows;
    _coverage = survey.coverage;
}

namespace {

// Finds the longest run of fully opaque rows, as a half-open range; the upper one wins a tie. The
// loop goes one past the last row to close a run that reaches the bottom. If rows 1 to 3 are
// opaque, row 4 ends the run and gives {1, 4}.
Texture::Rows opaqueRowsOf(const Image& rgba)
{
    Texture::Rows rows;
    const int width = rgba.getWidth(), height = rgba.getHeight();
    for (int y = 0, first = 0; y <= height; ++y) {
        const uint8_t* row = rgba.getData() + size_t(y) * width * 4;
        const bool opaque = y < height && [&] {
            for (int x = 0; x < width; ++x)
                if (row[x * 4 + 3] != 255)
                    return false;
            return true;
        }();
        if (!opaque) {
            if (y - first > rows.end - rows.first)
                rows = {first, y};
            first = y + 1;
        }
    }
    return rows;
}

Texture::Coverage coverageOf(const Image& rgba)
{
    using Coverage = Texture::Coverage;
    const int width = rgba.getWidth(), height = rgba.getHeight();
    Coverage coverage;
    // Rounds up, so that a narrower last square covers the remainder: with a side of 16, a width
    // of 100 would give 7 columns.
    coverage.columns = (width + Coverage::Side - 1) / Coverage::Side;
    coverage.rows = (height + Coverage::Side - 1) / Coverage::Side;
    coverage.filled.assign(size_t(coverage.columns) * coverage.rows, false);
    const auto* texel = reinterpret_cast<const uint32_t*>(rgba.getData());
    for (int y = 0; y < height; ++y) {
        const auto row = coverage.filled.begin() + ptrdiff_t(y / Coverage::Side * coverage.columns);
        for (int x = 0; x < width; x += Coverage::Side) {
            const int end = std::min(x + Coverage::Side, width);
            // Tests all four bytes, not alpha alone, since a texel with colour and zero alpha
            // still shows when light is added.
            if (!row[x / Coverage::Side] && std::any_of(texel + x, texel + end, [](uint32_t value) { return value; }))
                row[x / Coverage::Side] = true;
        }
        texel += width;
    }
    coverage.measureRows();
    return coverage;
}

} // namespace

// Needs four channels, as texels are read as whole 32-bit values. It makes no GL calls, so it can
// run away from the GL thread.
Texture::Survey Texture::survey(const Image& rgba)
{
    Survey survey;
    // Read once, so that the entire survey rests on one format even if the default changes
    // meanwhile; `load` compares this value to notice such a change.
    survey.preferred = defaultFormat;
    const AlphaFit fit = alphaFitOf(rgba, survey.preferred);
    survey.format = chosen(rgba, fit, survey.preferred);
    if (survey.format != Format::Rgba8)
        survey.packed = packedTexels(rgba, survey.format);
    survey.opaque = fit.opaque;
    const size_t count = size_t(rgba.getWidth()) * rgba.getHeight();
    // Stops at the first texel of any other colour, which comes soon in a picture.
    const auto* texel = reinterpret_cast<const uint32_t*>(rgba.getData());
    survey.plainWhite =
        survey.opaque && std::all_of(texel, texel + count, [](uint32_t value) { return value == 0xffffffff; });
    // The 16-bit formats round each channel alike, which keeps each colour at or under its alpha.
    survey.withinAlpha = survey.opaque || [&] {
        const uint8_t* texels = rgba.getData();
        // A texel of (200, 0, 0, 128) fails, because its red exceeds its alpha.
        for (const uint8_t* const end = texels + count * 4; texels < end; texels += 4)
            if (std::max({texels[0], texels[1], texels[2]}) > texels[3])
                return false;
        return true;
    }();
    // An opaque picture has nothing to trim, and its empty coverage makes `trimmed` return at
    // once.
    if (!survey.opaque) {
        survey.coverage = coverageOf(rgba);
        survey.opaqueRows = opaqueRowsOf(rgba);
    }
    return survey;
}

// Must run again whenever `filled` changes: the remembered trims and the row ends are both derived
// from it. A row with no filled square keeps -1 at both ends.
void Texture::Coverage::measureRows()
{
    trims.clear();
    firstFilled.assign(size_t(rows), -1);
    lastFilled.assign(size_t(rows), -1);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (filled[size_t(row) * columns + column]) {
                if (firstFilled[size_t(row)] < 0)
                    firstFilled[size_t(row)] = column;
                lastFilled[size_t(row)] = column;
            }
}

size_t Texture::getByteSize() const
{
    return size_t(_width) * _height * bytesPerTexel(_format);
}

void Texture::allocate(int width, int height, Format format, const void* pixels)
{
    ++_revision;
    _coverage = {};
    if (!_name)
        glGenTextures(1, &_name);
    _width = width;
    _height = height;
    _format = format;
    // Also binds the texture, which the GL calls below depend on.
    setFilter(_filter);
    // OpenGL ES 2 samples a texture whose sides are not powers of two only with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows come without padding. At the default alignment of 4, an Intensity8 picture 5 texels
    // wide would be read as if each row took 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layoutOf(format), width, height, 0, layoutOf(format), typeOf(format), pixels);
}

void Texture::clear()
{
    // A band at a time from a few zeros that stay in the cache: a whole picture of zeros was written or faulted in
    // first and then read, which cost a large texture twice the page faults of its own storage.
    constexpr size_t Band = 64 << 10;
    static std::vector<uint8_t> zeros;
    const size_t row = size_t(_width) * bytesPerTexel(_format);
    if (row == 0)
        return;
    // A row of 4000 bytes gives bands of 16 rows; a row longer than the band still goes up one at
    // a time.
    const int rows = int(std::max<size_t>(1, Band / row));
    // Shared by all textures and only ever grown, so a smaller texture reuses what is there.
    zeros.resize(std::max(zeros.size(), row * size_t(rows)));
    for (int y = 0; y < _height; y += rows)
        update(0, y, _width, std::min(rows, _height - y), zeros.data());
}

void Texture::update(int x, int y, int width, int height, const void* pixels)
{
    ++_revision;
    // The new texels are not examined, so nothing can be claimed of the picture any more. Code
    // that knows better sets the flags afterwards, as `white` does.
    _opaque = _plainWhite = _withinAlpha = false;
    _opaqueRows = {};
    _coverage = {};
    gl::bindTexture(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layoutOf(_format), typeOf(_format), pixels);
}

Rect Texture::trimmed(const Rect& uvs) const
{
    if (_coverage.filled.empty() || uvs.size.width <= 0 || uvs.size.height <= 0)
        return uvs;
    size_t key = 0;
    for (const float value : {uvs.origin.x, uvs.origin.y, uvs.size.width, uvs.size.height})
        key = key * 0x9e3779b97f4a7c15u + std::bit_cast<uint32_t>(value);
    // Different rectangles can share a key, so the stored `uvs` are compared below; on a clash the
    // newcomer replaces the older entry.
    Coverage::Trim& trim = _coverage.trims[key];
    if (trim.uvs != uvs) {
        // A picture of many pieces holds a few hundred at most; what is no longer drawn goes now and then.
        if (_coverage.trims.size() > 4096) {
            // Clearing destroys the entry that `trim` refers to, so the lookup starts over instead
            // of going on with it.
            _coverage.trims.clear();
            return trimmed(uvs);
        }
        trim = {uvs, trimmedAfresh(uvs)};
    }
    return trim.kept;
}

Rect Texture::trimmedAfresh(const Rect& uvs) const
{
    const Vec2 size(_width, _height);
    // Rounded outwards to whole texels and clamped to the picture, which keeps the row index below
    // within the grid.
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(uvs.origin * size)), glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil((uvs.origin + uvs.size.vec()) * size)), glm::ivec2(size));
    // Drawn each frame: a row whose squares all lie within is known from its ends, and others are searched only
    // from their ends inwards.
    const int firstColumn = from.x / Coverage::Side, endColumn = (to.x + Coverage::Side - 1) / Coverage::Side;
    // Starts inside out: if no square is filled, `low` stays above `high` and the result is an
    // empty rectangle.
    glm::ivec2 low(INT_MAX), high(INT_MIN);
    for (int row = from.y / Coverage::Side; row * Coverage::Side < to.y; ++row) {
        int first = _coverage.firstFilled[size_t(row)], last = _coverage.lastFilled[size_t(row)];
        if (first < 0 || last < firstColumn || first >= endColumn)
            continue;
        const auto filled = [&](int column) { return _coverage.filled[size_t(row) * _coverage.columns + column]; };
        if (first < firstColumn)
            for (first = firstColumn; first < endColumn && first <= last && !filled(first); ++first) {
            }
        if (last >= endColumn)
            for (last = endColumn - 1; last >= first && !filled(last); --last) {
            }
        // The filled squares lie only to either side. For columns 2 to 4 with squares 0 and 6
        // filled, `first` runs to 5 and `last` becomes 4.
        if (first > last)
            continue;
        // One texel of margin on each side, because linear filtering blends a filled texel into
        // its neighbours. With a side of 16, square (2, 1) gives (31, 15) to (49, 33).
        low = glm::min(low, glm::ivec2(first, row) * Coverage::Side - 1);
        high = glm::max(high, glm::ivec2(last + 1, row + 1) * Coverage::Side + 1);
    }
    if (low.x > high.x)
        return {uvs.origin, {}};
    // Cut back to the request, so the margin cannot reach into a neighbouring piece of the sheet.
    const Vec2 first = glm::max(Vec2(low) / size, uvs.origin);
    const Vec2 last = glm::min(Vec2(high) / size, uvs.origin + uvs.size.vec());
    return {first, Size(glm::max(last - first, Vec2(0)))};
}

void Texture::setFilter(Filter filter)
{
    // `_filter` is the texture's own choice, and `_sampled` is what GL was last told for it.
    _filter = _sampled = filter;
    gl::bindTexture(_name);
    sampleBoundWith(filter);
}

void Texture::bindSampledWith(Filter filter, int unit)
{
    gl::bindTexture(_name, unit);
    // Sets the GL parameters only when they differ from the last use. `_filter` stays as it was,
    // so the next `allocate` returns to it.
    if (std::exchange(_sampled, filter) != filter)
        sampleBoundWith(filter);
}

} // namespace engine
