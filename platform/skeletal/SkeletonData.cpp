#include "platform/skeletal/SkeletonData.h"

#include "platform/engine/core/Planar.h"
#include "platform/engine/io/LoadFile.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
#include <filesystem>

namespace skeletal {
namespace {

using engine::Vec2;

Attachment shapeOf(const AttachmentData& data)
{
    Attachment attachment{&data};
    if (data.type != AttachmentType::Region) {
        attachment.triangles = data.triangles;
        for (const MeshVertex& vertex : data.vertices) {
            attachment.vertices.push_back(vertex.position);
            attachment.uvs.push_back(vertex.uv);
        }
        return attachment;
    }
    attachment.triangles = {0, 1, 2, 2, 3, 0};
    attachment.uvs = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (const Vec2 uv : attachment.uvs) {
        const Vec2 corner = Vec2(uv.x - 0.5f, 0.5f - uv.y) * data.size.vec();
        attachment.vertices.push_back(engine::transformPoint(transformOf(data.placement), corner));
    }
    return attachment;
}

void givePicture(Attachment& attachment, const Atlas& atlas)
{
    const auto region = std::ranges::find(atlas.regions, attachment.data->region, &AtlasRegion::name);
    if (region == atlas.regions.end())
        return engine::reportMiss("region", attachment.data->region);
    attachment.texture = atlas.pages[region->page];
    if (!attachment.texture)
        return;
    for (Vec2& uv : attachment.uvs)
        uv = (region->rect.origin + uv * region->rect.size.vec()) / attachment.texture->getSize().vec();
}

} // namespace

engine::Mat4 transformOf(const Placement& placement)
{
    return engine::planarTransform(placement.position, placement.rotation, placement.scale);
}

std::shared_ptr<const Atlas> Atlas::load(const std::string& atlasFile)
{
    auto file = engine::loadFile<AtlasFile>(atlasFile);
    if (!file)
        return nullptr;
    const auto atlas = std::make_shared<Atlas>();
    atlas->regions = std::move(file->regions);
    for (const std::string& page : file->pages)
        atlas->pages.emplace_back(engine::textures().load(std::filesystem::path(atlasFile).parent_path() / page));
    return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonData::load(const std::string& skeletonFile,
                                                       std::shared_ptr<const Atlas> atlas, float scale)
{
    auto file = engine::loadFile<SkeletonFile>(skeletonFile);
    return file && atlas ? std::make_shared<SkeletonData>(std::move(*file), std::move(atlas), scale) : nullptr;
}

SkeletonData::SkeletonData(SkeletonFile file, std::shared_ptr<const Atlas> atlas, float scale)
    : _file(std::move(file)), _atlas(std::move(atlas)), _scale(scale)
{
    for (const SkinData& skin : _file.skins) {
        std::vector<SlotAttachments>& slots = _skins.emplace_back(_file.slots.size());
        for (const AttachmentData& data : skin.attachments)
            givePicture(slots[data.slot][data.name] = shapeOf(data), *_atlas);
    }
    for (const BoneData& bone : _file.bones) {
        const engine::Mat4 inverse = glm::inverse(transformOf(bone.setup));
        _inverseSetups.push_back(bone.parent == None ? inverse : inverse * _inverseSetups[bone.parent]);
    }
}

const AnimationData* SkeletonData::findAnimation(std::string_view name) const
{
    const auto found = std::ranges::find(_file.animations, name, &AnimationData::name);
    return found == _file.animations.end() ? nullptr : &*found;
}

const Attachment* SkeletonData::findAttachment(size_t skin, int slot, const std::string& name) const
{
    if (skin >= _skins.size())
        return nullptr;
    const SlotAttachments& attachments = _skins[skin][slot];
    if (const auto found = attachments.find(name); found != attachments.end())
        return &found->second;
    return skin == 0 ? nullptr : findAttachment(0, slot, name);
}

} // namespace skeletal
