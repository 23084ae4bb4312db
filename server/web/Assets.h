// The asset server: the files of the built content, to clients that sign for them.
#pragma once

#include "server/http/Message.h"

#include <filesystem>
#include <optional>

namespace server::web {

/// None when the request is not the asset server's: it carries none of the assets' signature and names no file of
/// theirs, so that what says so is the game server's refusal of a path that it does not serve.
std::optional<http::Response> serveAsset(const http::Request& request, const std::filesystem::path& folder,
                                         const std::string& tokenConstant);

} // namespace server::web
