/*
 * Cuts and joins paths purely as text, with "/" as the separator.
 */
#include "game/base/PathHelper.h"

namespace zadurodi::PathHelper {

std::string join(const std::string& first, const std::string& second)
{
    const bool separated = first.empty() || second.empty() || first.ends_with('/') || second.starts_with('/');
    return separated ? first + second : first + '/' + second;
}

std::string join(const std::string& first, const std::string& second, const std::string& third)
{
    // Joining from the left lets an empty middle part vanish: "a", "" and "b" give "a/b".
    return join(join(first, second), third);
}

std::string getDirectory(const std::string& path)
{
    if (path.ends_with('/'))
        return path;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string getExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string getFilename(const std::string& path)
{
    // The folder is cut off first, so a dot in its name does not count. Only the last extension
    // goes: "a/b.tar.gz" gives "b.tar". Without a dot, the whole name is kept.
    const std::string name = getFilenameWithExtension(path);
    return name.substr(0, name.rfind('.'));
}

std::string getFilenameWithExtension(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace zadurodi::PathHelper
