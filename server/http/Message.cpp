/*
 * Looks up fields, parameters and cookies in a parsed request, and turns text to and from percent
 * escapes. A cookie is searched for afresh on each call, in the one field that holds them. The
 * functions that return views copy no text, so a result lasts only as long as the text it was cut
 * from.
 */
#include "server/http/Message.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace server::http {

namespace {

std::string valueOf(const std::map<std::string, std::string>& values, const std::string& name)
{
    const auto found = values.find(name);
    return found == values.end() ? "" : found->second;
}

} // namespace

std::string_view Request::field(std::string_view lowerCaseName) const
{
    for (const auto& [name, value] : headers) {
        if (name == lowerCaseName)
            return value;
    }
    return {};
}

std::string Request::parameter(const std::string& name) const
{
    return valueOf(query, name);
}

std::string Request::cookie(std::string_view name) const
{
    std::string_view cookies = field("cookie");
    while (!cookies.empty()) {
        std::string_view item = cookies.substr(0, cookies.find(';'));
        // Takes the semicolon along with the item; the bound is for a last item, which has none
        // after it.
        cookies.remove_prefix(std::min(cookies.size(), item.size() + 1));
        while (item.starts_with(' '))
            item.remove_prefix(1);
        // The "=" must follow at once, so that asking for "id" passes over "idx=1".
        if (item.starts_with(name) && item.substr(name.size()).starts_with('='))
            return std::string(item.substr(name.size() + 1));
    }
    return "";
}

std::string percentEncode(std::string_view text)
{
    std::string encoded;
    for (const unsigned char byte : text) {
        if (std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_') {
            encoded += static_cast<char>(byte);
        } else {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            encoded += escape;
        }
    }
    return encoded;
}

std::string percentDecode(std::string_view text)
{
    std::string decoded;
    percentDecode(text, decoded);
    return decoded;
}

void percentDecode(std::string_view text, std::string& decoded)
{
    if (text.find('%') == text.npos) {
        decoded.assign(text);
        return;
    }
    decoded.clear();
    decoded.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at) {
        unsigned char byte = text[at];
        // Both digits must be there and both must be read: "%41" becomes "A", while "%4" at the
        // end and "%4G" keep their percent sign.
        if (byte == '%' && at + 2 < text.size()) {
            const char* digits = &text[at + 1];
            unsigned char escaped = 0;
            if (std::from_chars(digits, digits + 2, escaped, 16).ptr == digits + 2) {
                byte = escaped;
                at += 2;
            }
        }
        decoded += static_cast<char>(byte);
    }
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1))
        pieces.push_back(text.substr(0, end));
    // What follows the last separator is a piece too: "a&&b" gives three, and an empty text gives
    // one empty piece.
    pieces.push_back(text);
    return pieces;
}

} // namespace server::http
