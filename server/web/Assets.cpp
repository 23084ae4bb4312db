/*
 * Answers a signed request for a file below a folder: a request that is not for assets gets
 * nothing, a failed check 403, and an unreadable name 404, in that order, so the file is read only
 * once the checks have passed.
 */
#include "server/web/Assets.h"

#include "server/http/Crypto.h"
#include "server/http/Files.h"
#include "server/http/Replays.h"

#include <ctime>

namespace server::web {

std::optional<http::Response> serveAsset(const http::Request& request, const std::filesystem::path& folder,
                                         const std::string& tokenConstant)
{
    const std::string_view name = std::string_view(request.path).substr(request.path.starts_with('/') ? 1 : 0);
    // Either header alone is enough to claim the request, so a signed one for a missing file ends
    // in 404 here.
    if (request.header("x-qvk-sig").empty() && request.header("x-qvk-time").empty() && !http::isBelow(folder, name))
        return std::nullopt;
    // The time is hashed in with the target, so changing either calls for a new signature.
    const std::string signature = http::md5(request.target + ":" + request.header("x-qvk-time") + ":" + tokenConstant);
    // A replay reads the same file again, which is the answer that it had: only its time needs checking.
    if (!request.secure || !http::sameSecret(signature, request.header("x-qvk-sig")) ||
        !http::isTimely(request.header("x-qvk-time"), std::time(nullptr)))
        return http::Response{.status = 403};
    // A path without its leading slash gets past the lookup above, but ends as 404.
    auto bytes = request.path.starts_with('/') ? http::readBelow(folder, name) : std::nullopt;
    if (!bytes)
        return http::Response{.status = 404};
    return http::Response{.contentType = "application/octet-stream", .body = std::move(*bytes)};
}

} // namespace server::web
