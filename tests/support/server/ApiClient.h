// A bare, blocking client of the game server, for testing the server without the game.
#pragma once

#include "server/api/World.h"
#include "tests/support/server/TestServer.h"

#include <gtest/gtest.h>

namespace support {

using namespace server::api;

struct Answer {
    int status = 0; ///< 0 when none came.
    std::string body;
    std::map<std::string, std::string> headers;

    /// Fails the test when the key is missing or of another kind.
    template <class T>
    T get(std::string_view key) const
    {
        Key<T> wanted{key};
        LoadJson(wanted, body);
        EXPECT_TRUE(wanted.loaded) << "no " << key << " in " << body.substr(0, 200);
        return wanted.value;
    }

    template <class Record>
    Record as() const
    {
        EXPECT_EQ(status, 200) << body;
        Record record{};
        LoadJson(record, body);
        return record;
    }

    bool ok() const { return status == 200; }
    Error error() const { return get<Error>("code"); }

private:
    template <class T>
    struct Key {
        std::string_view name;
        T value{};
        bool loaded = false;

        void fields(auto& field) { loaded = field(name, value); }
    };
};

/// One unsigned request. `origin` is a scheme, a host and a port.
Answer exchange(const std::string& origin, const std::string& caFile, const std::string& method,
                const std::string& target, const std::map<std::string, std::string>& headers = {},
                const std::string& body = "");

class ApiClient {
public:
    /// Not logged in.
    explicit ApiClient(TestServer& server) : _server([&server]() -> server::LocalServer& { return *server; }) {}
    /// Of a server that lives as long as the client, such as a game's own.
    explicit ApiClient(server::LocalServer& server) : _server([&server]() -> server::LocalServer& { return server; }) {}

    /// Registered and logged in, without a hunter.
    static ApiClient newAccount(TestServer& server);
    static ApiClient newHunter(TestServer& server, const std::string& name = "ハンター");
    static ApiClient seeded(TestServer& server, const std::string& account = "veteran");

    uint32_t id = 0;
    std::string loginToken;
    std::string cookie;

    Answer login();

    /// Signed, with the session. "{h}" in the path stands for `id`.
    Answer post(const std::string& path, const JsonObject& body = {}) { return send("POST", path, body.text()); }
    Answer get(const std::string& path) { return send("GET", path, ""); }
    Answer send(const std::string& method, std::string path, const std::string& body);
    /// With the request time as given, so that the very same request can be sent again; `headers` are added to, or
    /// replace, those of the client (the signed ones too).
    Answer sendAt(const std::string& time, const std::string& method, std::string path, const std::string& body,
                  const std::map<std::string, std::string>& headers = {});

    /// A table's rows of this hunter's, as a fresh client would be given them, read from the store as it stands. A
    /// fetch would be a change, which begins the hunter's day: a test that observes with it might make the change that
    /// it means to check. `difference` is the fetch.
    template <class Row>
    std::vector<Row> rows(Table<Row> table)
    {
        std::vector<Row> rows;
        for (const std::string& row : storedRows(table.name))
            LoadJson(rows.emplace_back(), row);
        return rows;
    }

    HunterDto hunter() { return rows(table::Hunters).at(0); }
    uint32_t itemCount(uint32_t itemId);

    /// Changes this client's hunter behind its back.
    void edit(const std::function<void(World&, Player&)>& change);

    template <class Row>
    struct Difference {
        std::string table;
        uint64_t revision = 0;
        std::vector<Row> updated;
        std::vector<uint32_t> deleted;

        void fields(auto& field)
        {
            field("table", table);
            field("revision", revision);
            field("updated", updated);
            field("deleted", deleted);
        }
    };

    /// Of a user table or a master table, as the client fetches it; none when the server says nothing of it.
    template <class Row>
    std::optional<Difference<Row>> difference(std::string_view table, uint64_t since)
    {
        const Answer answer =
            post("/client/differences/all/get", JsonObject().add("masters", JsonObject().add(table, since)));
        for (const char* list : {"user_notifications", "masters"}) {
            for (auto& found : answer.get<std::vector<Difference<Row>>>(list))
                return found;
        }
        return std::nullopt;
    }

private:
    std::vector<std::string> storedRows(std::string_view table);

    /// The test server's current one, which a restart replaces.
    std::function<server::LocalServer&()> _server;
};

} // namespace support
