// The asset server: the files of the built content, to clients that sign for them.
#pragma once

#include "server/http/Message.h"

#include <filesystem>

namespace server::web {

http::Response serveAsset(const http::Request& request, const std::filesystem::path& folder,
                          const std::string& tokenConstant);

} // namespace server::web
