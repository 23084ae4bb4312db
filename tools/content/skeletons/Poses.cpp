// Animations are written as timed poses. A pose may name parts that a figure lacks, which lets a family share it.
#include "tools/content/language/Functions.h"
#include "tools/content/skeletons/Figure.h"

#include <algorithm>
#include <numbers>

namespace content {
namespace {

using skeletal::BoneProperty;

constexpr float FramesPerSecond = 30;
/// The part of a cycle by which each joint of a bending part trails the one before it.
constexpr float JointLag = 0.14f;

// What one key of a placement drives. `rest` stands in where a pose leaves the key out, and a
// track that holds nothing else is dropped. That test comes after mirroring and scaling, so a
// channel whose rest is not 0 must be neither mirrored nor a length.
struct Channel {
    std::string_view key;
    BoneProperty property;
    float rest;
    bool isMirrored; ///< Runs the other way on the left one of a pair.
    bool isLength;
};

constexpr Channel Channels[] = {
    {"x", BoneProperty::X, 0, true, true},
    {"y", BoneProperty::Y, 0, false, true},
    {"turn", BoneProperty::Rotation, 0, true, false},
    {"sx", BoneProperty::ScaleX, 1, false, false},
    {"sy", BoneProperty::ScaleY, 1, false, false},
};

struct TimedPose {
    float time;
    Value pose;
    engine::KeyEasing easing; ///< Towards the next.
};

// Turns one entry of "animations" into tracks. The constructor checks and resolves all keys, and
// `animation` then only reads them. It holds references, so the description, the poses, the figure
// and the scope must outlive it.
class Animator {
public:
    Animator(const Value& source, const Value& poses, const Figure& figure, const Scope& scope)
        : _source(source), _poses(poses), _figure(figure), _scope(scope), _frames(source.required("frames").integer())
    {
        source.allowKeys({"name", "frames", "keys", "still"});
        for (const Value& key : source.required("keys").items()) {
            const Value::List& fields = key.items();
            if (fields.size() < 2 || fields.size() > 3)
                key.fail("a key is [frame, pose] or [frame, pose, easing that leads to it]");
            // Times must rise strictly, so two keys on one frame are refused, while a key on the
            // last frame itself is allowed.
            const float time = fields[0].real() / FramesPerSecond;
            if (fields[0].real() > _frames || (!_keys.empty() && time <= _keys.back().time))
                key.fail("keys must be in order and within the animation's frames");
            // The easing is written on the key it leads to but stored on the one before, whose
            // default it replaces.
            if (!_keys.empty() && fields.size() == 3)
                _keys.back().easing = easingOf(fields[2]);
            _keys.push_back({time, poseNamed(fields[1]), engine::KeyEasing::InOut});
        }
    }

    skeletal::AnimationData animation() const
    {
        skeletal::AnimationData result{_source.required("name").text(), _frames / FramesPerSecond};
        for (const FigurePart& part : _figure.parts) {
            for (const Channel& channel : Channels) {
                // Only turning runs along a bending part.
                const size_t joints = channel.property == BoneProperty::Rotation ? part.bones.size() : 1;
                for (size_t joint = 0; joint < joints; ++joint) {
                    const engine::Curve<float> keys = curveOf(part, channel, joint);
                    // One key off its rest keeps the whole track, resting keys included, since the
                    // curve has to come back through them.
                    if (std::ranges::any_of(keys, [&](const auto& key) { return key.value != channel.rest; }))
                        result.bones.push_back({part.bones[joint], channel.property, keys});
                }
            }
            if (part.slot != skeletal::None)
                result.slots.push_back(slotTrackOf(part));
        }
        return result;
    }

private:
    /// "a+b" is the pose a with the parts of b put over it.
    Value poseNamed(const Value& names) const
    {
        Value pose(Value::Map{}, names.where());
        // For "walk+blink" the first pass takes "walk"; the second starts at 5, finds no further
        // "+" and takes the remainder, which also ends the loop.
        for (size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = names.text().find('+', start);
            const std::string name = names.text().substr(start, end - start);
            if (!_poses.has(name))
                names.fail("there is no pose \"" + name + "\"");
            pose = pose.overriddenBy(_poses[name]);
        }
        return pose;
    }

