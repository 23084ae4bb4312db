// A store that fails where a test says: each row that changes something, made by the game as its lost-answer way
// makes it, is sent with the store's Nth step failing, for every N along its path until it passes the last. Each is
// refused, and the store reads as it did before; the same request sent again is then made once, and once more only
// answered again.

#include "game/model/account/AccountHelper.h"
#include "server/api/Database.h"
#include "server/api/Standings.h"
#include "tests/support/game/LostAnswers.h"
#include "tests/support/server/ApiClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>

#include <sqlite3.h>

namespace QVN {
namespace {

using namespace Model;
using namespace support::lost;

/// A way of the lost-answer trial that sends its row alone.
struct Case {
    EndpointId endpoint;
    const Way* way;
    std::string name;
};

void PrintTo(const Case& tried, std::ostream* out)
{
    *out << tried.name;
}

std::vector<Case> cases()
{
    std::vector<Case> all;
    std::map<EndpointId, int> ofTheRow;
    for (const auto& [endpoint, way] : listed()) {
        if (!way->send || !declaration(endpoint).changes())
            continue;
        const int earlier = ofTheRow[endpoint]++;
        all.push_back(
            {endpoint, way, std::string(declaration(endpoint).name) + (earlier ? std::to_string(earlier) : "")});
    }
    return all;
}

/// The store as a connection of its own reads it, which tells at once whether another has committed since.
class StoreView {
public:
    explicit StoreView(const std::filesystem::path& file)
    {
        sqlite3_open_v2(file.c_str(), &_connection, SQLITE_OPEN_READONLY, nullptr);
    }
    StoreView(const StoreView&) = delete;
    ~StoreView() { sqlite3_close(_connection); }

    /// Another whenever another connection has committed.
    int64_t version() { return std::stoll(lines("PRAGMA data_version").at(0)); }

    /// Every row of every table, one a line, in order.
    std::vector<std::string> rows()
    {
        std::vector<std::string> all;
        for (std::string table : lines("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
            table.pop_back();
            for (std::string& line : lines("SELECT * FROM \"" + table + "\""))
                all.push_back(table + "|" + std::move(line));
        }
        std::ranges::sort(all);
        return all;
    }

private:
    std::vector<std::string> lines(const std::string& sql)
    {
        std::vector<std::string> lines;
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(_connection, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sql;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string& line = lines.emplace_back();
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                line.append(bytes ? bytes : "NULL", bytes ? sqlite3_column_bytes(statement, column) : 4).append("|");
            }
        }
        sqlite3_finalize(statement);
        return lines;
    }

