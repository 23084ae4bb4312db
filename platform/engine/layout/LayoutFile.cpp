/*
 * Defines the binary form of a compiled layout and checks what is read from it. The field lists
 * tell the flat format which members to store and in what order, from the small types up to the
 * whole file. `encode` and `decode` share these lists and the tag, and `decode` also passes
 * `validate`, so that code using a decoded timeline can rely on its rules.
 */
#include "platform/engine/layout/LayoutFile.h"

#include "platform/engine/core/FlatValues.h"

#include <algorithm>

namespace engine {

// The order of the fields is the file format.
FLAT_FIELDS(ImageSource, r.name, r.sheet);
FLAT_FIELDS(CommonProperties, r.position, r.size, r.anchor, r.scale, r.rotation, r.zOrder, r.tag, r.visible, r.color,
            r.opacity, r.cascade, r.overlay);
// Every kind of node lists all of these, whatever it reads. A member missing here would not be
// stored, though the defaulted comparison would still see it.
FLAT_FIELDS(KindProperties, r.file, r.loopClip, r.image, r.pressedImage, r.disabledImage, r.fillImage, r.knobImage,
            r.slices, r.flipX, r.flipY, r.blend, r.text, r.fontSize, r.textColor, r.align, r.verticalAlign, r.wrap,
            r.outlineWidth, r.outlineColor, r.placeholder, r.maxLength, r.touchEnabled, r.clipping, r.backgroundColor,
            r.direction, r.innerSize, r.bounce, r.itemSpacing, r.percent, r.reversed);
FLAT_FIELDS(LayoutNode, r.kind, r.name, r.customClass, r.customProperty, r.common, r.own, r.children);
FLAT_FIELDS(TimelineKey, r.frame, r.value, r.image, r.easing);
FLAT_FIELDS(TimelineTrack, r.path, r.property, r.firstFrame, r.lastFrame, r.keys);
FLAT_FIELDS(TimelineClip, r.name, r.startFrame, r.endFrame);
FLAT_FIELDS(TimelineEvent, r.frame, r.name);
FLAT_FIELDS(TimelineData, r.duration, r.tracks, r.clips, r.events);
FLAT_FIELDS(LayoutFile, r.root, r.timeline);

namespace {

constexpr std::string_view Tag = "VLY1";

void validate(const LayoutFile& file)
{
    const auto require = flat::Reader::require;
    require(file.timeline.duration >= 0, "the timeline's length is negative");
    for (const TimelineTrack& track : file.timeline.tracks) {
        // Emptiness is tested first, since `front` needs a key. Together with the order checked
        // next, a first key at 0 or later means that no key lies before frame 0.
        require(!track.keys.empty() && track.keys.front().frame >= 0, "a track has no keys, or one before frame 0");
        // Equal frames pass: 0, 10, 10, 30 is in order, while 10, 5 is not.
        require(std::ranges::is_sorted(track.keys, {}, &TimelineKey::frame), "a track's keys are out of order");
    }
    // A clip from 20 to 20 is valid and lasts one frame; 20 to 19 is refused.
    for (const TimelineClip& clip : file.timeline.clips)
        require(0 <= clip.startFrame && clip.startFrame <= clip.endFrame, "a clip ends before it starts");
}

} // namespace

std::string LayoutFile::encode() const
{
    return flat::encode(Tag, *this);
}

std::optional<LayoutFile> LayoutFile::decode(std::string_view bytes, std::string& error)
{
    return flat::decode<LayoutFile>(Tag, bytes, error, validate);
}

} // namespace engine
