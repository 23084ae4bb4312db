// A jointed creature as it was written: parts drawn in one shared space, each on a bone of its own.
#pragma once

#include "platform/skeletal/SkeletonFile.h"
#include "tools/content/language/Scope.h"

namespace content {

/// The look that a part shows unless a pose asks for another that it has.
constexpr const char* PlainLook = "plain";

struct FigurePart {
    std::string name;     ///< With "_l" or "_r" for one of a pair.
    std::string baseName; ///< The same for both of a pair.
    bool isMirrored = false;
    Value source;
    std::map<std::string, std::string> looks; ///< SVG markup, not mirrored.
    /// Its own bone, then those along which it bends.
    std::vector<int32_t> bones;
    int32_t slot = skeletal::None;
};

struct Figure {
    Figure(const Value& description, const Scope& scope);

    /// The whole figure at rest, with Y pointing down.
    std::string markup(const std::string& look) const;

    float scale;                      ///< Of the skeleton's units and pixels to the drawing's.
    std::vector<FigurePart> parts;    ///< The first is at the back, and is the root.
    std::vector<engine::Vec2> pivots; ///< Of each bone, in the skeleton's space.
    engine::Vec2 offset{0};           ///< Of the drawing's origin, in the skeleton's space.
    skeletal::SkeletonFile skeleton;  ///< Bones and slots only.

private:
    void addBones(FigurePart& part, size_t depth);
};

/// The animations of a description, from its poses.
std::vector<skeletal::AnimationData> animationsOf(const Value& description, const Figure& figure, const Scope& scope);

} // namespace content
