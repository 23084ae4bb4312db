// What the driver tells apart in a pass that sums layers, and builds code of its own for on the first draw of each:
// how each layer is sampled and how it meets the layers before it, and how the pass meets what the window holds. The
// renderer records each kind that it paints; a screen that paints some while the player watches keeps those it paints
// in its content (content/passes), so that they are built while it loads. A kind is plain data, compared field by
// field; its name is only for reading, and nothing parses it.
#pragma once

#include "platform/engine/render/Texture.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PassKind {
    /// How a layer meets the sum of the layers before it: it replaces it, adds to it, or is blended over it (the sum
    /// then keeps one minus the alpha that the layer adds).
    enum class Mix : uint8_t { Replaces, Adds, BlendsOver, Last = BlendsOver };
    /// How the pass meets what the window holds: it replaces it, adds to it, keeps the same share of it everywhere, or
    /// keeps a share that differs from pixel to pixel, one minus the alpha that it writes.
    enum class Blend : uint8_t { Replaces, Adds, KeepsShare, BlendsOver, Last = BlendsOver };

    /// How a layer's picture is stored and sampled. Of its sides the driver tells apart only whether each is a power
    /// of two.
    struct Picture {
        Texture::Format format = Texture::Format::Rgba8;
        Texture::Filter filter = Texture::Filter::Linear;
        bool widthPowerOfTwo = false, heightPowerOfTwo = false;
        auto operator<=>(const Picture&) const = default;
    };
    struct Layer {
        std::optional<Picture> picture; ///< None for a solid colour.
        bool masked = false;            ///< Kept to its quad rather than covering the pass.
        Mix mix = Mix::Adds;
        auto operator<=>(const Layer&) const = default;
    };

    std::vector<Layer> layers;
    Blend blend = Blend::Replaces;
    /// It is blended over the window, and writes as its alpha one minus the share of the window that it keeps.
    bool writesKept = false;

    /// Short, for messages: "tx.rlpn tmo.4lpp co o kept" is a picture stored as Rgba8, sampled linearly, its width a
    /// power of two and its height not, replacing what is there, one of 16 bits masked to its quad and blended over
    /// it, and a solid colour blended over them; blended over the window, and writing what it keeps of it.
    std::string name() const;
    auto operator<=>(const PassKind&) const = default;
};

/// How content spells each choice, in the order of its enum.
namespace passWords {
inline constexpr std::array<std::string_view, 3> Mixes{"replace", "add", "over"};
inline constexpr std::array<std::string_view, 4> Blends{"replace", "add", "keep", "over"};
inline constexpr std::array<std::string_view, 4> Formats{"rgba8", "rgb5a1", "rgba4", "intensity8"};
inline constexpr std::array<std::string_view, 2> Filters{"linear", "nearest"};
/// Of a side: whether it is a power of two.
inline constexpr std::array<std::string_view, 2> Sides{"other", "power"};
} // namespace passWords

/// The kinds that a screen paints, as its content keeps them (built by the content builder).
std::string encodePassKinds(const std::vector<PassKind>& kinds);
/// None, with the reason in `error`, when the bytes are not such a file or hold a kind that no pass sums.
std::optional<std::vector<PassKind>> decodePassKinds(std::string_view bytes, std::string& error);
/// The kinds in a file of the game's data; none, with an error logged, when it is missing or damaged.
std::vector<PassKind> readPassKinds(const std::string& file);

} // namespace engine
