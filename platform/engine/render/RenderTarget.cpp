/*
 * Draws into a texture through a framebuffer of its own, and reads the result back or copies it.
 * Drawing and reading go through inside, which has the renderer bind the framebuffer, run the
 * work, flush what it recorded and restore the outer state. GL calls made directly in the work
 * therefore run before the draws that the renderer records there. Copying binds the framebuffer
 * itself and puts the former one back.
 */
#include "platform/engine/render/RenderTarget.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Renderer.h"

#include <GLES2/gl2.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

/// The view in the texture's own pixels.
Mat4 pixelsOf(const Texture& texture)
{
    const Size size = texture.getSize();
    // Puts (0, 0) at the bottom left: in a texture 200 wide, x = 50 lands at -0.5 in clip space.
    return glm::ortho(0.f, size.width, 0.f, size.height, -FlatDepth, FlatDepth);
}

/// Runs `work` with the framebuffer bound.
void inside(unsigned framebuffer, const Texture& texture, const std::function<void()>& work, const Mat4& viewProjection)
{
    renderer().renderOffscreen(framebuffer, {0, 0, texture.getWidth(), texture.getHeight()}, viewProjection, work);
}

void inside(unsigned framebuffer, const Texture& texture, const std::function<void()>& work)
{
    inside(framebuffer, texture, work, pixelsOf(texture));
}

} // namespace

RenderTarget* RenderTarget::create(int width, int height, Texture::Format format)
{
    auto* target = make<RenderTarget>();
    target->_texture = Texture::create(width, height, format, nullptr);
    glGenFramebuffers(1, &target->_framebuffer);
    bool complete = false;
    // Attaching acts on the bound framebuffer, so it happens inside. The work has run by the time
    // this returns, and `complete` is set.
    inside(target->_framebuffer, *target->_texture, [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_texture->getName(), 0);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    });
    if (!complete)
        logError(engine::format("cannot draw into a texture of %d x %d", width, height));
    return complete ? target : nullptr;
}

RenderTarget::~RenderTarget()
{
    glDeleteFramebuffers(1, &_framebuffer);
}

void RenderTarget::render(Rgba clearColor, const std::function<void(Renderer&)>& visit)
{
    render(clearColor, pixelsOf(*_texture), visit);
}

void RenderTarget::render(Rgba clearColor, const Mat4& viewProjection, const std::function<void(Renderer&)>& visit)
{
    // The contents are about to change, so the revision moves on, as it does for the texture that
    // copyInto writes.
    ++_texture->_revision;
    inside(
        _framebuffer, *_texture,
        [&] {
            // Cleared at once, while what `visit` draws through the renderer is flushed after it
            // returns, and so lands on top.
            glClearColor(clearColor.r / 255.f, clearColor.g / 255.f, clearColor.b / 255.f, clearColor.a / 255.f);
            glClear(GL_COLOR_BUFFER_BIT);
            visit(renderer());
        },
        viewProjection);
}

Image RenderTarget::readPixels() const
{
    Image image(_texture->getWidth(), _texture->getHeight());
    inside(_framebuffer, *_texture, [&] {
        glReadPixels(0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    });
    // GL hands over the bottom row first.
    image.flipVertically();
    image.setPremultiplied(true);
    return image;
}

bool RenderTarget::isOpaqueWithin(int x, int y, int width, int height) const
{
    // An empty box has no pixel to fail, wherever it lies, so this comes before the test of the
    // bounds.
    if (width <= 0 || height <= 0)
        return true;
    // GL leaves the values of pixels outside the framebuffer undefined, so they are never read.
    if (x < 0 || y < 0 || x + width > _texture->getWidth() || y + height > _texture->getHeight())
        return false;
    // A band of rows at a time: a whole window's worth of fresh memory cost more in page faults than reading it.
    constexpr size_t BandBytes = 64 << 10;
    // A box 1024 wide takes 65536 / 4096 = 16 rows at a time; one wider than 16384 would come to
    // 0, and takes 1.
    const int rows = std::max(1, int(BandBytes / (size_t(width) * 4)));
    std::vector<uint8_t> texels(size_t(width) * std::min(rows, height) * 4);
    bool opaque = true;
    inside(_framebuffer, *_texture, [&] {
        for (int band = y; band < y + height && opaque; band += rows) {
            // The last band may be shorter: 40 rows in bands of 16 are read as 16, 16 and 8.
            const int count = std::min(rows, y + height - band);
            glReadPixels(x, band, width, count, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            // Alpha is the fourth byte of each texel. The first one below 255 ends both loops.
            for (size_t alpha = 3; alpha < size_t(width) * count * 4 && opaque; alpha += 4)
                opaque = texels[alpha] == 255;
        }
    });
    return opaque;
}

void RenderTarget::copyInto(Texture& texture) const
{
    ++texture._revision;
    GLint outer = 0;
    // Remembered and bound again below, so that a copy made during another pass leaves that pass
    // its framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    gl::bindTexture(texture.getName());
    // Writes into the storage that the texture already has; if the texture is smaller than the
    // target, GL raises an error and copies nothing.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _texture->getWidth(), _texture->getHeight());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(outer));
}

} // namespace engine
