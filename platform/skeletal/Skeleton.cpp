/*
 * Holds the changing pose of a skeleton whose shared data stays constant. Setup pose and
 * animations write local placements, colors, attachments and the draw order;
 * updateWorldTransform() then turns the placements into matrices, and computeWorldVertices() uses
 * those to place an attachment. After a change to a bone the matrices are stale until
 * updateWorldTransform() runs again.
 */
#include "platform/skeletal/Skeleton.h"

#include "platform/engine/core/Planar.h"

#include <algorithm>
#include <numeric>

namespace skeletal {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data))
{
    // Bones and slots point into the data, which `_data` keeps alive.
    for (const BoneData& bone : _data->getFile().bones)
        bones.push_back({&bone, bone.setup});
    for (const SlotData& slot : _data->getFile().slots)
        slots.push_back({&slot});
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name)
{
    const auto found = std::ranges::find_if(bones, [&](const Bone& bone) { return bone.data->name == name; });
    return found == bones.end() ? nullptr : &*found;
}

bool Skeleton::setSkin(std::string_view name)
{
    const std::vector<SkinData>& skins = _data->getFile().skins;
    const auto found = std::ranges::find(skins, name, &SkinData::name);
    if (found == skins.end())
        return false;
    // This must come before the loop, since setAttachment() looks names up in the current skin. A
    // slot that shows nothing falls back to the name in its setup, so one that was emptied on
    // purpose may fill again.
    _skin = found - skins.begin();
    for (int index = 0; const Slot& slot : slots)
        setAttachment(index++, slot.attachment ? slot.attachment->data->name : slot.data->attachment);
    return true;
}

void Skeleton::setAttachment(int slot, const std::string& name)
{
    slots[slot].attachment = name.empty() ? nullptr : _data->findAttachment(_skin, slot, name);
}

void Skeleton::setBonesToSetupPose()
{
    for (Bone& bone : bones)
        bone.local = bone.data->setup;
}

void Skeleton::setSlotsToSetupPose()
{
    drawOrder.resize(slots.size());
    // Back to the order of the slots themselves: 0, 1, 2 and so on.
    std::iota(drawOrder.begin(), drawOrder.end(), 0);
    for (int index = 0; Slot & slot : slots) {
        slot.color = slot.data->color;
        setAttachment(index++, slot.data->attachment);
    }
}

void Skeleton::applyBones(const AnimationData& animation, float time)
{
    // Values are relative to the setup pose, not to the current one, so a later animation replaces
    // what an earlier one did to the same property. A setup x of 10 with a value of 5 gives 15; a
    // setup scale of 2 with a value of 1.5 gives 3.
    for (const BoneTrack& track : animation.bones) {
        Placement& local = bones[track.bone].local;
        const Placement& setup = bones[track.bone].data->setup;
        const float value = engine::sampleCurve(track.keys, time);
        switch (track.property) {
        case BoneProperty::X: local.position.x = setup.position.x + value; break;
        case BoneProperty::Y: local.position.y = setup.position.y + value; break;
        case BoneProperty::Rotation: local.rotation = setup.rotation + value; break;
        case BoneProperty::ScaleX: local.scale.x = setup.scale.x * value; break;
        case BoneProperty::ScaleY: local.scale.y = setup.scale.y * value; break;
        }
    }
}

void Skeleton::applySlots(const AnimationData& animation, float time)
{
    for (const SlotTrack& track : animation.slots) {
        Slot& slot = slots[track.slot];
        slot.color = engine::sampleCurve(track.colors, time, slot.color);
        // Without a key the slot keeps the attachment that the setup pose or a lower track gave
        // it.
        if (const AttachmentKey* key = engine::keyAt(track.attachments, time))
            setAttachment(track.slot, key->attachment);
    }
    if (const DrawOrderKey* key = engine::keyAt(animation.drawOrders, time))
        drawOrder = key->slots;
}

void Skeleton::updateWorldTransform()
{
    const engine::Mat4 root = engine::planarTransform({0, 0}, 0, engine::Vec2(flipX ? -1 : 1, 1) * _data->getScale());
    // A parent has to stand before its children in the list, or they would use its matrix from the
    // previous call.
    for (Bone& bone : bones) {
        bone.world = (bone.data->parent == None ? root : bones[bone.data->parent].world) * transformOf(bone.local);
        bone.worldX = bone.world[3].x;
        bone.worldY = bone.world[3].y;
    }
}

void Skeleton::computeWorldVertices(const Slot& slot, std::vector<engine::Vec2>& vertices) const
{
    const Attachment& attachment = *slot.attachment;
    vertices.clear();
    if (attachment.data->type != AttachmentType::SkinnedMesh) {
        for (const engine::Vec2 vertex : attachment.vertices)
            vertices.push_back(engine::transformPoint(bones[slot.data->bone].world, vertex));
        return;
    }
    // A skinned vertex is carried from the setup pose into each bone's own space, out again by the
    // bone's present matrix, and averaged by weight. If two bones put it at x 10 and 14 with
    // weights 0.75 and 0.25, it lands at 11.
    for (const MeshVertex& vertex : attachment.data->vertices) {
        engine::Vec2 sum(0);
        for (const auto& [bone, weight] : vertex.weights) {
            const engine::Vec2 local = engine::transformPoint(_data->getInverseSetup(bone), vertex.position);
            sum += engine::transformPoint(bones[bone].world, local) * weight;
        }
        vertices.push_back(sum);
    }
}

} // namespace skeletal
