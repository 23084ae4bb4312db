#include "platform/skeletal/SkeletonFile.h"

#include "platform/engine/core/FlatValues.h"

#include <numeric>

namespace engine {

// The order of the fields is the file format.
FLAT_FIELDS(skeletal::AtlasRegion, r.name, r.page, r.rect);
FLAT_FIELDS(skeletal::AtlasFile, r.pages, r.regions);
FLAT_FIELDS(skeletal::Placement, r.position, r.rotation, r.scale);
FLAT_FIELDS(skeletal::BoneData, r.name, r.parent, r.setup);
FLAT_FIELDS(skeletal::SlotData, r.name, r.bone, r.attachment, r.color, r.blend);
FLAT_FIELDS(skeletal::BoneWeight, r.bone, r.weight);
FLAT_FIELDS(skeletal::MeshVertex, r.position, r.uv, r.weights);
FLAT_FIELDS(skeletal::AttachmentData, r.slot, r.name, r.region, r.type, r.color, r.placement, r.size, r.vertices,
            r.triangles);
FLAT_FIELDS(skeletal::SkinData, r.name, r.attachments);
FLAT_FIELDS(skeletal::BoneTrack, r.bone, r.property, r.keys);
FLAT_FIELDS(skeletal::AttachmentKey, r.time, r.attachment);
FLAT_FIELDS(skeletal::SlotTrack, r.slot, r.colors, r.attachments);
FLAT_FIELDS(skeletal::DrawOrderKey, r.time, r.slots);
FLAT_FIELDS(skeletal::EventKey, r.time, r.name);
FLAT_FIELDS(skeletal::AnimationData, r.name, r.duration, r.bones, r.slots, r.drawOrders, r.events);
FLAT_FIELDS(skeletal::SkeletonFile, r.bones, r.slots, r.skins, r.animations);

} // namespace engine

namespace skeletal {
namespace {

using namespace engine::flat;
constexpr auto require = Reader::require;
constexpr std::string_view AtlasTag = "VAT1";
constexpr std::string_view SkeletonTag = "VSK1";

void validateAtlas(const AtlasFile& file)
{
    for (const AtlasRegion& region : file.regions)
        requireIndex(region.page, file.pages, "a region's page does not exist");
}

void validateAttachment(const SkeletonFile& file, const AttachmentData& attachment)
{
    requireIndex(attachment.slot, file.slots, "an attachment's slot does not exist");
    requireTriangles(attachment.triangles, attachment.vertices);
    require(attachment.vertices.size() <= 65536, "a mesh has more vertices than triangles can name");
    for (const MeshVertex& vertex : attachment.vertices) {
        require(attachment.type != AttachmentType::SkinnedMesh || !vertex.weights.empty(), "a vertex has no bone");
        for (const BoneWeight& weight : vertex.weights)
            requireIndex(weight.bone, file.bones, "a vertex's bone does not exist");
    }
}

void validateAnimation(const SkeletonFile& file, const AnimationData& animation)
{
    require(animation.duration >= 0, "an animation's length is negative");
    requireInOrder(animation.drawOrders, animation.events);
    for (const BoneTrack& track : animation.bones) {
        requireIndex(track.bone, file.bones, "a track's bone does not exist");
        require(!track.keys.empty(), "a track has no keys");
        requireInOrder(track.keys);
    }
    for (const SlotTrack& track : animation.slots) {
        requireIndex(track.slot, file.slots, "a track's slot does not exist");
        requireInOrder(track.colors, track.attachments);
    }
    std::vector<int32_t> allSlots(file.slots.size());
    std::iota(allSlots.begin(), allSlots.end(), 0);
    for (const DrawOrderKey& key : animation.drawOrders)
        require(std::ranges::is_permutation(key.slots, allSlots), "a draw order does not name every slot once");
    for (const EventKey& event : animation.events)
        require(event.time >= 0 && event.time <= animation.duration, "an event lies outside its animation");
}

void validateSkeleton(const SkeletonFile& file)
{
    int index = 0;
    for (const BoneData& bone : file.bones)
        require(bone.parent >= None && bone.parent < index++, "a bone comes before its parent");
    for (const SlotData& slot : file.slots)
        requireIndex(slot.bone, file.bones, "a slot's bone does not exist");
    for (const SkinData& skin : file.skins)
        for (const AttachmentData& attachment : skin.attachments)
            validateAttachment(file, attachment);
    for (const AnimationData& animation : file.animations)
        validateAnimation(file, animation);
}

} // namespace

std::string AtlasFile::encode() const
{
    return engine::flat::encode(AtlasTag, *this);
}

std::optional<AtlasFile> AtlasFile::decode(std::string_view bytes, std::string& error)
{
    return engine::flat::decode<AtlasFile>(AtlasTag, bytes, error, validateAtlas);
}

std::string SkeletonFile::encode() const
{
    return engine::flat::encode(SkeletonTag, *this);
}

std::optional<SkeletonFile> SkeletonFile::decode(std::string_view bytes, std::string& error)
{
    return engine::flat::decode<SkeletonFile>(SkeletonTag, bytes, error, validateSkeleton);
}

} // namespace skeletal
