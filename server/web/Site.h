// The pages of the in-app web view, made from content/web, and the community portal's news.
//
// A page is HTML with {{name}} where a value goes. Values are escaped, except those that are pages themselves.
#pragma once

#include "server/http/Message.h"

#include <filesystem>
#include <optional>

namespace server::api {
class GameApi;
}

namespace server::web {

class Site {
public:
    Site(api::GameApi& api, std::filesystem::path folder) : _api(api), _folder(std::move(folder)) {}

    /// None when the path is not one of the site's.
    std::optional<http::Response> serve(const http::Request& request) const;

private:
    api::GameApi& _api;
    std::filesystem::path _folder;
};

} // namespace server::web
