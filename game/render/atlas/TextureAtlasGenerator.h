#pragma once

#include "platform/engine/render/Image.h"

#include <functional>
#include <optional>

namespace engine {
class Texture;
}

namespace QVN::Model::Data {

/// One picture to paste into an atlas.
struct AvatarPrimefieldData {
    std::string name;
    std::string imagePath;
    engine::Vec2 position{0}; ///< Of its top left corner, from the atlas's.
    engine::Size size;        ///< Not used: a picture is pasted at its own size.
};

} // namespace QVN::Model::Data

namespace QVN {

/// Pastes PNG files into one picture, later cells over earlier ones. One that cannot be decoded fails the whole atlas.
class TextureAtlasGenerator {
public:
    using Cells = std::vector<Model::Data::AvatarPrimefieldData>;
    using Callback = std::function<void(engine::Texture*)>;

    /// In the background; the generator may go before it ends. The callback hears null on failure.
    void generate(const Cells& cells, int width, int height, const Callback& callback, engine::Rgba background,
                  bool premultiply) const;
    engine::Texture* generate(const Cells& cells, int width, int height, engine::Rgba background, bool premultiply);
    /// Writes a PNG file.
    void generate(const Cells& cells, const std::string& path, int width, int height, engine::Rgba background);

    /// Whether one of the two direct forms has failed.
    bool hasError() const { return _error; }

private:
    static std::optional<engine::Image> generatePixelData(const Cells& cells, int width, int height,
                                                          engine::Rgba background);

    bool _error = false;
};

} // namespace QVN
