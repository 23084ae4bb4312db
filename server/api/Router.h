// The table from method and path to endpoint. The game's routes name the endpoints that game/records/EndpointId.h
// declares, so that their paths are the ones the client sends.
#pragma once

#include "game/records/EndpointId.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::api {

class Call;
using QVN::Model::EndpointId;

using Access = QVN::Model::EndpointAccess;

class Router {
public:
    using Endpoint = std::function<void(Call&)>;

    /// Routes a declared endpoint by its method and path, for those who may call it as its row says. The path's
    /// slots are
    ///   {h}     the caller's own hunter id: any other is refused
    ///   {n}     a number, read with Call::number()
    ///   {s}     a text, read with Call::text()
    ///   {n*10}  numbers joined by commas, read with Call::list(): a list longer than its slot declares, or with an
    ///           element that is no number, still reaches the route, which refuses it as it refuses a bad body
    /// and where two paths fit, the one with the earlier literal wins.
    /// The handler takes the row's body record (unless it is `Nothing`) and returns its answer record (or nothing, for
    /// `Nothing`): `BannersDto banners(Call& call)`. Defined in Call.h.
    template <EndpointId kDeclared, class Handler>
    void add(Handler handler);

    struct Match {
        /// The route's own, which outlives the match.
        std::reference_wrapper<const Endpoint> endpoint;
        EndpointId declared;
        /// Who may call it and whether it may change the store, as its row says.
        Access access = Access::Hunter;
        bool changes = false;
        std::optional<uint32_t> hunterId;
        std::vector<uint32_t> numbers;
        std::vector<std::string> texts;
        std::vector<std::vector<uint32_t>> lists;
        /// Whether every list is a list of numbers no longer than its slot declares.
        bool listsFit = true;
    };
    /// `target` is as sent: its segments are decoded one by one, and its query is ignored.
    std::optional<Match> match(std::string_view method, std::string_view target) const;
    /// The methods of the routes that the target fits, joined by ", " as an Allow header lists them; empty for none.
    std::string methodsOf(std::string_view target) const;

    struct Listed {
        std::string_view method;
        std::string_view pattern;
        EndpointId declared;
    };
    /// Every route, for the check that the routes and the declared endpoints agree.
    std::vector<Listed> list() const;

private:
    /// A path's segments, the empty one before its first slash included; a path of more than any route has is
    /// none's.
    static constexpr size_t MostSegments = 16;
    struct Segments {
        std::array<std::string_view, MostSegments> at;
        size_t count = 0;
        bool whole = true; ///< Whether the path has no more than fit.
    };
    static Segments segmentsOf(std::string_view target);

    struct Route {
        std::string_view method;
        std::string_view pattern;
        std::vector<std::string_view> segments;
        Endpoint endpoint;
        EndpointId declared;
        Access access;
        bool changes;

        std::optional<Match> match(const Segments& path) const;
    };
    void insert(EndpointId declared, Endpoint endpoint);

    std::vector<Route> _routes;
    /// Routes are found among those of the path's method (GET, then POST) and length by its first segment, which is a
    /// literal in each: the places in `_routes` of those routes, in their order there.
    using Shelves = std::map<std::string_view, std::vector<size_t>, std::less<>>;
    std::array<std::array<Shelves, MostSegments + 1>, 2> _shelves;
    const Shelves* shelvesOf(std::string_view method, size_t count) const;
};

/// Decimal digits and nothing else.
std::optional<uint32_t> parseNumber(std::string_view text);

} // namespace server::api
