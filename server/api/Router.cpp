/*
 * Finds the endpoint for a request's method and path. insert() keeps the routes sorted with
 * literals ahead of placeholders and indexes them by method, segment count and first segment;
 * match() splits the target, picks one shelf from that index and returns the first route that
 * fits. A match refers to an endpoint inside `_routes`, which a later insert() may move, so routes
 * are to be added before matches are held.
 */
#include "server/api/Router.h"

#include "server/http/Message.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace server::api {

namespace {

bool isPlaceholder(std::string_view segment)
{
    return segment.starts_with('{');
}

/// The numbers of a list slot, up to the first that does not fit: one past `most`, or an element that is no number,
/// which clears `fits`.
std::vector<uint32_t> parseList(std::string_view text, size_t most, bool& fits)
{
    std::vector<uint32_t> numbers;
    // `start` may equal the size so that an empty last element is still read: "3,5," and an empty
    // text both clear `fits`, while "3,5" ends after its second number.
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        const auto number = parseNumber(text.substr(start, end - start));
        if (!number || numbers.size() == most) {
            fits = false;
            break;
        }
        numbers.push_back(*number);
        start = end + 1;
    }
    return numbers;
}

} // namespace

// from_chars takes no sign or leading space for an unsigned number and reports one beyond 32 bits
// as an error. The end check refuses trailing characters, as in "12a".
std::optional<uint32_t> parseNumber(std::string_view text)
{
    uint32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

// The segments are views into `target`, which must outlive them. "/a/12?x=1" gives an empty
// segment, "a" and "12"; a trailing slash adds an empty segment, so "/a/" is longer than "/a".
Router::Segments Router::segmentsOf(std::string_view target)
{
    const std::string_view path = target.substr(0, target.find('?'));
    Segments segments;
    for (size_t start = 0;;) {
        const size_t end = path.find('/', start);
        if (segments.count == MostSegments) {
            segments.whole = false;
            return segments;
        }
        segments.at[segments.count++] = path.substr(start, end == path.npos ? path.npos : end - start);
        if (end == path.npos)
            return segments;
        start = end + 1;
    }
}

void Router::insert(EndpointId declared, Endpoint endpoint)
{
    const QVN::Model::EndpointDeclaration& row = QVN::Model::declaration(declared);
    const std::string_view method = row.method == QVN::Model::EndpointMethod::Get ? "GET" : "POST";
    Route route{method, row.path, http::split(row.path, '/'), std::move(endpoint), declared, row.access, row.changes()};
    // The size is tested before segment 1 is read. match() depends on that segment being a
    // literal, as it is the key of the shelf.
    if (route.segments.size() > MostSegments || route.segments.size() < 2 || isPlaceholder(route.segments[1]))
        throw std::logic_error(std::string(row.path) + " is found by its first segment, a literal, among at most " +
                               std::to_string(MostSegments));
    // Compares only which segments are placeholders, and false sorts before true: "/a/b" comes
    // before "/a/{n}". With upper_bound, routes of equal shape keep the order in which they were
    // added.
    const auto literalsFirst = [](const Route& a, const Route& b) {
        return std::ranges::lexicographical_compare(a.segments, b.segments, {}, isPlaceholder, isPlaceholder);
    };
    const auto place = std::ranges::upper_bound(_routes, route, literalsFirst);
    _routes.insert(place, std::move(route));
    // Placed anew, as the places after it moved.
    _shelves = {};
    for (size_t index = 0; index < _routes.size(); ++index) {
        const Route& placed = _routes[index];
        _shelves[placed.method == "GET" ? 0 : 1][placed.segments.size()][placed.segments[1]].push_back(index);
    }
}

const Router::Shelves* Router::shelvesOf(std::string_view method, size_t count) const
{
    // HEAD gets no shelves either, so a caller has to look it up as GET.
    if (count > MostSegments || (method != "GET" && method != "POST"))
        return nullptr;
    return &_shelves[method == "GET" ? 0 : 1][count];
}

std::optional<Router::Match> Router::match(std::string_view method, std::string_view target) const
{
    const Segments path = segmentsOf(target);
    if (!path.whole)
        return std::nullopt;
    const Shelves* shelves = shelvesOf(method, path.count);
    // A path without a slash has one segment, so there is no first segment to look up.
    if (!shelves || path.count < 2)
        return std::nullopt;
    const auto shelf = shelves->find(path.at[1]);
    if (shelf == shelves->end())
        return std::nullopt;
    for (const size_t index : shelf->second) {
        if (auto match = _routes[index].match(path))
            return match;
    }
    return std::nullopt;
}

std::string Router::methodsOf(std::string_view target) const
{
    const Segments path = segmentsOf(target);
    std::string methods;
    for (const Route& route : _routes) {
        // The length is compared before Route::match(), which indexes both lists by the path's
        // count. A method already listed is skipped.
        if (path.whole && route.segments.size() == path.count && methods.find(route.method) == methods.npos &&
            route.match(path))
            methods.append(methods.empty() ? "" : ", ").append(route.method == "GET" ? "GET, HEAD" : route.method);
    }
    return methods;
}

std::vector<Router::Listed> Router::list() const
{
    std::vector<Listed> routes;
    for (const Route& route : _routes)
        routes.push_back({route.method, route.pattern, route.declared});
    return routes;
}

std::optional<Router::Match> Router::Route::match(const Segments& path) const
{
    // The literal segments first: a route of another path, as most are, then costs no match made and undone.
    for (size_t i = 0; i < path.count; ++i) {
        // Literals are compared with the path as sent, without decoding.
        if (!isPlaceholder(segments[i]) && segments[i] != path.at[i])
            return std::nullopt;
    }
    Match match{std::cref(endpoint), declared, access, changes};
    for (size_t i = 0; i < path.count; ++i) {
        if (!isPlaceholder(segments[i])) {
            continue;
        } else if (segments[i] == "{s}") {
            // Decoded after the split, so an encoded slash stays part of the text.
            match.texts.push_back(http::percentDecode(path.at[i]));
        } else if (const size_t most = QVN::Model::listSlotSize(segments[i])) {
            // A bad list still matches and only clears `listsFit`, whereas a bad number below
            // means that the route does not fit and the next one is tried.
            match.lists.push_back(parseList(http::percentDecode(path.at[i]), most, match.listsFit));
        } else if (const auto number = parseNumber(path.at[i]); !number) {
            return std::nullopt;
        } else if (segments[i] == "{h}") {
            match.hunterId = number;
        } else {
            match.numbers.push_back(*number);
        }
    }
    return match;
}

} // namespace server::api
