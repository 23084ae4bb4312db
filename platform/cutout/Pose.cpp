/*
 * Works out where each part of a rig stands at one frame, and how it looks. A part starts from its
 * rest values, the motion's tracks then overwrite single properties, and a last pass brings
 * opacity and color into range and hangs each part on its parent. The passes cannot be swapped,
 * because a child takes over its parent's finished joint and opacity.
 */
#include "platform/cutout/Pose.h"

#include "platform/engine/core/Planar.h"

#include <algorithm>

namespace cutout {
namespace {

/// Keeps an order times a rig's size inside an int.
constexpr float MaxOrder = 30000;

// Takes a key's value as it stands, without blending. Where `keyAt` finds no key the first one
// counts, so `keys` must not be empty.
float switched(const engine::Curve<float>& keys, float frame)
{
    const auto* key = engine::keyAt(keys, frame);
    return (key ? *key : keys.front()).value;
}

void applyTrack(const Track& track, float frame, PartPose& pose)
{
    const auto value = [&] { return engine::sampleCurve(track.keys, frame); };
    switch (track.property) {
    case Property::X: pose.position.x = value(); break;
    case Property::Y: pose.position.y = value(); break;
    case Property::Rotation: pose.rotation = value(); break;
    case Property::ScaleX: pose.scale.x = value(); break;
    case Property::ScaleY: pose.scale.y = value(); break;
    case Property::Opacity: pose.opacity = value(); break;
    case Property::Red: pose.color.r = value(); break;
    case Property::Green: pose.color.g = value(); break;
    case Property::Blue: pose.color.b = value(); break;
    case Property::Cell: pose.cell = int32_t(switched(track.keys, frame)); break;
    // Clamped while still a float, since a cast from outside the range of int32_t is undefined:
    // 50000 becomes 30000.
    case Property::Order: pose.order = int32_t(std::clamp(switched(track.keys, frame), -MaxOrder, MaxOrder)); break;
    case Property::Visible: pose.visible = switched(track.keys, frame) != 0; break;
    }
}

} // namespace

void samplePose(const Rig& rig, const Motion* motion, float frame, std::vector<PartPose>& poses)
{
    poses.clear();
    for (const Part& part : rig.parts) {
        const engine::Vec3 color = engine::Vec3(part.color.r, part.color.g, part.color.b) / 255.f;
        const auto order = int32_t(std::clamp(float(part.order), -MaxOrder, MaxOrder));
        poses.push_back({part.position, part.scale, part.rotation, part.opacity, color, part.cell, order, part.visible,
                         engine::Mat4(1)});
    }
    // A track replaces the rest value rather than adding to it.
    if (motion)
        for (const Track& track : motion->tracks)
            applyTrack(track, frame, poses[track.part]);

    // A parent must stand before its children in `rig.parts`. A child at opacity 0.5 under a
    // parent at 0.5 ends at 0.25; color and visibility are not inherited here.
    for (size_t index = 0; index < poses.size(); ++index) {
        PartPose& pose = poses[index];
        // Easings overshoot.
        pose.opacity = std::clamp(pose.opacity, 0.f, 1.f);
        pose.color = glm::clamp(pose.color, 0.f, 1.f);
        pose.joint = engine::planarTransform(pose.position, pose.rotation, pose.scale);
        if (const int32_t parent = rig.parts[index].parent; parent != None) {
            pose.joint = poses[parent].joint * pose.joint;
            pose.opacity *= poses[parent].opacity;
        }
    }
}

} // namespace cutout
