#pragma once

#include "platform/engine/core/Geometry.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Pixels in memory, top row first, 8 bits a channel. A plain value that any thread may use.
class Image {
public:
    Image() = default;
    /// All zero. Channels: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
    Image(int width, int height, int channels = 4);
    Image(const Image&) = default;
    Image(Image&&) = default;
    Image& operator=(const Image&) = default;
    Image& operator=(Image&&) = default;
    virtual ~Image() = default;

    /// Reads a PNG, keeping its channel count and its straight alpha. A failure is logged with the file's name and
    /// leaves the image empty.
    bool load(const std::string& file);
    bool decode(std::string_view png, std::string_view nameForErrors);
    /// With straight alpha. Empty, or false, on failure.
    std::string encode() const;
    bool save(const std::string& path) const;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    int getChannels() const { return _channels; }
    bool isEmpty() const { return _pixels.empty(); }
    uint8_t* getData() { return _pixels.data(); }
    const uint8_t* getData() const { return _pixels.data(); }
    /// Transparent outside the image.
    Rgba getPixel(int x, int y) const;

    void convertToRgba();
    void premultiply();
    bool isPremultiplied() const { return _premultiplied; }
    /// States what the pixels are, without changing them.
    void setPremultiplied(bool premultiplied) { _premultiplied = premultiplied; }
    void flipVertically();

private:
    int _width = 0, _height = 0, _channels = 4;
    bool _premultiplied = false;
    std::vector<uint8_t> _pixels;
};

} // namespace engine
