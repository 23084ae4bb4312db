#pragma once

#include "platform/engine/core/Geometry.h"
#include "platform/engine/core/Object.h"

#include <string>

namespace engine {

class Image;

/// A GL texture of any size, clamped at its edges, with v = 0 at its first row.
class Texture : public Object {
public:
    enum class Format { Rgba8, Rgb5A1, Intensity8 };
    enum class Filter { Linear, Nearest };

    /// Premultiplied RGBA, whatever the image has. Null for an empty image.
    static Texture* create(const Image& image);
    /// `pixels` are tightly packed rows of the format; null leaves the texture blank.
    static Texture* create(int width, int height, Format format, const void* pixels, bool premultiplied = true);
    static Texture* white();
    ~Texture() override;

    /// Replaces size and pixels in place.
    void load(const Image& image);
    /// Replaces a rectangle with pixels of the texture's format.
    void update(int x, int y, int width, int height, const void* pixels);
    void setFilter(Filter filter);

    unsigned getName() const { return _name; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Size getSize() const { return Size(_width, _height); }
    Format getFormat() const { return _format; }
    Filter getFilter() const { return _filter; }
    bool isPremultiplied() const { return _premultiplied; }
    /// Known to have no transparent pixel, so that it can be drawn without blending.
    bool isOpaque() const { return _opaque; }

private:
    void allocate(int width, int height, Format format, const void* pixels);

    unsigned _name = 0;
    int _width = 0, _height = 0;
    Format _format = Format::Rgba8;
    Filter _filter = Filter::Linear;
    bool _premultiplied = true, _opaque = false;
};

} // namespace engine
