#pragma once

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

namespace engine {

/// Like `files().read`, for a file whose absence is a miss.
inline std::optional<std::string> readExpected(const std::string& name)
{
    std::optional<std::string> bytes = files().read(name);
    if (!bytes)
        reportMiss("file", name);
    return bytes;
}

/// `File::decode`, with its complaint logged under the file's name.
template <class File>
std::optional<File> decodeLogged(std::string_view bytes, const std::string& name)
{
    std::string error;
    std::optional<File> file = File::decode(bytes, error);
    if (!file)
        logError(name + ": " + error);
    return file;
}

template <class File>
std::optional<File> loadFile(const std::string& name)
{
    const std::optional<std::string> bytes = readExpected(name);
    return bytes ? decodeLogged<File>(*bytes, name) : std::nullopt;
}

} // namespace engine
