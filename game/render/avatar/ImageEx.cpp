/*
 * Decodes pictures on worker queues, trims them by a mask if asked, and packs them into 16-bit
 * textures. A plain image takes one task. A masked one takes two in a row: decoding both files,
 * then trimming, which is queued by the completion of the first. The image reaches the callback
 * only after its last step, and stays empty if decoding failed.
 */
#include "game/render/avatar/ImageEx.h"

#include "platform/engine/io/TaskPool.h"
#include "platform/engine/render/Texture.h"

#include <algorithm>

namespace QVN {
namespace {

using Queue = engine::TaskPool::Queue;

/// Premultiplied, so that filtering leaves no fringe: a clear texel has no colour.
uint16_t packed(const uint8_t* rgba)
{
    // Alpha has one bit to go to: 127 becomes clear and 128 becomes opaque.
    constexpr uint8_t HalfAlpha = 128;
    if (rgba[3] < HalfAlpha)
        return 0;
    // Red, green, blue and alpha from the top bit down. For example, 255, 128, 0 with alpha 200
    // gives 31, 16, 0 and 1, which is 0xFC01. Opaque black is 1, so only a clear texel is 0.
    return uint16_t((rgba[0] >> 3) << 11 | (rgba[1] >> 3) << 6 | (rgba[2] >> 3) << 1 | 1);
}

/// The worker sees plain pointers only; this completion is what keeps the image alive until it is done.
std::function<void()> delivering(engine::Ref<ImageEx> image, ImageEx::Callback callback)
{
    return [image, callback] {
        // The added reference is given back by the autorelease pool, so the image outlives this
        // closure and its `Ref`.
        image->retain();
        image->autorelease();
        callback(image);
    };
}

} // namespace

void ImageEx::createImageAsync(const std::string& path, const Callback& callback)
{
    auto* image = engine::make<ImageEx>();
    const auto decode = [image, path] { image->load(path); };
    engine::tasks().enqueue(Queue::Io, decode, delivering(image, callback));
}

void ImageEx::createMaskedImageAsync(const std::string& path, bool isEdge, const std::string& maskPath,
                                     const Callback& callback)
{
    auto* image = engine::make<ImageEx>();
    auto* mask = engine::make<ImageEx>();
    const auto decode = [=] {
        image->load(path);
        mask->load(maskPath);
    };
    const auto trim = [=] { image->applyMask(mask, isEdge); };
    // Holds the mask too, though it is not delivered. The first completion captures this closure,
    // so both images live through both tasks.
    const auto deliver = [heldMask = engine::Ref(mask), done = delivering(image, callback)] { done(); };
    engine::tasks().enqueue(Queue::Io, decode, [=] { engine::tasks().enqueue(Queue::General, trim, deliver); });
}

void ImageEx::applyMask(ImageEx* mask, bool isEdge)
{
    // One pixel count drives both pointers, so the sizes must match. If the mask failed to load,
    // the image stays untrimmed.
    if (isEmpty() || mask->isEmpty() || mask->getWidth() != getWidth() || mask->getHeight() != getHeight())
        return;
    const int maskChannels = mask->getChannels();
    uint8_t* byte = getData();
    const uint8_t* maskPixel = mask->getData();
    for (size_t left = size_t(getWidth()) * getHeight(); left > 0; --left, maskPixel += maskChannels)
        for (int channel = 0; channel < getChannels(); ++channel, ++byte) {
            // A mask with fewer channels repeats its last one, so a grey mask acts on all channels
            // alike. With a byte of 200 and a mask of 51, the plain form gives 40 and the edge
            // form 244. A mask of 255 changes nothing in either.
            const int kept = maskPixel[std::min(channel, maskChannels - 1)];
            *byte = uint8_t(isEdge ? 255 - (255 - *byte) * kept / 255 : *byte * kept / 255);
        }
}

engine::Texture* ImageEx::createTexture() const
{
    if (isEmpty())
        return nullptr;
    // A copy, because the conversion changes the pixels and this method is const. The packing
    // below relies on four bytes a pixel.
    engine::Image rgba = *this;
    rgba.convertToRgba();
    std::vector<uint16_t> texels(size_t(getWidth()) * getHeight());
    for (size_t index = 0; index < texels.size(); ++index)
        texels[index] = packed(rgba.getData() + index * 4);
    engine::Texture* texture =
        engine::Texture::create(getWidth(), getHeight(), engine::Texture::Format::Rgb5A1, texels.data());
    // Most of a part's picture is empty, and its pieces are drawn only where it is not.
    texture->setCoverage([&](int x, int y) { return texels[size_t(y) * getWidth() + x] != 0; });
    return texture;
}

} // namespace QVN
