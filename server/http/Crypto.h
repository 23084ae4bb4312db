// Digests, secrets and the server's own certificate.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace server::http {

/// Both in lower-case hexadecimal.
std::string md5(std::string_view text);
/// The md5 of the parts one after the other, as of their concatenation, which it need not make.
std::string md5Of(std::initializer_list<std::string_view> parts);
std::string sha256(std::string_view text);

/// Letters and digits from the system's random source, never from the game's seeded one.
std::string randomSecret(size_t length);

/// Takes the same time wherever the two differ.
bool sameSecret(std::string_view a, std::string_view b);

struct Certificate {
    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;

    /// The folder's self-signed certificate. A new one is made unless it is still good for `host`.
    static Certificate of(const std::filesystem::path& folder, const std::string& host);
};

} // namespace server::http
