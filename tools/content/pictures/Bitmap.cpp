/*
 * Reads and writes RGBA pictures through libpng's simplified API, copies pictures into larger
 * ones, and places rectangles on a sheet. To build a sheet, call pack with the sizes, make a
 * Bitmap of the resulting width and height, and paste each picture at its place. The gap that pack
 * leaves is where pasteFramed puts its border, so the two have to change together.
 */
#include "tools/content/pictures/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include <png.h>

namespace content {

Bitmap Bitmap::fromPng(std::string_view bytes)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(image.message);
    // Set between the two calls: the finishing call converts whatever the file holds to this
    // format, which must match Channels.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return bitmap;
}

void Bitmap::paste(const Bitmap& other, int x, int y)
{
    for (int row = 0; row < other.height; ++row)
        std::copy_n(other.at(0, row), other.width * Channels, at(x, y + row));
}

void Bitmap::pasteFramed(const Bitmap& other, int x, int y)
{
    paste(other, x, y);
    // The frame is one pixel wide, so framed neighbours fill pack's gap of 2 without overlapping.
    for (int row = -1; row <= other.height; ++row) {
        for (int column = -1; column <= other.width; ++column) {
            const bool inside = row >= 0 && row < other.height && column >= 0 && column < other.width;
            if (inside || x + column < 0 || y + row < 0 || x + column >= width || y + row >= height)
                continue;
            const uint8_t* edge =
                other.at(std::clamp(column, 0, other.width - 1), std::clamp(row, 0, other.height - 1));
            std::copy_n(edge, Channels, at(x + column, y + row));
        }
    }
}

std::string Bitmap::png() const
{
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = uint32_t(width),
                    .height = uint32_t(height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    // An upper bound; the write sets it to the length used.
    png_alloc_size_t length = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(length, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &length, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    bytes.resize(length);
    return bytes;
}

// Sizes 10x10 and 20x5 give width 24, as 20 + 2 * 2 exceeds sqrt(298 * 1.15). The first lands at
// 2,2, the second on a new shelf at 2,14, and the height ends at 21.
Packing pack(std::vector<PixelRect> sizes)
{
    constexpr int Gap = 2;
    constexpr double Slack = 1.15;
    Packing packing{.width = Gap, .height = Gap, .places = std::move(sizes)};
    std::vector<PixelRect*> tallestFirst;
    double area = 0;
    for (PixelRect& place : packing.places) {
        // These pointers stay valid only while places is not resized.
        tallestFirst.push_back(&place);
        area += double(place.width + Gap) * (place.height + Gap);
        packing.width = std::max(packing.width, place.width + 2 * Gap);
    }
    packing.width = std::max(packing.width, int(std::sqrt(area * Slack)));
    std::ranges::stable_sort(tallestFirst, std::greater(), &PixelRect::height);

    int x = Gap;
    int shelf = Gap;
    for (PixelRect* place : tallestFirst) {
        if (x + place->width + Gap > packing.width) {
            x = Gap;
            shelf = packing.height;
        }
        place->x = x;
        place->y = shelf;
        x += place->width + Gap;
        packing.height = std::max(packing.height, shelf + place->height + Gap);
    }
    return packing;
}

} // namespace content