    // Each joint of a bending part gets the posed turn in full, not a share of it; `joint` only
    // delays the sway.
    engine::Curve<float> curveOf(const FigurePart& part, const Channel& channel, size_t joint) const
    {
        // On a mirrored part at a scale of 0.5, an x of 10 becomes -5, while sx keeps a factor of
        // 1. The sway below takes the same factor, so a pair sways as mirror images.
        const float factor = (channel.isMirrored && part.isMirrored ? -1 : 1) * (channel.isLength ? _figure.scale : 1);
        engine::Curve<float> posed;
        for (const TimedPose& key : _keys) {
            // An entry for "arm_l" replaces the one for "arm" as a whole: a key that it lacks goes
            // to its rest, not to the shared entry.
            const Value placement = key.pose[key.pose.has(part.name) ? part.name : part.baseName];
            placement.allowKeys({"x", "y", "turn", "sx", "sy"});
            posed.push_back({key.time, placement[channel.key].real(channel.rest) * factor, key.easing});
        }
        const Value sway = part.source["sway"];
        sway.allowKeys({"x", "y", "turn", "sx", "sy", "period", "lag"});
        if (!sway.has(channel.key) || _source["still"].flag(false))
            return posed;

        // Whole cycles only, so that every animation begins where any other ends.
        const float cycles = std::round(_frames / sway["period"].real(60));
        // Counted in cycles: with a lag of 0.1 the third joint trails by 0.1 + 2 * 0.14 = 0.38 of
        // a cycle.
        const float lag = sway["lag"].real(0) + JointLag * joint;
        engine::Curve<float> swaying;
        // One key a frame, both ends included, so 30 frames give 31 keys. The easing between poses
        // is sampled into them.
        for (int frame = 0; frame <= _frames; ++frame) {
            const float time = frame / FramesPerSecond;
            // 100 frames with a period of 60 round from 1.67 to 2 cycles. Under half a period
            // there are 0, and the wave stays at the value that its lag gives.
            const float wave = std::sin(2 * std::numbers::pi_v<float> * (cycles * frame / _frames - lag));
            swaying.push_back({time, engine::sampleCurve(posed, time) + wave * sway[channel.key].real() * factor});
        }
        return swaying;
    }

    skeletal::SlotTrack slotTrackOf(const FigurePart& part) const
    {
        skeletal::SlotTrack track{part.slot};
        // One tinted key is enough to give every key a colour, white where its pose has no tint,
        // so that a tint does not last beyond its own pose.
        const bool isTinted = std::ranges::any_of(_keys, [](const TimedPose& key) { return key.pose.has("tint"); });
        for (const TimedPose& key : _keys) {
            const std::string look = key.pose["look"].text(PlainLook);
            // A part without the look asked for shows what its slot holds at rest, so one pose can
            // change some parts and leave the others as they are.
            const std::string shown = part.looks.contains(look) ? look : _figure.skeleton.slots[part.slot].attachment;
            if (track.attachments.empty() || track.attachments.back().attachment != shown)
                track.attachments.push_back({key.time, shown});
            if (isTinted)
                track.colors.push_back({key.time, tintOf(key.pose)});
        }
        return track;
    }

    engine::Vec4 tintOf(const Value& pose) const
    {
        if (!pose.has("tint"))
            return engine::Vec4(1);
        const engine::Rgba tint = colorOf(pose["tint"], _scope);
        return engine::Vec4(tint.r, tint.g, tint.b, tint.a) / 255.f;
    }

    const Value& _source;
    const Value& _poses;
    const Figure& _figure;
    const Scope& _scope;
    int _frames;
    std::vector<TimedPose> _keys;
};

} // namespace

std::vector<skeletal::AnimationData> animationsOf(const Value& description, const Figure& figure, const Scope& scope)
{
    std::vector<skeletal::AnimationData> animations;
    // Kept in a local through the loop, because each Animator refers to it.
    const Value poses = description["poses"];
    for (const Value& source : description.required("animations").items())
        animations.push_back(Animator(source, poses, figure, scope).animation());
    return animations;
}

} // namespace content
