/*
 * Works out rotation and stretch for limbs that reach for a target joint and writes them into the
 * motion as ordinary tracks. For each frame, a Moment samples the motion, falling back on the
 * rig's rest values, and gives the vector from the limb to its target. The law of cosines then
 * yields the angles of a two-piece limb. The finished curves replace the limb's old tracks only
 * after the last frame.
 */
#include "tools/content/motions/Limbs.h"

#include "platform/engine/core/Planar.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using cutout::Property;

constexpr float FullTurn = 360;
/// Keeps the angles defined when the target lies on the limb's own joint.
constexpr float ShortestReach = 0.01f;

struct Moment {
    const cutout::Rig& rig;
    const cutout::Motion& motion;
    float frame;

    float value(int32_t part, Property property) const
    {
        for (const cutout::Track& track : motion.tracks) {
            if (track.part == part && track.property == property)
                return engine::sampleCurve(track.keys, frame);
        }
        return restValue(rig.parts[part], property);
    }

    engine::Vec2 position(int32_t part) const { return {value(part, Property::X), value(part, Property::Y)}; }

    // Goes up to the root and multiplies the transforms on the way back, parent first.
    engine::Mat4 joint(int32_t part) const
    {
        if (part == cutout::None)
            return engine::Mat4(1);
        const engine::Vec2 scale(value(part, Property::ScaleX), value(part, Property::ScaleY));
        return joint(rig.parts[part].parent) *
               engine::planarTransform(position(part), value(part, Property::Rotation), scale);
    }

    /// From the limb's joint to its target, in the space that the limb turns in.
    engine::Vec2 reach(const Limb& limb) const
    {
        // Column 3 of a joint's matrix is its origin. A parent scaled to 0 has no inverse, which
        // shows as a value that is not finite and is treated as a reach of 0.
        const engine::Vec4 target = glm::inverse(joint(rig.parts[limb.upper].parent)) * joint(limb.target)[3];
        const bool isFlattened = !std::isfinite(target.x + target.y);
        return isFlattened ? engine::Vec2(0) : engine::Vec2(target) - position(limb.upper);
    }
};

/// The angle of a triangle between the sides `a` and `b`; 0 or 180 when the sides do not close.
float angleBetween(float a, float b, float opposite)
{
    // Sides 3 and 4 opposite 5 give acos(0) = 90. The clamp covers a target that is too far or too
    // near, where acos would have no answer.
    return glm::degrees(std::acos(std::clamp((a * a + b * b - opposite * opposite) / (2 * a * b), -1.f, 1.f)));
}

void replaceTrack(cutout::Motion& motion, int32_t part, Property property, engine::Curve<float> keys)
{
    std::erase_if(motion.tracks, [&](const auto& track) { return track.part == part && track.property == property; });
    // A curve that never changes needs only its first key.
    if (std::ranges::all_of(keys, [&](const auto& key) { return key.value == keys.front().value; }))
        keys.resize(1);
    motion.tracks.push_back({part, property, std::move(keys)});
}

} // namespace

void bakeLimb(const Limb& limb, const cutout::Rig& rig, cutout::Motion& motion)
{
    const bool isJointed = limb.lower != cutout::None;
    // The lower piece hangs straight below the upper joint at rest, so its negated y is the upper
    // piece's length.
    const float upperLength = isJointed ? -rig.parts[limb.lower].position.y : 0;
    const float side = limb.bend > 0 ? 1 : -1;
    engine::Curve<float> turns, bends, stretches;
    // Both ends are included, so there are frameCount + 1 keys, and at least one even for a count
    // of 0.
    for (int frame = 0; frame <= std::max(motion.frameCount, 0); ++frame) {
        const auto time = float(frame);
        const engine::Vec2 reach = Moment{rig, motion, time}.reach(limb);
        const float distance = std::max(glm::length(reach), ShortestReach);
        // Down is 0 degrees: a reach of (0, -10) gives 0 and one of (-10, 0) gives 90.
        float turn = glm::degrees(std::atan2(-reach.x, -reach.y));
        float stretch = distance / (upperLength + limb.length);
        if (isJointed) {
            turn += side * angleBetween(upperLength, distance, limb.length);
            // A straight limb has 180 degrees between its pieces and so a bend of 0; a right angle
            // gives 90 to either side.
            bends.push_back({time, side * (angleBetween(upperLength, limb.length, distance) - FullTurn / 2)});
            // A jointed limb bends when the target is near and so never shrinks, whereas a single
            // piece may go below 1.
            stretch = std::max(stretch, 1.f);
        }
        // Between two frames the player must go the short way round.
        if (!turns.empty())
            turn = turns.back().value + std::remainder(turn - turns.back().value, FullTurn);
        // A turn of 170 followed by -170 is stored as 190, a step of 20 instead of 340.
        turns.push_back({time, turn});
        stretches.push_back({time, stretch});
    }
    replaceTrack(motion, limb.upper, Property::Rotation, std::move(turns));
    replaceTrack(motion, limb.upper, Property::ScaleY, std::move(stretches));
    if (isJointed)
        replaceTrack(motion, limb.lower, Property::Rotation, std::move(bends));
}

float restValue(const cutout::Part& part, Property property)
{
    switch (property) {
    case Property::X: return part.position.x;
    case Property::Y: return part.position.y;
    case Property::Rotation: return part.rotation;
    case Property::ScaleX: return part.scale.x;
    case Property::ScaleY: return part.scale.y;
    case Property::Opacity: return part.opacity;
    // Colour tracks run from 0 to 1, while the part keeps bytes.
    case Property::Red: return part.color.r / 255.f;
    case Property::Green: return part.color.g / 255.f;
    case Property::Blue: return part.color.b / 255.f;
    case Property::Cell: return float(part.cell);
    case Property::Order: return float(part.order);
    case Property::Visible: return part.visible;
    }
    return 0;
}

} // namespace content
