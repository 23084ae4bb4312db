#pragma once

#include "tests/support/game/Device.h"
#include "tests/support/server/TestServer.h"

namespace support {

/// The game's model layer, talking to the real local server. The steps below throw when the server refuses them.
///
///     class Guilds : public testing::Test, public support::Client {
///         Guilds() { playAs("veteran"); }
///     };
///     auto [ok, guild, result] = call(GuildsGetRequest(id));
class Client : private TestServer, public Device {
public:
    explicit Client(Options options = defaults());
    using TestServer::defaults;

    server::LocalServer& server() { return **this; }

    /// A new player, up to the end of the full fetch.
    void playAsNewHunter(const std::string& name = "テスト");
    /// A seeded account such as "veteran", up to the end of the full fetch. Replaces whoever was playing.
    void playAs(const std::string& account);

    void registerAccount();
    /// With what the device has stored.
    void logIn();
    void createHunter(const std::string& name);
    void fetchAll();
    /// Steps until every table is as new as the server has said.
    void settle();

    uint32_t hunterId() const;
};

} // namespace support
