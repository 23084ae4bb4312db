// An HTTP exchange as the rest of the server sees it, free of the HTTP library.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server::http {

/// A request's header fields, by lower-case name, each name once (its first value), in the order sent: views into the
/// request's own copy of its head, in which the parser lower-cases the names, so that a request's headers cost one
/// allocation rather than one for each name and value that is long. A copy or a move takes the views along to its
/// own copy of the head; a field added from elsewhere stays as it was given.
class Headers {
public:
    using Field = std::pair<std::string_view, std::string_view>;

    Headers() = default;
    Headers(const Headers& other) : _head(other._head), _fields(other._fields) { rebase(other._head); }
    Headers(Headers&& other) noexcept : _fields(std::move(other._fields))
    {
        const std::string_view from = other._head;
        _head = std::move(other._head);
        rebase(from);
    }
    Headers& operator=(const Headers& other)
    {
        if (this != &other) {
            _head = other._head;
            _fields = other._fields;
            rebase(other._head);
        }
        return *this;
    }
    Headers& operator=(Headers&& other) noexcept
    {
        if (this != &other) {
            const std::string_view from = other._head;
            _head = std::move(other._head);
            _fields = std::move(other._fields);
            rebase(from);
        }
        return *this;
    }

    /// Keeps a copy of the head that fields are then added from, forgetting the fields before.
    std::string& keep(std::string_view head)
    {
        _head.assign(head);
        _fields.clear();
        return _head;
    }
    void reserve(size_t count) { _fields.reserve(count); }
    /// Empties this one, and takes over the room of those of `other`, which it empties too, while its head is no
    /// larger than `most`.
    void takeOver(Headers& other, size_t most)
    {
        _head.clear();
        _fields.clear();
        if (other._head.capacity() <= most) {
            _head.swap(other._head);
            _fields.swap(other._fields);
        }
        other._head.clear();
        other._fields.clear();
    }
    void emplace_back(std::string_view name, std::string_view value) { _fields.emplace_back(name, value); }
    size_t size() const { return _fields.size(); }
    auto begin() const { return _fields.begin(); }
    auto end() const { return _fields.end(); }

private:
    /// Points the views that were into `from` at the same place of this one's head.
    void rebase(std::string_view from)
    {
        if (from.data() == _head.data())
            return;
        const auto moved = [&](std::string_view part) {
            const auto start = reinterpret_cast<uintptr_t>(from.data()), at = reinterpret_cast<uintptr_t>(part.data());
            return at >= start && at + part.size() <= start + from.size()
                       ? std::string_view(_head.data() + (at - start), part.size())
                       : part;
        };
        for (auto& [name, value] : _fields)
            name = moved(name), value = moved(value);
    }

    std::string _head;
    std::vector<Field> _fields;
};

struct Request {
    std::string method;
    std::string target; ///< Path and query exactly as sent: what signatures cover.
    std::string path;   ///< Percent-decoded.
    std::map<std::string, std::string> query;
    /// A request has a few, which a look along the list finds sooner than a tree, and a tree took an allocation for
    /// each.
    Headers headers;
    std::string body;
    bool secure = true;
    std::string peer; ///< The address of the other end, without its port.
    /// The machine that it comes from, as per-address bounds count it: an IPv6 one by the /64 network that a machine
    /// is given whole, so that it cannot pass a bound by taking one address after another.
    std::string origin;

    /// These three give an empty text for what is missing.
    std::string header(std::string_view lowerCaseName) const { return std::string(field(lowerCaseName)); }
    std::string parameter(const std::string& name) const;
    std::string cookie(std::string_view name) const;
    /// A header's value where the request holds it, while the request lives.
    std::string_view field(std::string_view lowerCaseName) const;
};

struct Response {
    int status = 200;
    /// A text that lasts as long as the program, such as a literal: a string of its own took an allocation for
    /// every answer, and a request makes several on its way.
    std::string_view contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// Written after `headers`, each named by a text that lasts as long as the program, such as a literal: a name of
    /// its own longer than a string holds in place took an allocation for every answer that carried it.
    std::vector<std::pair<std::string_view, std::string>> namedHeaders;

    /// Closes the connection without a word, as a broken network would.
    static Response none() { return {.status = 0}; }
};

std::string percentEncode(std::string_view text);

/// A "%" that starts no escape stays as it is.
std::string percentDecode(std::string_view text);
/// The same into `decoded`, whose text it replaces, in the room that it has.
void percentDecode(std::string_view text, std::string& decoded);

/// Keeps empty pieces.
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace server::http
