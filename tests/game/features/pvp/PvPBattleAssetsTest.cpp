/*
 * Checks that the duel's loading task brings its archives to the device, and that the arena's
 * background stands on its picture set. The first fixture writes files to a content folder and
 * lists them in the asset table; the task then fetches and unpacks them as it is updated. Since
 * the task moves only when update() is called, the tests drive it themselves for a limited time.
 */
#include "game/features/pvp/PvPBattleAssets.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/records/FileAssetDto.h"
#include "game/records/Json.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/game/model/Archives.h"
#include "tests/support/game/Client.h"
#include "tests/support/game/Game.h"

namespace {

using namespace QVN;
using namespace testing;
using engine::files;

class PvPAssets : public Test, OwnAssets, public support::Client {
public:
    PvPAssets() : Client(options()) {}

    // Each call adds a row with a new id and revision, so offering a path again announces a newer
    // row for it. The checksum is taken from the bytes written, so even a broken archive matches
    // its row.
    void offer(const std::string& path, const std::string& bytes)
    {
        files().write(content.path() + "assets/" + path, bytes);
        const Model::Dto::FileAssetDto row{
            .id = ++_revision, .path = path, .updated_at = 1, .md5sum = Helper::CryptoHelper::MD5(bytes)};
        apply(Model::TableId::FileAssets, _revision, '[' + Model::Dto::ToJson(row) + ']');
    }

    void offerAll()
    {
        offer("res/PvPBattle.zip", archiveOf({{"res/PvPBattle/a.csb", "gauge"}}));
        offer("bgs/p_1_1.zip", archiveOf({{"bgs/p_1_1/bg1.png", "ground"}}));
        offer("effect.zip", archiveOf({{"effect/hit_fire.bin", "fire"}}));
        offer("common/bishamon.zip", "read as it stands");
    }

    /// Runs the task for a few seconds of the game's clock, or until it is done.
    bool runs(PvP::PvPAssetLoadingTask& task)
    {
        // The condition itself moves the task on, one step of 1/30 s for each check, so the limit
        // of 150 comes to about five seconds. False means that the task was still unfinished by
        // then.
        return runUntil(
            [&] {
                task.update(1 / 30.f);
                return task.isDone();
            },
            150);
    }

protected:
    std::shared_ptr<PvP::PvPAssetLoadingTask> task = std::make_shared<PvP::PvPAssetLoadingTask>();
    int errors = 0;

private:
    uint32_t _revision = 0;
};

TEST_F(PvPAssets, EveryArchiveIsInPlaceWhenTheTaskEnds)
{
    offerAll();
    task->start();
    EXPECT_TRUE(runs(*task));
    EXPECT_EQ(task->getProgress(), task->getWeight());
    EXPECT_EQ(files().read(dataFolder() + "res/PvPBattle/a.csb"), "gauge");
    EXPECT_EQ(files().read(dataFolder() + "bgs/p_1_1/bg1.png"), "ground");
    EXPECT_FALSE(files().exists(dataFolder() + "effect.zip")) << "an unpacked archive is removed";
    EXPECT_EQ(files().read(dataFolder() + "common/bishamon.zip"), "read as it stands");

    // Everything on the device already: done at the first update.
    const auto again = std::make_shared<PvP::PvPAssetLoadingTask>();
    again->start();
    frames(3);
    // A single update must do: with nothing left to fetch, the task may not need a second one.
    again->update(1 / 30.f);
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->getProgress(), 100);
}

TEST_F(PvPAssets, AnArchiveThatFailsKeepsTheTaskUnfinishedUntilARetryBringsIt)
{
    struct Case {
        const char* name;
        std::function<void(PvPAssets&)> breakIt;
    };
    // The same archive fails in three ways: it has no row at all, it arrives but cannot be
    // unpacked, or the server answers 500.
    const Case cases[] = {
        {"unlisted", [](PvPAssets&) {}},
        {"corrupt", [](PvPAssets& test) { test.offer("res/PvPBattle.zip", "not an archive"); }},
        {"refused",
         [](PvPAssets& test) {
             test.offer("res/PvPBattle.zip", archiveOf({{"res/PvPBattle/a.csb", "gauge"}}));
             test.server().addFault({.path = "PvPBattle.zip", .status = 500});
         }},
    };
    // The other three are in order, so each failure below comes from the one archive left out
    // here.
    offer("bgs/p_1_1.zip", archiveOf({{"bgs/p_1_1/bg1.png", "ground"}}));
    offer("effect.zip", archiveOf({{"effect/hit_fire.bin", "fire"}}));
    offer("common/bishamon.zip", "read as it stands");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        task = std::make_shared<PvP::PvPAssetLoadingTask>();
        errors = 0;
        task->setOnError([this] { ++errors; });
        each.breakIt(*this);
        task->start();
        EXPECT_FALSE(runs(*task));
        // The task is updated on after the failure until the time runs out, and still reports it
        // once.
        EXPECT_EQ(errors, 1);
        EXPECT_LT(task->getProgress(), task->getWeight());
    }

    offer("res/PvPBattle.zip", archiveOf({{"res/PvPBattle/a.csb", "gauge"}}));
    // Retries the task of the last case, not a new one. The count staying at 1 shows that the
    // second try reported no error.
    task->retry();
    EXPECT_TRUE(runs(*task));
    EXPECT_EQ(errors, 1);
}

class PvPArena : public Test {
protected:
    support::Game game;
};

TEST_F(PvPArena, TheArenaStandsOnItsOwnSetAndReloadsItOnAnEmptyId)
{
    auto* arena = game.showNode(PvP::PvPBackLayer::create());
    ASSERT_NE(arena, nullptr);
    // A ground and three backdrops.
    EXPECT_EQ(arena->getChildren().size(), 4u);
    ASSERT_NE(engine::textures().find("bgs/p_1_1/bg2.png"), nullptr);

    arena->setBGString("");
    // Still four and not eight: the reload replaces the old pictures instead of adding to them.
    EXPECT_EQ(arena->getChildren().size(), 4u);
    EXPECT_NE(engine::textures().find("bgs/p_1_1/bg2.png"), nullptr);
}

} // namespace
