// One writer of the store at a time, and readers beside it that see only what it has committed.

#include "server/api/Database.h"
#include "tests/support/platform/TempFolder.h"
#include "tests/support/server/ApiClient.h"

#include <gmock/gmock.h>

#include <future>

using namespace support;
using server::api::Database;

namespace {

TEST(Connections, ASecondWriterIsKeptOutAndReadersSeeOnlyWhatIsCommitted)
{
    const TempFolder folder;
    const auto file = std::filesystem::path(folder.path()) / "game.sqlite";
    Database writer(file);
    EXPECT_THROW(Database{file}, std::runtime_error);

    writer.write("notes", 1, 1, R"({"text":"first"})");
    Database reader(file, Database::Use::Reading);
    {
        Database::Transaction transaction(writer);
        writer.write("notes", 1, 1, R"({"text":"second"})");
        EXPECT_EQ(reader.read("notes", 1, 1), R"({"text":"first"})");
        transaction.commit();
    }
    EXPECT_EQ(reader.read("notes", 1, 1), R"({"text":"second"})");
    EXPECT_THROW(reader.write("notes", 1, 2, "{}"), std::runtime_error);
}

TEST(Connections, AReadIsAnsweredWhileAChangeHoldsTheStore)
{
    TestServer server;
    ApiClient me = ApiClient::newHunter(server);
    std::promise<void> holding, read;
    std::future<void> done = read.get_future();
    std::thread change([&] {
        server->edit([&](World&) {
            holding.set_value();
            // Were reads to wait for this, the wait would end only here, and the read below after it.
            EXPECT_EQ(done.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        });
    });
    holding.get_future().wait();
    const Answer answer = me.post("/hunters/" + std::to_string(me.id) + "/get");
    read.set_value();
    change.join();
    EXPECT_TRUE(answer.ok()) << answer.body;
}

} // namespace
