#include "platform/engine/render/Texture.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Image.h"

#include <GLES2/gl2.h>

#include <climits>

namespace engine {
namespace {

GLenum layoutOf(Texture::Format format)
{
    return format == Texture::Format::Intensity8 ? GL_LUMINANCE : GL_RGBA;
}

GLenum typeOf(Texture::Format format)
{
    return format == Texture::Format::Rgb5A1 ? GL_UNSIGNED_SHORT_5_5_5_1 : GL_UNSIGNED_BYTE;
}

bool isOpaqueRgba(const Image& image)
{
    const size_t size = size_t(image.getWidth()) * image.getHeight() * 4;
    for (size_t alpha = 3; alpha < size; alpha += 4)
        if (image.getData()[alpha] != 255)
            return false;
    return true;
}

} // namespace

Texture* Texture::create(const Image& image)
{
    if (image.isEmpty())
        return nullptr;
    auto* texture = make<Texture>();
    texture->load(image);
    return texture;
}

Texture* Texture::create(int width, int height, Format format, const void* pixels, bool premultiplied)
{
    auto* texture = make<Texture>();
    texture->_premultiplied = premultiplied;
    const std::vector<uint32_t> blank(pixels ? 0 : size_t(width) * height);
    texture->allocate(width, height, format, pixels ? pixels : blank.data());
    return texture;
}

Texture* Texture::white()
{
    static constexpr Rgba pixels[4];
    static const auto& texture = *new Ref<Texture>([] {
        Texture* white = create(2, 2, Format::Rgba8, pixels);
        white->_opaque = true;
        return white;
    }());
    return texture;
}

Texture::~Texture()
{
    gl::deleteTexture(_name);
}

void Texture::load(const Image& image)
{
    if (image.getChannels() != 4 || !image.isPremultiplied()) {
        Image ready = image;
        ready.premultiply();
        ready.convertToRgba();
        return load(ready);
    }
    allocate(image.getWidth(), image.getHeight(), Format::Rgba8, image.getData());
    _premultiplied = true;
    _opaque = isOpaqueRgba(image);
}

void Texture::allocate(int width, int height, Format format, const void* pixels)
{
    if (!_name)
        glGenTextures(1, &_name);
    _width = width;
    _height = height;
    _format = format;
    setFilter(_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, layoutOf(format), width, height, 0, layoutOf(format), typeOf(format), pixels);
}

void Texture::update(int x, int y, int width, int height, const void* pixels)
{
    _opaque = false;
    gl::bindTexture(_name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, layoutOf(_format), typeOf(_format), pixels);
}

Rect Texture::trimmed(const Rect& uvs) const
{
    if (_coverage.filled.empty() || uvs.size.width <= 0 || uvs.size.height <= 0)
        return uvs;
    const Vec2 size(_width, _height);
    const glm::ivec2 from = glm::max(glm::ivec2(glm::floor(uvs.origin * size)), glm::ivec2(0));
    const glm::ivec2 to = glm::min(glm::ivec2(glm::ceil((uvs.origin + uvs.size.vec()) * size)), glm::ivec2(size));
    glm::ivec2 low(INT_MAX), high(INT_MIN);
    for (int row = from.y / Coverage::Side; row * Coverage::Side < to.y; ++row)
        for (int column = from.x / Coverage::Side; column * Coverage::Side < to.x; ++column)
            if (_coverage.filled[size_t(row) * _coverage.columns + column]) {
                low = glm::min(low, glm::ivec2(column, row) * Coverage::Side - 1);
                high = glm::max(high, glm::ivec2(column + 1, row + 1) * Coverage::Side + 1);
            }
    if (low.x > high.x)
        return {uvs.origin, {}};
    const Vec2 first = glm::max(Vec2(low) / size, uvs.origin);
    const Vec2 last = glm::min(Vec2(high) / size, uvs.origin + uvs.size.vec());
    return {first, Size(glm::max(last - first, Vec2(0)))};
}

void Texture::setFilter(Filter filter)
{
    _filter = filter;
    gl::bindTexture(_name);
    for (const GLenum direction : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER})
        glTexParameteri(GL_TEXTURE_2D, direction, filter == Filter::Linear ? GL_LINEAR : GL_NEAREST);
}

} // namespace engine
