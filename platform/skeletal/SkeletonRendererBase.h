#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"
#include "platform/skeletal/Skeleton.h"

namespace spine {

/// A node that owns a skeleton and leaves drawing it to a subclass. It does not advance itself: its owner calls
/// `update`.
class SkeletonRendererBase : public engine::Node {
public:
    using Node::init;
    /// These fail when a file is missing or damaged.
    bool init(std::shared_ptr<const skeletal::SkeletonData> data);
    bool init(const std::string& skeletonFile, std::shared_ptr<const skeletal::Atlas> atlas, float scale);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);

    skeletal::Skeleton& getSkeleton() const { return *_skeleton; }
    /// Null when there is none. Its `worldX` and `worldY` are in this node's space.
    skeletal::Bone* findBone(const std::string& name) const { return _skeleton->findBone(name); }
    bool setSkin(const std::string& name);
    void setBonesToSetupPose();
    void setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    /// For the slots whose blend mode is normal.
    void setBlendFunc(engine::BlendFunc blend) { _blend = blend; }
    engine::BlendFunc getBlendFunc() const { return _blend; }
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }
    bool isPremultipliedAlpha() const { return _premultipliedAlpha; }

    void update(float seconds) override;
    /// Called from `draw`, while the renderer collects the frame.
    virtual void drawSkeleton(engine::Renderer& renderer, const engine::Mat4& transform) = 0;

protected:
    /// Asks the one of the next three that fits the attachment's type.
    engine::Texture* getTexture(const skeletal::Attachment& attachment) const;
    virtual engine::Texture* getRegionTexture(const skeletal::Attachment& region) const { return region.texture; }
    virtual engine::Texture* getMeshTexture(const skeletal::Attachment& mesh) const { return mesh.texture; }
    virtual engine::Texture* getSkinnedMeshTexture(const skeletal::Attachment& mesh) const { return mesh.texture; }

private:
    std::unique_ptr<skeletal::Skeleton> _skeleton;
    float _timeScale = 1;
    engine::BlendFunc _blend = engine::BlendFunc::Premultiplied;
    bool _premultipliedAlpha = true;
};

} // namespace spine
