#pragma once

#include "platform/engine/render/Image.h"

#include <algorithm>
#include <initializer_list>

namespace support {

constexpr engine::Rgba Clear{0, 0, 0, 0};

struct Patch {
    engine::Rect area; ///< From the top left.
    engine::Rgba color;
};

/// A PNG of coloured rectangles on a clear ground.
inline std::string pngOf(int width, int height, std::initializer_list<Patch> patches)
{
    engine::Image image(width, height);
    auto* pixels = reinterpret_cast<engine::Rgba*>(image.getData());
    for (const auto& [area, color] : patches)
        for (int y = int(area.minY()); y < area.maxY(); ++y)
            std::fill_n(pixels + y * width + int(area.minX()), int(area.size.width), color);
    return image.encode();
}

inline std::string pngOf(int width, int height, engine::Rgba color)
{
    return pngOf(width, height, {{engine::Rect(0, 0, width, height), color}});
}

/// Whether every shortened or altered copy of a file is refused, with a reason.
template <class File>
bool refusesDamage(const File& file)
{
    const std::string bytes = file.encode();
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string altered = bytes;
        altered[at] ^= 0x40;
        std::string error;
        if (File::decode(bytes.substr(0, at), error) || File::decode(altered, error) || error.empty())
            return false;
    }
    std::string error;
    const auto decoded = File::decode(bytes, error);
    return decoded && decoded->encode() == bytes;
}

/// Whether the file is refused once `spoil` has made it inconsistent.
template <class File>
bool refusesWhen(File file, const auto& spoil)
{
    spoil(file);
    std::string error;
    return !File::decode(file.encode(), error);
}

} // namespace support
