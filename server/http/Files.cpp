#include "server/http/Files.h"

#include "server/http/Message.h"

#include <fstream>

namespace server::http {

std::optional<std::string> readBelow(const std::filesystem::path& folder, std::string_view name)
{
    for (const std::string_view piece : split(name, '/')) {
        if (piece.empty() || piece == ".." || piece.find('\0') != piece.npos)
            return std::nullopt;
    }
    std::error_code error;
    const auto size = file_size(folder / name, error);
    if (error)
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!std::ifstream(folder / name, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

} // namespace server::http
