/*
 * Assembles pixel data in memory from the cells' pictures, then turns it into a texture or a PNG
 * file. The three generate forms share generatePixelData, which returns either a complete atlas or
 * nothing. The background form leaves the error flag alone and reports through its callback; the
 * two direct forms record failure in it.
 */
#include "game/render/atlas/TextureAtlasGenerator.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/TaskPool.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace QVN {
namespace {

using engine::Image;

constexpr int Channels = 4;
constexpr int LongestSide = 16384;

// Returns nullopt so that a caller can log and fail in one statement. Where the result is dropped,
// it is merely a warning.
std::nullopt_t complain(const std::string& complaint)
{
    engine::logError("generatePixelData: " + complaint);
    return std::nullopt;
}

// Does no range check, so x and y must lie inside the image. In one 100 pixels wide, x 3 and y 2
// lead to byte (200 + 3) * 4 = 812.
uint8_t* pixelOf(Image& image, int x, int y)
{
    return image.getData() + (size_t(y) * image.getWidth() + x) * Channels;
}

std::optional<Image> createImageFromPngWithoutPremultipliedAlpha(const std::string& path)
{
    Image image;
    if (path.empty() || !image.load(path))
        return std::nullopt;
    image.convertToRgba();
    return image;
}

void paste(Image& picture, engine::Vec2 position, Image& atlas)
{
    // Limited before the conversion, as a float too large for an int has no defined result.
    const glm::ivec2 at = glm::clamp(position, -float(LongestSide), float(LongestSide));
    const int left = std::max(at.x, 0);
    // A picture 50 wide at x -10 fills columns 0 to 39, starting from its own column 10. If it
    // lies wholly outside, left is not below right and nothing is copied.
    const int right = std::min(at.x + picture.getWidth(), atlas.getWidth());
    const int bottom = std::min(at.y + picture.getHeight(), atlas.getHeight());
    // Rows are copied, not blended: transparent pixels also replace what an earlier cell put
    // there.
    for (int y = std::max(at.y, 0); y < bottom && left < right; ++y)
        std::memcpy(pixelOf(atlas, left, y), pixelOf(picture, left - at.x, y - at.y), size_t(right - left) * Channels);
}

/// In the engine's default format, as far as the atlas's alpha allows; premultiplied only when asked for.
engine::Texture* textureOf(const std::optional<Image>& pixels)
{
    return pixels ? engine::Texture::create(*pixels, false) : nullptr;
}

/// Truncated, not rounded: each colour times alpha / 255.
void premultiplied(Image& atlas)
{
    // Colour 200 with alpha 128 becomes 100, and a second pass would make it 50, so this must run
    // once per atlas.
    uint8_t* const end = atlas.getData() + size_t(atlas.getWidth()) * atlas.getHeight() * Channels;
    for (uint8_t* pixel = atlas.getData(); pixel < end; pixel += Channels)
        for (int channel = 0; channel < Channels - 1; ++channel)
            pixel[channel] = uint8_t(pixel[channel] * (pixel[3] / 255.0));
    atlas.setPremultiplied(true);
}

} // namespace

std::optional<Image> TextureAtlasGenerator::generatePixelData(const Cells& cells, int width, int height,
                                                              engine::Rgba background)
{
    if (std::min(width, height) < 1 || std::max(width, height) > LongestSide)
        return complain(engine::format("no atlas can be %d x %d", width, height));
    Image atlas(width, height);
    std::fill_n(reinterpret_cast<engine::Rgba*>(atlas.getData()), size_t(width) * height, background);

    for (const auto& cell : cells) {
        std::optional<Image> picture = createImageFromPngWithoutPremultipliedAlpha(cell.imagePath);
        if (!picture)
            return complain("the cell \"" + cell.name + "\" has no usable picture");
        // Still pasted, as paste cuts off what lies outside.
        if (cell.position.x < 0 || cell.position.y < 0)
            complain("the cell \"" + cell.name + "\" begins outside the atlas");
        paste(*picture, cell.position, atlas);
    }
    return atlas;
}

void TextureAtlasGenerator::generate(const Cells& cells, int width, int height, const Callback& callback,
                                     engine::Rgba background, bool premultiply) const
{
    // Carries the result from assemble to the finishing function, which must run after it. Both
    // capture copies, since the caller's cells may be gone by then, and neither touches a member,
    // so the generator itself is not needed.
    const auto pixels = std::make_shared<std::optional<Image>>();
    const auto assemble = [=] {
        *pixels = generatePixelData(cells, width, height, background);
        if (*pixels && premultiply)
            premultiplied(**pixels);
    };
    engine::tasks().enqueue(engine::TaskPool::Queue::General, assemble, [=] { callback(textureOf(*pixels)); });
}

engine::Texture* TextureAtlasGenerator::generate(const Cells& cells, int width, int height, engine::Rgba background,
                                                 bool premultiply)
{
    std::optional<Image> pixels = generatePixelData(cells, width, height, background);
    // Once set, the flag stays set through later successes.
    _error |= !pixels;
    if (pixels && premultiply)
        premultiplied(*pixels);
    return textureOf(pixels);
}

void TextureAtlasGenerator::generate(const Cells& cells, const std::string& path, int width, int height,
                                     engine::Rgba background)
{
    const std::optional<Image> pixels = generatePixelData(cells, width, height, background);
    // If the assembly failed, save is not called and no file is written.
    _error |= !pixels || !pixels->save(path);
}

} // namespace QVN
