/*
 * Lays several textures out on shelves in one larger texture and copies them there on the GPU,
 * through a framebuffer that each is attached to in turn. create checks that the textures can be
 * mixed, pack tries several widths with shelve, and copyFramed copies each picture with its
 * border. Places are counted in texels until create divides them by the pack's size. The index of
 * a texture is the same in the span given, in the packing and in the finished pack.
 */
#include "platform/engine/render/TexturePack.h"

#include "platform/engine/render/GlState.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace engine {
namespace {

/// Larger packs cost more memory than the draw calls they save.
constexpr int LargestSide = 4096;
// Linear filtering reads at most half a texel beyond a picture's edge, so one repeated texel on
// each side is enough.
constexpr int Border = 1;

// The corner of the picture itself, inside its border.
struct Place {
    int x = 0, y = 0;
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Place> places;
};

/// Shelves, tallest first, in a pack of the given width.
std::optional<Packing> shelve(std::span<Texture* const> textures, int width, int largestSide)
{
    // Indices are sorted instead of textures, so that places can be stored in the caller's order.
    std::vector<size_t> order(textures.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater{}, [&](size_t index) { return textures[index]->getHeight(); });
    Packing packing{width, 0, std::vector<Place>(textures.size())};
    int x = 0, shelfHeight = 0;
    for (const size_t index : order) {
        const int w = textures[index]->getWidth() + 2 * Border, h = textures[index]->getHeight() + 2 * Border;
        if (w > width)
            return std::nullopt;
        // A shelf is as high as its first picture, the tallest left. At width 256, pictures of
        // 100x60, 100x50 and 100x40 take 102 texels across each: the first two lie at (1, 1) and
        // (103, 1), and the third would reach 306, so it starts a shelf at (1, 63).
        if (x + w > width) {
            packing.height += shelfHeight;
            x = shelfHeight = 0;
        }
        packing.places[index] = {x + Border, packing.height + Border};
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    // The last shelf is still open after the loop. In the example above it adds 42 to 62, for a
    // height of 104.
    packing.height += shelfHeight;
    if (packing.height > largestSide)
        return std::nullopt;
    return packing;
}

/// The smallest of the shelvings at a few widths.
std::optional<Packing> pack(std::span<Texture* const> textures)
{
    int largestSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
    largestSide = std::min(largestSide, LargestSide);
    std::optional<Packing> best;
    for (int width = 256; width <= largestSide; width *= 2) {
        const std::optional<Packing> packing = shelve(textures, width, largestSide);
        // On equal areas the narrower pack stays. Sides of at most 4096 keep the product within an
        // int.
        if (packing && (!best || packing->width * packing->height < best->width * best->height))
            best = packing;
    }
    return best;
}

/// Copies from the framebuffer to the bound texture: the rectangle, and then its edges once more around it.
void copyFramed(int width, int height, Place to)
{
    // Reads the attached picture and writes to the bound texture, so both must be set before. For
    // a picture 30 wide at x = 1, the right border goes to x = 31 and repeats column 29. Border
    // keeps `to` at 1 or more, so the left and upper copies stay inside the pack.
    const auto copy = [](int toX, int toY, int fromX, int fromY, int w, int h) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, toX, toY, fromX, fromY, w, h);
    };
    copy(to.x, to.y, 0, 0, width, height);
    copy(to.x - 1, to.y, 0, 0, 1, height);
    copy(to.x + width, to.y, width - 1, 0, 1, height);
    copy(to.x, to.y - 1, 0, 0, width, 1);
    copy(to.x, to.y + height, 0, height - 1, width, 1);
    // The corners matter where filtering crosses two edges at once.
    copy(to.x - 1, to.y - 1, 0, 0, 1, 1);
    copy(to.x + width, to.y - 1, width - 1, 0, 1, 1);
    copy(to.x - 1, to.y + height, 0, height - 1, 1, 1);
    copy(to.x + width, to.y + height, width - 1, height - 1, 1, 1);
}

} // namespace

TexturePack* TexturePack::create(std::span<Texture* const> textures)
{
    if (textures.size() < 2)
        return nullptr;
    const bool premultiplied = textures.front()->isPremultiplied();
    Texture::Format format = textures.front()->getFormat();
    for (const Texture* texture : textures) {
        // A texture is read through a framebuffer, which needs colours.
        if (texture->getFormat() == Texture::Format::Intensity8 || texture->getFilter() != Texture::Filter::Linear ||
            texture->isPremultiplied() != premultiplied || texture->getWidth() < 1 || texture->getHeight() < 1)
            return nullptr;
        // Pictures of the same sheet may differ in format: the widest holds them all.
        if (texture->getFormat() != format)
            format = Texture::Format::Rgba8;
    }
    const std::optional<Packing> packing = pack(textures);
    if (!packing)
        return nullptr;

    auto* created = make<TexturePack>();
    created->_texture = Texture::create(packing->width, packing->height, format, nullptr, premultiplied);
    // The caller may be drawing into a framebuffer of its own, so its binding is put back below,
    // on failure too.
    GLint outer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Vec2 packSize(packing->width, packing->height);
    bool copied = true;
    for (size_t index = 0; index < textures.size() && copied; ++index) {
        Texture* texture = textures[index];
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
        // Whether a format can be read through a framebuffer is up to the driver; one refusal
        // gives up the whole pack.
        copied = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!copied)
            break;
        gl::bindTexture(created->_texture->getName());
        const Place place = packing->places[index];
        copyFramed(texture->getWidth(), texture->getHeight(), place);
        // The rectangle leaves the border out, so coordinates from 0 to 1 map onto the picture
        // alone.
        created->_places.emplace_back(
            texture, Rect(Vec2(place.x, place.y) / packSize, Size(texture->getSize().vec() / packSize)));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outer));
    glDeleteFramebuffers(1, &framebuffer);
    return copied ? created : nullptr;
}

size_t TexturePack::indexOf(const Texture* texture) const
{
    // A texture that is not found gives the end, whose distance from the beginning is size().
    return size_t(std::ranges::find(_places, texture, [](const auto& place) { return place.first.get(); }) -
                  _places.begin());
}

} // namespace engine
