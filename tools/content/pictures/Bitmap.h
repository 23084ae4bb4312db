// Pictures in memory, their PNG form, and the packing of many into one sheet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0; ///< From the upper-left corner.
};

/// RGBA with straight alpha, top row first.
struct Bitmap {
    static constexpr int Channels = 4;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Bitmap(int width, int height) : width(width), height(height), pixels(size_t(width) * height * Channels) {}
    static Bitmap fromPng(std::string_view bytes);

    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * Channels]; }
    const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * Channels]; }
    /// Copies the other's pixels to a place that lies wholly inside this picture.
    void paste(const Bitmap& other, int x, int y);
    /// The same, and then its outermost pixels once more around it, as far as this picture reaches.
    void pasteFramed(const Bitmap& other, int x, int y);
    std::string png() const;
};

struct Packing {
    int width = 0;
    int height = 0;
    std::vector<PixelRect> places; ///< In the order given.
};

/// Finds places for rectangles of the given sizes, with a gap so that filtering does not mix neighbours.
Packing pack(std::vector<PixelRect> sizes);

} // namespace content