    sqlite3* _connection = nullptr;
};

/// The lines of one list that the other lacks, a few of them.
std::string differences(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::string> gone, come;
    std::ranges::set_difference(before, after, std::back_inserter(gone));
    std::ranges::set_difference(after, before, std::back_inserter(come));
    std::string said;
    for (const auto& [sign, lines] : {std::pair{"- ", &gone}, std::pair{"+ ", &come}}) {
        for (size_t index = 0; index < std::min<size_t>(lines->size(), 5); ++index)
            said += sign + (*lines)[index].substr(0, 300) + "\n";
    }
    return said;
}

/// What the server keeps in memory beside the store, as a request reads it: the hunters' orders and the guilds'.
std::vector<std::string> keptOrders(server::LocalServer& server)
{
    using server::api::Order;
    std::vector<std::string> kept;
    server.look([&](World& world) {
        const auto standings = world.standings();
        for (const Order order : {Order::Company, Order::Power, Order::PvP, Order::Level}) {
            for (const auto key : standings.from(order, 0, std::numeric_limits<uint32_t>::max()))
                kept.push_back(std::to_string(int(order)) + " " + std::to_string(key));
        }
        world.realm.guildStandings.byMembers({}, [&](const Dto::GuildDto& guild) {
            kept.push_back("guild " + Dto::ToJson(guild));
            return true;
        });
        world.realm.guildStandings.byScore([&](const Dto::GuildDto& guild, uint64_t score) {
            kept.push_back("scored " + std::to_string(guild.id) + " " + std::to_string(score));
            return true;
        });
    });
    return kept;
}

class StoreFaults : public testing::TestWithParam<Case>, public Trying {};

TEST_P(StoreFaults, AreRefusedAndChangeNothingAndTheSameRequestIsThenMadeOnce)
{
    const Case& tried = GetParam();
    const EndpointDeclaration& row = declaration(tried.endpoint);
    // The request as the game makes it, kept from the server. The fault comes once the way has set the player up.
    auto made = std::make_shared<std::optional<server::http::Request>>();
    const auto strike = [this, made, &row] {
        if (made->has_value())
            return;
        server().addFault({.status = 500,
                           .body = R"({"code":)" + std::to_string(uint32_t(server::api::Error::Internal)) + "}",
                           .when = [&row](const std::string& path, const std::string&) { return isOf(row.path, path); },
                           .struck = [made](const server::http::Request& request) { *made = request; }});
        made->emplace();
    };
    Way way = *tried.way;
    if (way.start) {
        // No hunter to prepare for, it may be.
        way.start = [start = way.start, strike](Trying& game) {
            start(game);
            strike();
        };
    }
    way.prepare = [prepare = way.prepare, strike](World& world, Player& hunter) {
        strike();
        return prepare(world, hunter);
    };
    sendOnce(way);
    server().clearFaults();
    ASSERT_TRUE(made->has_value() && !(*made)->method.empty()) << "the way sent no request of its row";

    support::ApiClient client(server());
    if (row.access != EndpointAccess::Anyone) {
        client.loginToken = Helper::AccountHelper::getInstance()->getLoginToken();
        ASSERT_TRUE(client.login().ok());
    }
    server::api::Database* writer = nullptr;
    server().edit([&](World& world) { writer = &world.store.database(); });
    StoreView store(writer->file());
    const std::vector<std::string> before = store.rows(), ordersBefore = keptOrders(server());
    int64_t version = store.version();
    const std::string time = std::to_string(std::time(nullptr));
    const auto send = [&] { return client.sendAt(time, (*made)->method, (*made)->target, (*made)->body); };

    // The way's setting up may have sent the row too, as a login.
    const size_t carriedOut = server().carriedOut(tried.endpoint),
                 answeredAgain = server().answeredAgain(tried.endpoint);
    uint64_t failed = 0;
    for (uint64_t nth = 1;; ++nth) {
        writer->failStep(nth);
        const support::Answer answer = send();
        const bool struck = writer->stepFailed();
        writer->failStep(0);
        if (!struck) {
            EXPECT_TRUE(answer.ok()) << "with no step failed: " << answer.status << " " << answer.body;
            break;
        }
        ++failed;
        EXPECT_NE(answer.status, 200) << "step " << nth << " failed, and yet the answer was a success";
        EXPECT_NE(answer.status, 0) << "step " << nth << " failed, and no answer came";
        EXPECT_EQ(server().carriedOut(tried.endpoint), carriedOut) << "step " << nth;
        if (const int64_t now = store.version(); now != version) {
            version = now;
            const auto after = store.rows();
            EXPECT_TRUE(after == before) << "step " << nth << " failed, and the store changed:\n"
                                         << differences(before, after);
        }
        EXPECT_TRUE(keptOrders(server()) == ordersBefore) << "step " << nth << " failed, and the kept orders changed";
        if (HasFailure())
            return;
    }
    EXPECT_GT(failed, 0u);
    if (server().carriedOut(tried.endpoint) == carriedOut) {
        // A row that may change, such as one that turns a month, which had nothing to change here.
        EXPECT_TRUE(store.rows() == before) << differences(before, store.rows());
        return;
    }
    EXPECT_EQ(server().carriedOut(tried.endpoint), carriedOut + 1);

    const std::vector<std::string> done = store.rows();
    version = store.version();
    const support::Answer again = send();
    EXPECT_NE(again.status, 0);
    EXPECT_EQ(server().carriedOut(tried.endpoint), carriedOut + 1);
    EXPECT_EQ(server().answeredAgain(tried.endpoint), answeredAgain + 1);
    if (store.version() != version) {
        EXPECT_TRUE(store.rows() == done) << differences(done, store.rows());
    }
}

INSTANTIATE_TEST_SUITE_P(, StoreFaults, testing::ValuesIn(cases()), [](const auto& each) { return each.param.name; });

} // namespace
} // namespace QVN
