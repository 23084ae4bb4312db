// An HTTP exchange as the rest of the server sees it, free of the HTTP library.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server::http {

struct Request {
    std::string method;
    std::string target; ///< Path and query exactly as sent: what signatures cover.
    std::string path;   ///< Percent-decoded.
    std::map<std::string, std::string> query;
    /// By lower-case name, each name once (its first value), in the order sent: a request has a few, which a look
    /// along the list finds sooner than a tree, and a tree took an allocation for each.
    std::vector<std::pair<std::string, std::string>> headers;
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
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;

    /// Closes the connection without a word, as a broken network would.
    static Response none() { return {.status = 0}; }
};

std::string percentEncode(std::string_view text);

/// A "%" that starts no escape stays as it is.
std::string percentDecode(std::string_view text);

/// Keeps empty pieces.
std::vector<std::string_view> split(std::string_view text, char separator);

} // namespace server::http
