#pragma once

#include "platform/cutout/Pose.h"

#include <memory>
#include <unordered_map>

namespace ss {

/// What all cut-out players share: decoded files, and the buffer in which they work out their poses.
class SS5Manager {
public:
    static SS5Manager* getInstance();

    /// Makes room for rigs of this many parts, so that posing does not allocate.
    void createEffectBuffer(size_t entries) { _poses.reserve(entries); }
    std::vector<cutout::PartPose>& getPoseBuffer() { return _poses; }

    /// Null, with a miss or a line in the log, when the file is missing or damaged.
    std::shared_ptr<const cutout::MotionFile> load(const std::string& path);
    /// Once a frame: forgets the files that nobody uses.
    void update();

private:
    /// By content, so that a file that has been downloaded anew is never taken for the old one.
    std::unordered_map<std::string, std::shared_ptr<const cutout::MotionFile>> _files;
    std::vector<cutout::PartPose> _poses;
};

} // namespace ss

namespace ssv3 = ss;
