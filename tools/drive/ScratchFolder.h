#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace drive {

/// A fresh folder below the system's temporary one, removed with all it holds.
class ScratchFolder {
public:
    ScratchFolder() : path(created()) {}
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    /// Ends in "/".
    const std::string path;

private:
    static std::string created()
    {
        std::string name = std::filesystem::temp_directory_path() / "vezu-XXXXXX";
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot create " + name);
        return name + '/';
    }
};

} // namespace drive
