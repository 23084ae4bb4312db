#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace support {

/// A fresh folder that is removed with all it holds.
class TempFolder {
public:
    TempFolder() : _path(std::filesystem::temp_directory_path() / "vezu-test-XXXXXX")
    {
        if (!mkdtemp(_path.data()))
            throw std::runtime_error("cannot create " + _path);
        _path += '/';
    }
    TempFolder(const TempFolder&) = delete;
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    /// Ends in "/".
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

} // namespace support
