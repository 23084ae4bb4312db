// A skeleton file joined to the pictures of its atlas. It never changes, so any number of skeletons may share it.
#pragma once

#include "platform/engine/core/Object.h"
#include "platform/skeletal/SkeletonFile.h"

#include <map>
#include <memory>

namespace engine {
class Texture;
}

namespace skeletal {

struct Atlas {
    /// Null when the file is missing or damaged. A page whose picture is missing has no texture.
    static std::shared_ptr<const Atlas> load(const std::string& atlasFile);

    std::vector<AtlasRegion> regions;
    std::vector<engine::Ref<engine::Texture>> pages;
};

struct Attachment {
    const AttachmentData* data = nullptr;
    engine::Texture* texture = nullptr;
    std::vector<engine::Vec2> vertices; ///< Before any bone has moved them.
    std::vector<engine::Vec2> uvs;
    std::vector<uint16_t> triangles;
};

class SkeletonData {
public:
    /// Null when the file is missing or damaged, or there is no atlas. `scale` enlarges the whole skeleton.
    static std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile, std::shared_ptr<const Atlas> atlas,
                                                    float scale = 1);
    SkeletonData(SkeletonFile file, std::shared_ptr<const Atlas> atlas, float scale);
    SkeletonData(const SkeletonData&) = delete;

    const SkeletonFile& getFile() const { return _file; }
    float getScale() const { return _scale; }
    const AnimationData* findAnimation(std::string_view name) const;
    /// From that skin, or else from the default one. Null when neither has it.
    const Attachment* findAttachment(size_t skin, int slot, const std::string& name) const;
    /// From the skeleton's space into the bone's, in the setup pose.
    const engine::Mat4& getInverseSetup(int bone) const { return _inverseSetups[bone]; }

private:
    using SlotAttachments = std::map<std::string, Attachment>;

    SkeletonFile _file;
    std::shared_ptr<const Atlas> _atlas;
    float _scale;
    std::vector<std::vector<SlotAttachments>> _skins;
    std::vector<engine::Mat4> _inverseSetups;
};

engine::Mat4 transformOf(const Placement& placement);

} // namespace skeletal
