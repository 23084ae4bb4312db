/*
 * Runs the guild view model against a signed-in game and checks its requests, its member sorting
 * and the navigator's lines. Requests answer through callbacks, so the fixture wraps them into
 * calls that keep the game running until the answer is in. The sort settings and the downloaded
 * navigator files live outside the view model, in the user defaults and the data folder, and a new
 * view model finds them there.
 */
#include "game/features/guild/GuildViewModel.h"
#include "game/base/QVNUserDefault.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "platform/engine/io/FileSystem.h"
#include "tests/support/game/Game.h"

#include <gmock/gmock.h>

namespace QVN {
namespace {

using Helper::QVNUserDefault;
using Model::Dto::ErrorCodeDto;
using Model::Dto::GuildMemberDto;
using ViewModel::GuildViewModel;

/// The veteran, an officer of a seeded guild, with a fresh view model.
struct GuildViewModels : testing::Test {
    // The game stands before the model, so it is built first and destroyed last.
    support::Game game;
    std::shared_ptr<GuildViewModel> model = std::make_shared<GuildViewModel>();

    GuildViewModels() { game.playAs(); }

    /// Runs one request of the view model to its end and gives its success.
    bool await(const std::function<void(GuildViewModel::Done)>& send)
    {
        // An empty optional means no answer yet, which a plain bool could not tell from a failure.
        // If the wait runs out, the expectation fails and the caller gets false.
        std::optional<bool> result;
        send([&](bool ok, const ErrorCodeDto&) { result = ok; });
        EXPECT_TRUE(game.runUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    // The callback has to name the archive on success and give an empty path on failure. Comparing
    // the result with true therefore fails for a refused download and for a missing answer alike.
    std::optional<bool> downloadNavigator()
    {
        std::optional<bool> result;
        model->NaviCharaDownload([&](const std::string& path, bool ok) {
            EXPECT_EQ(path, ok ? GuildViewModel::NaviArchive : "");
            result = ok;
        });
        EXPECT_TRUE(game.runUntil([&] { return result.has_value(); }));
        return result;
    }
};

TEST_F(GuildViewModels, TheOwnRankIsThatOfTheStoredGuild)
{
    const uint32_t own = model->GetMyGuildId();
    ASSERT_NE(own, 0u);
    ASSERT_TRUE(await([&](auto done) { model->GuildGetRequest(own, done); }));
    EXPECT_EQ(model->GetGuildRank(), Model::GuildRank::SubMaster);

    ASSERT_TRUE(await([&](auto done) { model->RecommendGuildRequest(done); }));
    const size_t once = model->GetRecommendGuilds().size();
    ASSERT_GT(once, 0u);
    ASSERT_TRUE(await([&](auto done) { model->RecommendGuildRequest(done); }));
    // The answers are appended and not replaced, so asking twice doubles the list, even with the
    // same guilds.
    EXPECT_EQ(model->GetRecommendGuilds().size(), 2 * once);

    const uint32_t other = model->GetRecommendGuilds().front().id;
    ASSERT_NE(other, own);
    ASSERT_TRUE(await([&](auto done) { model->GuildGetRequest(other, done); }));
    // The rank is looked up in the guild fetched last. In a stranger's guild the player has none
    // and gets 0, while the own guild id stays as it was.
    EXPECT_EQ(model->GetGuildRank(), 0u);
    EXPECT_EQ(model->GetMyGuildId(), own);

    // A donation goes to the own guild, whatever guild is named.
    ASSERT_TRUE(await([&](auto done) { model->GuildDonateRequest(other, 10, done); }));
    // The donation's answer also replaces the stored guild, which was the stranger's until now.
    EXPECT_EQ(model->GetGuildDto().id, own);
}

TEST_F(GuildViewModels, MembersSortByTheChosenKeyAndByRank)
{
    const auto member = [](uint32_t id, uint32_t rank, uint32_t joined, uint32_t level, uint32_t gold) {
        GuildMemberDto row{.hunter_id = id, .rank = rank, .funds = {.gold = gold}, .created_at = joined};
        row.hunter.emplace().level = level;
        return row;
    };
    // Join dates 10, 20, 30 and gold 0, 50, 100 both give the ids 2, 3, 1 when ascending; levels
    // 40, 12, 5 give the same order when descending.
    const std::vector<GuildMemberDto> members = {member(1, 99, 30, 5, 100), member(2, 1, 10, 40, 0),
                                                 member(3, 2, 20, 12, 50)};
    const auto order = [](const std::vector<GuildMemberDto>& sorted) {
        std::vector<uint32_t> ids;
        for (const auto& row : sorted)
            ids.push_back(row.hunter_id);
        return ids;
    };
    struct Case {
        Model::MemberSortType key;
        bool ascending;
        std::vector<uint32_t> ids;
    };
    for (const Case& test :
         {Case{Model::MemberSortType::JoinDate, true, {2, 3, 1}}, Case{Model::MemberSortType::Level, false, {2, 3, 1}},
          Case{Model::MemberSortType::Invested, true, {2, 3, 1}},
          Case{Model::MemberSortType::Invested, false, {1, 3, 2}}}) {
        // The sort takes its key and direction from the user defaults and not as arguments, so
        // both have to be saved before the call.
        QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortKey, int(test.key));
        QVNUserDefault::SaveData(QVNUserDefault::GuildMemberSortAscending, test.ascending);
        // The sort works in place, so each case starts from a fresh copy and not from the last
        // order.
        auto sorted = members;
        GuildViewModel::DoSortGuildMember(sorted);
        EXPECT_EQ(order(sorted), test.ids) << int(test.key) << test.ascending;
    }
    auto ranked = members;
    GuildViewModel::DoSortWithSubMaster(ranked);
    // The ranks 1, 2 and 99 ascend here, although the settings saved last would have given 1, 3,
    // 2.
    EXPECT_EQ(order(ranked), (std::vector<uint32_t>{2, 3, 1}));
}

TEST_F(GuildViewModels, TheNavigatorsLinesRepeatInTheirOrder)
{
    // Filled with a text and a voice so that the call, which has no lines before the download,
    // must clear both.
    GuildViewModel::ZevevData line{.text = "x", .voice_id = 9};
    model->GetNextZevevData(line);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.voice_id, 0u);

