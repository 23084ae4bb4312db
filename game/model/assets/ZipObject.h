#pragma once

#include "game/model/assets/ZipArchive.h"

#include <map>

namespace engine {
class Texture;
}

namespace QVN::Model::Assets {

/// Reads single entries of an archive in place. An entry goes by the first 99 bytes of its name.
class ZipObject {
public:
    ZipObject(const std::string& zipPath, const std::string& password);
    virtual ~ZipObject() = default;

    bool ExistsFile(const std::string& name) const { return _directory.contains(name); }
    /// Sizes are uncompressed; 0 for a missing entry.
    uint64_t GetFileSize(const std::string& name);
    uint64_t GetAllFileSize() const { return _totalSize; }
    /// Sorted. False, with `names` untouched, if the archive could not be read.
    bool GetPaths(std::vector<std::string>& names) const;

    /// Empty if the entry is missing or unreadable.
    std::string createData(const std::string& name);
    bool GetData(const std::string& name, std::vector<char>& bytes);
    /// Decodes the entry that the last of the three calls above named, and caches the texture under `name`.
    engine::Texture* createTexture2d(const std::string& name);

private:
    bool select(const std::string& name);

    ZipArchive _archive;
    std::map<std::string, ZipArchive::Entry> _directory;
    std::optional<ZipArchive::Entry> _current;
    uint64_t _totalSize = 0;
    bool _ready = false;
};

} // namespace QVN::Model::Assets
