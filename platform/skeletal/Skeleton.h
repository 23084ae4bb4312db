// One posed copy of a skeleton. Its bones and slots stay where they are in memory for as long as it lives.
#pragma once

#include "platform/skeletal/SkeletonData.h"

namespace skeletal {

struct Bone {
    const BoneData* data = nullptr;
    Placement local;
    engine::Mat4 world{1}; ///< Into the skeleton's space, with its scale and flip.
    float worldX = 0, worldY = 0;
};

struct Slot {
    const SlotData* data = nullptr;
    engine::Vec4 color{1};
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *_data; }
    Bone* findBone(std::string_view name);

    /// Swaps what the slots show for the skin's pictures of the same names. False for an unknown skin.
    bool setSkin(std::string_view name);
    void setAttachment(int slot, const std::string& name);
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    /// Changes what the animation has tracks for, and leaves the rest.
    void applyBones(const AnimationData& animation, float time);
    void applySlots(const AnimationData& animation, float time);

    void updateWorldTransform();
    /// The slot must have an attachment.
    void computeWorldVertices(const Slot& slot, std::vector<engine::Vec2>& vertices) const;

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<int32_t> drawOrder; ///< Indices of slots, the first at the back.
    engine::Vec4 color{1};
    bool flipX = false;
    float time = 0;

private:
    std::shared_ptr<const SkeletonData> _data;
    size_t _skin = 0;
};

} // namespace skeletal
