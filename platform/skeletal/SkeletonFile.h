// A skeleton (NAME.json) and the atlas of its pictures (NAME.atlas). Both are flat binary files, whatever their
// endings.
//
// Y points up, rotations are in degrees clockwise, and time is in seconds. The origin is the node's position: a
// monster's feet. A bone is placed in its parent's space.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace skeletal {

constexpr int32_t None = -1;

struct AtlasRegion {
    std::string name;
    int32_t page = 0;
    engine::Rect rect; ///< In pixels from the page's top left. Leave 2 between regions.
};

struct AtlasFile {
    std::vector<std::string> pages; ///< PNGs relative to the atlas's folder. One page is one draw call.
    std::vector<AtlasRegion> regions;

    std::string encode() const;
    /// Nothing, and the reason in `error`, for a file that is cut, damaged or inconsistent.
    static std::optional<AtlasFile> decode(std::string_view bytes, std::string& error);
};

struct Placement {
    engine::Vec2 position{0};
    float rotation = 0;
    engine::Vec2 scale{1};
};

struct BoneData {
    std::string name;
    int32_t parent = None; ///< An earlier bone.
    Placement setup;
};

enum class BlendMode : uint8_t { Normal, Additive, Multiply, Screen, Last = Screen };

/// A place on a bone that shows one attachment at a time. Slots draw in list order, the first at the back.
struct SlotData {
    std::string name;
    int32_t bone = 0;
    std::string attachment; ///< Shown in the setup pose; empty for none.
    engine::Vec4 color{1};  ///< Red, green, blue and alpha from 0 to 1.
    BlendMode blend = BlendMode::Normal;
};

struct BoneWeight {
    int32_t bone = 0;
    float weight = 1;
};

struct MeshVertex {
    /// A mesh's is in the space of the slot's bone. A skinned mesh's is in the skeleton's space, in the setup pose.
    engine::Vec2 position{0};
    engine::Vec2 uv{0};              ///< 0 to 1 across the atlas region, from its top left.
    std::vector<BoneWeight> weights; ///< Skinned meshes only. They add up to 1.
};

enum class AttachmentType : uint8_t { Region, Mesh, SkinnedMesh, Last = SkinnedMesh };

struct AttachmentData {
    int32_t slot = 0;
    std::string name;
    std::string region; ///< In the atlas.
    AttachmentType type = AttachmentType::Region;
    engine::Vec4 color{1};

    // Regions
    Placement placement; ///< Of the picture's centre, in the bone's space.
    engine::Size size;   ///< In units, whatever the region's size in pixels.

    // Meshes
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> triangles;
};

/// The first skin is the default: it supplies whatever the chosen skin lacks.
struct SkinData {
    std::string name;
    std::vector<AttachmentData> attachments;
};

/// Relative to the setup pose: X, Y and Rotation are added to it, the scales multiply it.
enum class BoneProperty : uint8_t { X, Y, Rotation, ScaleX, ScaleY, Last = ScaleY };

struct BoneTrack {
    int32_t bone = 0;
    BoneProperty property = BoneProperty::X;
    engine::Curve<float> keys;
};

struct AttachmentKey {
    float time = 0;
    std::string attachment; ///< Empty hides the slot.
};

/// Either list may be empty.
struct SlotTrack {
    int32_t slot = 0;
    engine::Curve<engine::Vec4> colors; ///< They replace the setup colour.
    std::vector<AttachmentKey> attachments;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int32_t> slots; ///< Every slot once, the first at the back.
};

struct EventKey {
    float time = 0;
    std::string name;
};

/// Whatever an animation has no track for is in the setup pose.
struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
    std::vector<DrawOrderKey> drawOrders;
    std::vector<EventKey> events;
};

struct SkeletonFile {
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;

    std::string encode() const;
    /// Nothing, and the reason in `error`, for a file that is cut, damaged or inconsistent.
    static std::optional<SkeletonFile> decode(std::string_view bytes, std::string& error);
};

} // namespace skeletal