    ASSERT_EQ(downloadNavigator(), true);
    std::vector<std::string> said;
    for (int n = 0; n < 12; ++n) {
        model->GetNextZevevData(line);
        said.push_back(line.text);
    }
    const auto first = std::ranges::find(said.begin() + 1, said.end(), said.front());
    ASSERT_NE(first, said.end());
    const auto period = first - said.begin();
    EXPECT_GT(period, 1);
    for (size_t n = period; n < said.size(); ++n)
        EXPECT_EQ(said[n], said[n - period]);
}

TEST_F(GuildViewModels, AnArchiveCountedAsPresentWithoutItsFilesIsFetchedAgain)
{
    ASSERT_EQ(downloadNavigator(), true);
    const std::string folder = Model::context().system.dataFolder + "guild/guild_search_top";
    ASSERT_TRUE(engine::files().exists(folder + "/ZevevFukidashi.json"));
    // Deletes the unpacked files but leaves the game's record of the download alone, so the next
    // request meets an archive that counts as present.
    engine::FileSystem::remove(folder);

    // A new view model holds no lines in memory, so the line read at the end has to come from the
    // files fetched again.
    model = std::make_shared<GuildViewModel>();
    ASSERT_EQ(downloadNavigator(), true);
    EXPECT_TRUE(engine::files().exists(folder + "/Zevev.json"));
    GuildViewModel::ZevevData line;
    model->GetNextZevevData(line);
    EXPECT_NE(line.text, "");
}

} // namespace
} // namespace QVN
