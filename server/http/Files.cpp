/*
 * Finds and reads files by a name relative to a folder, checking the name's text before touching
 * the file system.
 */
#include "server/http/Files.h"

#include "server/http/Message.h"

#include <algorithm>
#include <fstream>

namespace server::http {

namespace {

bool staysBelow(std::string_view name)
{
    // "/a" splits into an empty piece and "a"; joined to `folder`, such an absolute name would
    // replace it.
    return std::ranges::none_of(split(name, '/'), [](std::string_view piece) {
        return piece.empty() || piece == ".." || piece.find('\0') != piece.npos;
    });
}

} // namespace

bool isBelow(const std::filesystem::path& folder, std::string_view name)
{
    std::error_code error;
    return staysBelow(name) && is_regular_file(folder / name, error);
}

std::optional<std::string> readBelow(const std::filesystem::path& folder, std::string_view name)
{
    if (!staysBelow(name))
        return std::nullopt;
    std::error_code error;
    const auto size = file_size(folder / name, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank after its size was taken fails this read, so no partial content is
    // returned.
    if (!std::ifstream(folder / name, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace server::http
