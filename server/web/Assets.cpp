#include "server/web/Assets.h"

#include "server/http/Crypto.h"
#include "server/http/Files.h"
#include "server/http/Replays.h"

#include <ctime>

namespace server::web {

http::Response serveAsset(const http::Request& request, const std::filesystem::path& folder,
                          const std::string& tokenConstant)
{
    const std::string signature = http::md5(request.target + ":" + request.header("x-qvk-time") + ":" + tokenConstant);
    // A replay reads the same file again, which is the answer that it had: only its time needs checking.
    if (!request.secure || !http::sameSecret(signature, request.header("x-qvk-sig")) ||
        !http::isTimely(request.header("x-qvk-time"), std::time(nullptr)))
        return {.status = 403};
    auto bytes = request.path.starts_with('/') ? http::readBelow(folder, request.path.substr(1)) : std::nullopt;
    if (!bytes)
        return {.status = 404};
    return {.contentType = "application/octet-stream", .body = std::move(*bytes)};
}

} // namespace server::web
