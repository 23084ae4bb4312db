/*
 * Turns the present pose of a skeleton into triangles in its own batch, and queues that batch once
 * per draw. `draw` lets only painting passes through to `drawSkeleton`, which walks the slots in
 * draw order and works out colour, blending and vertices for each. The same slots supply the
 * bounds and the textures to be outlined. Drawing and measuring share one scratch vertex buffer,
 * so they must not overlap on two threads.
 */
#include "game/render/characters/EdgedSkeleton.h"

#include "game/render/outline/EdgeTextureCoroutine.h"
#include "platform/engine/render/Program.h"
#include "platform/engine/render/Renderer.h"

#include <algorithm>

namespace QVN {

template <int N>
void EdgedSkeletonRendererImpl<N>::setFlippedX(bool flipped)
{
    getSkeleton().flipX = flipped;
    // The flag acts through the bones' world transforms. Without this, bounds taken before the
    // next update would still show the old side.
    getSkeleton().updateWorldTransform();
}

template <int N>
engine::Rect EdgedSkeletonRendererImpl<N>::getBoundingBox() const
{
    const engine::Vec2 scale(getScaleX(), getScaleY());
    // Starts unset and not as an empty rectangle, which would pull the origin into the bounds.
    std::optional<engine::Rect> bounds;
    for (const skeletal::Slot& slot : getSkeleton().slots) {
        if (!slot.attachment)
            continue;
        getSkeleton().computeWorldVertices(slot, _worldVertices);
        for (const engine::Vec2 vertex : _worldVertices) {
            // With the node at (100, 50) and a scale of 2, a vertex at (10, -5) gives the point
            // (120, 40).
            const engine::Rect point(getPosition() + vertex * scale, {});
            bounds = bounds ? bounds->united(point) : point;
        }
    }
    // A pose without vertices gives an empty rectangle at the node's position.
    return bounds.value_or(engine::Rect(getPosition(), {}));
}

template <int N>
std::shared_ptr<EdgeTextureCoroutine> EdgedSkeletonRendererImpl<N>::getGenEdgeTextureCoroutine(float maxDistance)
{
    std::vector<engine::Texture*> textures;
    for (const skeletal::Slot& slot : getSkeleton().slots) {
        engine::Texture* texture = slot.attachment ? getTexture(*slot.attachment) : nullptr;
        // Attachments often share an atlas page, and each page needs its outline once.
        if (texture && std::ranges::find(textures, texture) == textures.end())
            textures.push_back(texture);
    }
    return EdgeTextureCoroutine::forBatch(this->_ownBatch, textures, maxDistance);
}

template <int N>
void EdgedSkeletonRendererImpl<N>::draw(engine::Renderer& renderer, const engine::Mat4& transform)
{
    if (renderer.isPainting())
        drawSkeleton(renderer, transform);
}

template <int N>
void EdgedSkeletonRendererImpl<N>::drawSkeleton(engine::Renderer& renderer, const engine::Mat4& transform)
{
    skeletal::Skeleton& skeleton = getSkeleton();
    const engine::Rgba shown = getDisplayedRgba();
    // Overwritten on each draw with the node's displayed colour, so a colour set on the skeleton
    // directly does not last.
    skeleton.color = engine::Vec4(shown.r, shown.g, shown.b, shown.a) / 255.f;

    // Looked up anew on each draw, so a changed key works from the next one.
    engine::Program* custom = _customShaderKey.empty() ? nullptr : engine::programs().find(_customShaderKey);
    _program.program = custom;

    // The order holds indices into the slots, so layers can change places while the slots stay
    // put.
    for (const int32_t index : skeleton.drawOrder) {
        const skeletal::Slot& slot = skeleton.slots[index];
        engine::Texture* texture = slot.attachment ? getTexture(*slot.attachment) : nullptr;
        if (!texture)
            continue;
        const engine::Rgba color = vertexColorOf(slot);
        // A custom program gives the vertex colour a meaning of its own.
        if (color.a == 0 && !custom)
            continue;
        skeleton.computeWorldVertices(slot, _worldVertices);
        this->_ownBatch.mark(texture, blendFuncOf(slot.data->blend), &_program);
        // The texture coordinates are read by vertex index, so the attachment needs one for each
        // world vertex.
        this->_ownBatch.addTriangles(slot.attachment->triangles);
        for (size_t vertex = 0; vertex < _worldVertices.size(); ++vertex)
            this->_ownBatch.addVertex(_worldVertices[vertex], transform, color, slot.attachment->uvs[vertex]);
    }
    // Queued once all slots are in, and even when every slot was skipped.
    this->_ownBatch.queue(renderer, getGlobalZOrder(), this);
}

template <int N>
engine::BlendFunc EdgedSkeletonRendererImpl<N>::blendFuncOf(skeletal::BlendMode mode) const
{
    using enum engine::BlendFactor;
    switch (mode) {
    case skeletal::BlendMode::Normal: break;
    // Premultiplied colours already contain their alpha, and multiplying by it again would darken
    // the glow.
    case skeletal::BlendMode::Additive: return {isPremultipliedAlpha() ? One : SourceAlpha, One};
    case skeletal::BlendMode::Multiply: return engine::BlendFunc::Multiply;
    case skeletal::BlendMode::Screen: return engine::BlendFunc::Screen;
    }
    // Normal slots follow the blending set on the node.
    return getBlendFunc();
}

template <int N>
engine::Rgba EdgedSkeletonRendererImpl<N>::vertexColorOf(const skeletal::Slot& slot) const
{
    // The slot must have an attachment, which the caller has checked. The product is clamped
    // because tints above 1 would overflow a byte.
    const engine::Vec4 color = glm::clamp(getSkeleton().color * slot.color * slot.attachment->data->color, 0.f, 1.f);
    const float alpha = color.a * 255;
    // A colour of (1, 0.5, 0) with alpha 0.5 becomes (127.5, 63.75, 0) when premultiplied and
    // (255, 127.5, 0) when not.
    const engine::Vec3 shade = engine::Vec3(color) * (isPremultipliedAlpha() ? alpha : 255);
    return engine::Rgba(shade.r, shade.g, shade.b, alpha);
}

template class EdgedSkeletonRendererImpl<2>;
template class EdgedSkeletonRendererImpl<3>;

} // namespace QVN
