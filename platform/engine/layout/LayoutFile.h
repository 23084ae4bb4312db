// A compiled layout as plain data: a node tree and its timeline, with the flat binary form of ".csb" files.
//
// Every property is optional, because the loader applies only what a file states: a view that hides itself in `init`
// must stay hidden. Nothing here needs a running engine, so the content builder shares it.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/Geometry.h"
#include "platform/engine/text/TextStyle.h"
#include "platform/engine/widgets/ScrollDirection.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NodeKind : uint8_t {
    Node,
    Nested, ///< The root of another layout, named by `file`; stated properties and children are added on top.
    Sprite,
    ImageView,
    Text,
    BitmapText,
    Button,
    Panel,
    ScrollView,
    ListView,
    PageView,
    LoadingBar,
    Slider,
    TextField,
    Particles,
    Last = Particles
};

enum class Blend : uint8_t { Normal, Additive, Last = Additive };

/// A picture file, or a sprite frame when `sheet` names a ".plist".
struct ImageSource {
    std::string name;
    std::string sheet;
    bool operator==(const ImageSource&) const = default;
};

/// What any node may state, custom classes included.
struct CommonProperties {
    std::optional<Vec2> position; ///< Of the anchor, from the parent's lower-left corner.
    std::optional<Size> size;
    std::optional<Vec2> anchor;
    std::optional<Vec2> scale;
    std::optional<float> rotation; ///< Degrees clockwise.
    std::optional<int32_t> zOrder;
    std::optional<int32_t> tag;
    std::optional<bool> visible;
    std::optional<Color> color;
    std::optional<uint8_t> opacity;
    std::optional<bool> cascade; ///< Of colour and opacity. Nodes of the engine's own kinds cascade unless told not to.
    std::optional<bool> overlay; ///< Meant to lie over other texts (`Node::setOverlay`).
    bool operator==(const CommonProperties&) const = default;
};

/// What only some kinds read.
struct KindProperties {
    std::optional<std::string> file;     ///< Nested: layout. Particles: ".plist". Texts: font (".fnt" for BitmapText).
    std::optional<std::string> loopClip; ///< A clip to loop from loading on. Root: of this file. Nested: of that file.

    // Pictures are stretched to the node's size. Panels and scroll views show `image` as their background.
    std::optional<ImageSource> image;
    std::optional<ImageSource> pressedImage;  ///< Button.
    std::optional<ImageSource> disabledImage; ///< Button.
    std::optional<ImageSource> fillImage;     ///< Slider: the filled part.
    std::optional<ImageSource> knobImage;     ///< Slider.
    std::optional<Insets> slices;             ///< Fixed borders of a nine-slice picture, in its pixels.
    std::optional<bool> flipX;
    std::optional<bool> flipY;
    std::optional<Blend> blend;

    // Text, BitmapText, TextField and a Button's title. A Text keeps its stated size; its string is aligned within it.
    std::optional<std::string> text;
    std::optional<float> fontSize;
    std::optional<Rgba> textColor;
    std::optional<TextAlign> align;
    std::optional<VerticalAlign> verticalAlign;
    std::optional<bool> wrap; ///< Break lines at the node's width.
    std::optional<float> outlineWidth;
    std::optional<Rgba> outlineColor;
    std::optional<std::string> placeholder;
    std::optional<int32_t> maxLength;

    std::optional<bool> touchEnabled;
    std::optional<bool> clipping;
    std::optional<Rgba> backgroundColor;
    std::optional<ScrollDirection> direction;
    std::optional<Size> innerSize;
    std::optional<bool> bounce;
    std::optional<float> itemSpacing;
    std::optional<float> percent;
    std::optional<bool> reversed; ///< LoadingBar: fills from the right.
    bool operator==(const KindProperties&) const = default;
};

struct LayoutNode {
    NodeKind kind = NodeKind::Node;
    std::string name;           ///< Arbitrary text.
    std::string customClass;    ///< When set, the reader registered under this name plus "Reader" makes the node.
    std::string customProperty; ///< Free text for the view to read.
    CommonProperties common;
    KindProperties own;
    std::vector<LayoutNode> children;
    bool operator==(const LayoutNode&) const = default;
};

/// Opacity and colour channels run from 0 to 255. Visible (0 or 1) and Image always step.
enum class TrackProperty : uint8_t { X, Y, ScaleX, ScaleY, Rotation, Opacity, Color, Visible, Image, Last = Image };

struct TimelineKey {
    int32_t frame = 0;
    Vec3 value{0, 0, 0}; ///< Only Color uses more than x.
    ImageSource image;
    KeyEasing easing = KeyEasing::Linear;
    bool operator==(const TimelineKey&) const = default;
};

struct TimelineTrack {
    std::vector<std::string> path; ///< Child names down from the node that runs the timeline; empty for that node.
    TrackProperty property = TrackProperty::X;
    /// The track writes only within these frames, so one clip's tracks leave the other clips alone.
    int32_t firstFrame = 0;
    int32_t lastFrame = std::numeric_limits<int32_t>::max();
    std::vector<TimelineKey> keys; ///< At least one, by ascending frame. The outer values hold beyond them.
    bool operator==(const TimelineTrack&) const = default;
};

/// Both ends are included. Clips should not share frames.
struct TimelineClip {
    std::string name;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    bool operator==(const TimelineClip&) const = default;
};

struct TimelineEvent {
    int32_t frame = 0;
    std::string name;
    bool operator==(const TimelineEvent&) const = default;
};

struct TimelineData {
    static constexpr float FramesPerSecond = 60;

    int32_t duration = 0; ///< The last frame.
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineClip> clips;
    std::vector<TimelineEvent> events;
    bool operator==(const TimelineData&) const = default;
};

struct LayoutFile {
    LayoutNode root;
    TimelineData timeline;

    std::string encode() const;
    /// Empty, with the reason in `error`, for anything but a whole and consistent file.
    static std::optional<LayoutFile> decode(std::string_view bytes, std::string& error);
    bool operator==(const LayoutFile&) const = default;
};

} // namespace engine
