#include "platform/skeletal/SkeletonRendererBase.h"

#include "platform/engine/core/Log.h"
#include "platform/skeletal/AnimationState.h"

namespace spine {

bool SkeletonRendererBase::init(std::shared_ptr<const skeletal::SkeletonData> data)
{
    if (!data)
        return false;
    _skeleton = std::make_unique<skeletal::Skeleton>(std::move(data));
    return true;
}

bool SkeletonRendererBase::init(const std::string& skeletonFile, std::shared_ptr<const skeletal::Atlas> atlas,
                                float scale)
{
    return init(skeletal::SkeletonData::load(skeletonFile, std::move(atlas), scale));
}

bool SkeletonRendererBase::init(const std::string& skeletonFile, const std::string& atlasFile, float scale)
{
    return init(skeletonFile, skeletal::Atlas::load(atlasFile), scale);
}

bool SkeletonRendererBase::setSkin(const std::string& name)
{
    const bool known = _skeleton->setSkin(name);
    if (!known)
        engine::reportMiss("skin", name);
    return known;
}

void SkeletonRendererBase::setBonesToSetupPose()
{
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonRendererBase::update(float seconds)
{
    spSkeleton_update(*_skeleton, seconds * _timeScale);
}

engine::Texture* SkeletonRendererBase::getTexture(const skeletal::Attachment& attachment) const
{
    switch (attachment.data->type) {
    case skeletal::AttachmentType::Region: return getRegionTexture(attachment);
    case skeletal::AttachmentType::Mesh: return getMeshTexture(attachment);
    case skeletal::AttachmentType::SkinnedMesh: return getSkinnedMeshTexture(attachment);
    }
    return nullptr;
}

} // namespace spine
