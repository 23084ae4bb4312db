// Where a deployment's servers are, and the secrets that its client shares with them.
//
// The local server writes this record as deployment.json and the game reads it. A key that the file leaves out keeps
// the example value given here. A host may carry a port: "localhost:8443".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QVN {

struct Deployment {
    std::string api_protocol = "https://"; ///< Also that of the asset server.
    std::string api_host = "api.vezu.example";
    std::string asset_host = "assets.vezu.example";
    std::string web_host = "web.vezu.example";
    std::string terms_host = "terms.vezu.example";
    std::string community_protocol = "https://";
    std::string community_host = "community.vezu.example";
    std::string room_host = "rooms.vezu.example";
    uint16_t room_port = 5055;
    std::string application_id = "example.vezu";

    /// The certificate to trust; empty for the system's store. A relative path starts at the file's own folder.
    std::string ca_file;

    std::string session_cookie_name = "Hq4Tz7Lm2Wv9Rc5Kx1Np8Gd3Fs6Jb0Ye4Ua7Oi2Zw5Xl9Ct3";
    std::string token_constant = "Rk7bXe2MnV9sLq4D"; ///< Signs API and asset requests.
    std::string archive_password = "Gw5tNuE8yQo2VhZm";
    std::string account_key = "Tz8pWq2LmR5nXe1H"; ///< AES key of what is kept encrypted on the device.
    std::string account_iv = "Vh4sJd9QcF6yBu0K";
    std::string audio_key; ///< Decimal key of the audio runtime's decrypter.

    bool operator==(const Deployment&) const = default;

    std::string toJson() const;

    /// These two throw std::runtime_error with a one-line reason.
    static Deployment fromJson(std::string_view text);
    static Deployment fromFile(const std::string& path);
};

} // namespace QVN
