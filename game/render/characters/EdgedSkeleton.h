// Skeletons that are drawn through one batch. N is 2 for screens and 3 for perspective cameras.
#pragma once

#include "game/render/outline/EdgedPolygonBatch.h"
#include "platform/skeletal/SkeletonAnimation.h"

namespace QVN {

class EdgeTextureCoroutine;

template <int N>
class EdgedSkeletonRendererImpl : public spine::SkeletonRendererBase, public EdgedCharacter<N> {
public:
    static EdgedSkeletonRendererImpl* createWithData(std::shared_ptr<const skeletal::SkeletonData> data)
    {
        return engine::makeWithInit<EdgedSkeletonRendererImpl>(std::move(data));
    }
    /// The atlas is a file's name or a loaded one. Null when a file is missing or damaged.
    static EdgedSkeletonRendererImpl* createWithFile(const std::string& skeletonFile, const auto& atlas,
                                                     float scale = 1)
    {
        return engine::makeWithInit<EdgedSkeletonRendererImpl>(skeletonFile, atlas, scale);
    }

    /// Names a program in `engine::programs()`. Empty is the standard one.
    void setCustomShaderKey(std::string key) { _customShaderKey = std::move(key); }
    const std::string& getCustomShaderKey() const { return _customShaderKey; }
    void resetShaderKey() { _customShaderKey.clear(); }

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return getSkeleton().flipX; }

    /// Around the present pose, scaled but not rotated.
    engine::Rect getBoundingBox() const override;
    /// The work that gives the textures of the present attachments an outline.
    std::shared_ptr<EdgeTextureCoroutine> getGenEdgeTextureCoroutine(float maxDistance);

    void draw(engine::Renderer& renderer, const engine::Mat4& transform) override;
    void drawSkeleton(engine::Renderer& renderer, const engine::Mat4& transform) override;

private:
    engine::BlendFunc blendFuncOf(skeletal::BlendMode mode) const;
    engine::Rgba vertexColorOf(const skeletal::Slot& slot) const;

    mutable std::vector<engine::Vec2> _worldVertices;
    std::string _customShaderKey;
    /// A member, since the outline's command draws the batch after `drawSkeleton` has returned.
    GeneralGLProgram _program;
};

extern template class EdgedSkeletonRendererImpl<2>;
extern template class EdgedSkeletonRendererImpl<3>;

using SkeletonNode2D = spine::SkeletonAnimationImpl<EdgedSkeletonRendererImpl<2>>;
using SkeletonNode3D = spine::SkeletonAnimationImpl<EdgedSkeletonRendererImpl<3>>;

} // namespace QVN
