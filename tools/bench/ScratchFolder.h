#pragma once

#include <filesystem>
#include <string>

#include <unistd.h>

namespace bench {

/// A folder for one figure's files, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder() { std::filesystem::create_directories(path); }
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    /// Ends in "/".
    const std::string path = std::filesystem::temp_directory_path() / ("vezu-bench-" + std::to_string(getpid()) + "/");
};

} // namespace bench
