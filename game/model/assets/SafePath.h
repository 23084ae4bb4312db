#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

namespace QVN::Model::Assets {

/// Whether a name from the server or from an archive, appended to a folder, names something inside that folder.
inline bool staysInsideFolder(const std::string& name)
{
    const std::filesystem::path path(name);
    return !name.empty() && name.find('\0') == std::string::npos && path.is_relative() &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

} // namespace QVN::Model::Assets
