// The table from method and path to endpoint. The game's routes name the endpoints that game/records/EndpointId.h
// declares, so that their paths are the ones the client sends.
#pragma once

#include "game/records/EndpointId.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::api {

class Call;
using QVN::Model::EndpointId;

/// Who may call an endpoint.
enum class Access {
    Anyone,
    Account, ///< Logged in, with or without a hunter.
    Hunter,  ///< Logged in and has a hunter.
};

class Router {
public:
    using Endpoint = void (*)(Call&);

    /// Routes a declared endpoint by its method and path.
    void add(EndpointId declared, Endpoint endpoint, Access access = Access::Hunter);

    /// A pattern's segments are literals or:
    ///   {h}  the caller's own hunter id: any other is refused
    ///   {n}  a number, read with Call::number()
    ///   {s}  a text, read with Call::text()
    /// Where two patterns fit, the one with the earlier literal wins. The pattern must outlive the router. The game's
    /// routes all name a declared endpoint instead, which a test checks; these serve the router's own tests.
    void post(std::string_view pattern, Endpoint endpoint, Access access = Access::Hunter);
    void get(std::string_view pattern, Endpoint endpoint, Access access = Access::Hunter);

    struct Match {
        Endpoint endpoint = nullptr;
        std::optional<EndpointId> declared;
        Access access = Access::Hunter;
        std::optional<uint32_t> hunterId;
        std::vector<uint32_t> numbers;
        std::vector<std::string> texts;
    };
    /// `target` is as sent: its segments are decoded one by one, and its query is ignored.
    std::optional<Match> match(std::string_view method, std::string_view target) const;

    struct Listed {
        std::string_view method;
        std::string_view pattern;
        std::optional<EndpointId> declared;
    };
    /// Every route, for the check that the routes and the declared endpoints agree.
    std::vector<Listed> list() const;

private:
    struct Route {
        std::string_view method;
        std::string_view pattern;
        std::vector<std::string_view> segments;
        Endpoint endpoint;
        Access access;
        std::optional<EndpointId> declared;

        std::optional<Match> match(const std::vector<std::string_view>& path) const;
    };
    void insert(Route route);

    std::vector<Route> _routes;
};

/// Decimal digits and nothing else.
std::optional<uint32_t> parseNumber(std::string_view text);

} // namespace server::api
