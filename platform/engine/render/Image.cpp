/*
 * Holds pictures as tightly packed rows of 8-bit channels, and reads and writes them as PNG
 * through libpng. Loading ends in decoding and saving starts with encoding, and both rely on
 * libpng's format being the channel count minus one. With an even count, alpha is the last channel
 * of a pixel. A flag tells whether colours are premultiplied, and encoding RGBA consults it.
 */
#include "platform/engine/render/Image.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <png.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

/// A header may claim any size; no picture of ours comes near this.
constexpr unsigned LongestSide = 8192;

/// With 1 to 4 channels, libpng's format flags count up with them.
static_assert(PNG_FORMAT_GRAY == 0 && PNG_FORMAT_GA == 1 && PNG_FORMAT_RGB == 2 && PNG_FORMAT_RGBA == 3);

} // namespace

Image::Image(int width, int height, int channels)
    : _width(width), _height(height), _channels(channels), _pixels(size_t(width) * height * channels)
{
}

bool Image::load(const std::string& file)
{
    if (const auto bytes = files().read(file))
        return decode(*bytes, file);
    *this = Image();
    reportMiss("file", file);
    return false;
}

bool Image::decode(std::string_view bytes, std::string_view nameForErrors)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) && png.width <= LongestSide &&
        png.height <= LongestSide) {
        // Dropping the other flags, such as those for a palette or 16-bit linear samples, asks
        // libpng for plain 8-bit channels, so the format is 0 to 3 and the count 1 to 4.
        png.format &= PNG_FORMAT_RGBA;
        *this = Image(png.width, png.height, png.format + 1);
        if (png_image_finish_read(&png, nullptr, _pixels.data(), 0, nullptr))
            return true;
    }
    logError(std::string(nameForErrors) + ": not a usable picture: " + (*png.message ? png.message : "too large"));
    // A picture refused for its size was already opened, and libpng still holds memory for it.
    png_image_free(&png);
    *this = Image();
    return false;
}

std::string Image::encode() const
{
    std::vector<uint8_t> pixels = _pixels;
    // Divides alpha out again with rounding: colour 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. Alpha 0 would divide by zero, and a colour above its alpha would pass 255 without the
    // limit.
    if (_premultiplied && _channels == 4)
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (const int alpha = pixels[i + 3]; alpha > 0 && alpha < 255)
                for (int channel = 0; channel < 3; ++channel)
                    pixels[i + channel] = std::min(255, (pixels[i + channel] * 255 + alpha / 2) / alpha);

    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = _width;
    png.height = _height;
    png.format = _channels - 1;
    png.flags = PNG_IMAGE_FLAG_FAST;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    const bool written =
        !isEmpty() && png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(written ? size : 0);
    return bytes;
}

bool Image::save(const std::string& path) const
{
    const std::string bytes = encode();
    return !bytes.empty() && FileSystem::write(path, bytes);
}

Rgba Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * _channels];
    const uint8_t alpha = _channels % 2 == 0 ? p[_channels - 1] : 255;
    return _channels < 3 ? Rgba(p[0], p[0], p[0], alpha) : Rgba(p[0], p[1], p[2], alpha);
}

void Image::convertToRgba()
{
    if (_channels == 4)
        return;
    std::vector<uint8_t> pixels(size_t(_width) * _height * 4);
    uint8_t* next = pixels.data();
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const Rgba pixel = getPixel(x, y);
            *next++ = pixel.r;
            *next++ = pixel.g;
            *next++ = pixel.b;
            *next++ = pixel.a;
        }
    // Replaced only after the loop, since getPixel reads the old pixels by the old channel count.
    _pixels = std::move(pixels);
    _channels = 4;
}

void Image::premultiply()
{
    // The flag is set even without an alpha channel; a second call returns here, as multiplying
    // twice would darken the colours.
    if (std::exchange(_premultiplied, true) || _channels % 2 != 0)
        return;
    // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
    for (size_t i = 0; i < _pixels.size(); i += _channels)
        if (const int alpha = _pixels[i + _channels - 1]; alpha < 255)
            for (int channel = 0; channel < _channels - 1; ++channel)
                _pixels[i + channel] = (_pixels[i + channel] * alpha + 127) / 255;
}

void Image::flipVertically()
{
    const size_t row = size_t(_width) * _channels;
    // Stops at half the height, or the rows would be swapped back; of five rows, the third stays.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(&_pixels[y * row], &_pixels[y * row] + row, &_pixels[(_height - 1 - y) * row]);
}

} // namespace engine
