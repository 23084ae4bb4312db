// A cut-out animation file (".ssbp"): jointed pictures and the motions that move them.
//
// Y points up, rotations are in degrees clockwise, and time is in frames. A part is placed in its parent's space, whose
// origin is the parent's joint; root parts are placed from the player's position. The file's stem is its data key: the
// motion "wait" of "bow.ssbp" is played as "bow/wait". A motion whose own name has a slash is played by that name.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace cutout {

constexpr int32_t None = -1;

/// One picture that cells are cut from. The game swaps it by name for any picture with the same layout.
struct CellMap {
    std::string name;
    std::string image; ///< A PNG relative to the file's folder. Empty: nothing shows until the game supplies one.
};

struct Cell {
    std::string name;
    int32_t cellMap = 0;
    engine::Rect rect;     ///< In pixels from the picture's top left; one pixel is one unit. Leave 2 between cells.
    engine::Vec2 pivot{0}; ///< The joint, in pixels from the rectangle's top left (y down, as in the picture).
};

enum class Blend : uint8_t { Normal, Additive, Multiply, Screen, Last = Screen };

/// A joint, and its rest pose: what holds in a motion that has no track for a property.
struct Part {
    std::string name;
    int32_t parent = None; ///< An earlier part.
    int32_t cell = None;   ///< None is a bare joint.
    engine::Vec2 position{0};
    float rotation = 0;
    engine::Vec2 scale{1}; ///< Negative mirrors.
    float opacity = 1;     ///< 0 to 1, inherited by the children.
    engine::Color color;   ///< Not inherited.
    int32_t order = 0;     ///< Drawing order across the whole rig, higher in front; ties go by place in the list.
    bool visible = true;   ///< Not inherited: use the opacity to hide a whole branch.
    Blend blend = Blend::Normal;
    /// Makes the part a nested player that loops this motion in step with its parent. The motion's rig must come later
    /// in the file than this part's.
    int32_t nestedMotion = None;
};

/// Motions of one rig share their part sprites, so a tint or a label on a part outlasts a change of motion.
struct Rig {
    std::vector<Part> parts;
};

/// Opacity and the colours run from 0 to 1. Cell (an index, or None), Order and Visible switch at their keys.
enum class Property : uint8_t {
    X,
    Y,
    Rotation,
    ScaleX,
    ScaleY,
    Opacity,
    Red,
    Green,
    Blue,
    Cell,
    Order,
    Visible,
    Last = Visible,
};

/// The values replace the rest pose's; they are not offsets. Rotations take no short cut: 0 to 360 is a full turn.
struct Track {
    int32_t part = 0;
    Property property = Property::X;
    engine::Curve<float> keys;
};

/// Reported when the frame is reached. The text "se" with a number plays that sound effect.
struct UserDataKey {
    int32_t frame = 0;
    std::optional<std::string> text;
    std::optional<int32_t> integer;
};

/// Shows the frames 0 to frameCount - 1 and rests on the last. A loop is seamless with a key at frameCount that repeats
/// frame 0.
struct Motion {
    std::string name;
    int32_t rig = 0;
    int32_t frameCount = 1;
    int32_t framesPerSecond = 30;
    std::vector<Track> tracks;
    std::vector<UserDataKey> userData;
};

struct MotionFile {
    std::vector<CellMap> cellMaps;
    std::vector<Cell> cells;
    std::vector<Rig> rigs; ///< At least one. A player has the first one's parts before it plays anything.
    std::vector<Motion> motions;

    std::string encode() const;
    /// Nothing, and the reason in `error`, for a file that is cut, damaged or inconsistent.
    static std::optional<MotionFile> decode(std::string_view bytes, std::string& error);
};

} // namespace cutout
