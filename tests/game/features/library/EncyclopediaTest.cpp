/*
 * Checks the encyclopedia's view models and scenes in a game that talks to a test server. The list
 * tests share one path: record() sets the veteran's rows in the server's store, requested()
 * fetches them and waits for the answer, and getParam() is then compared with what was set.
 * Expected pieces come from the master tables, so these tests need no fixed equipment ids, while
 * the monster tests name theirs. The last test shows the detail scene itself and counts what the
 * server was asked for.
 */
#include "game/features/library/EquipsLibraryViewModels.h"
#include "game/features/library/MonsterLibraryScenes.h"
#include "game/features/library/MonsterLibraryViewModels.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "server/api/Player.h"
#include "server/api/Tables.h"
#include "server/api/World.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

namespace QVN {
namespace {

using ViewModel::EquipLibraryDetailViewModel;
using ViewModel::EquipsLibraryViewModel;

// record() takes the hunter's id from the global context, so the sign-in has to happen before a
// test body runs.
struct Encyclopedia : testing::Test, support::Game {
    Encyclopedia() { playAs("veteran"); }

    // Hands out the table's own rows by reference, because the detail test keeps pointers to them
    // after its loop. The flag only satisfies the call, and its value is not read.
    static const Model::EquipsModel::Rows& equips()
    {
        bool newest = false;
        return Model::EquipsModel::getInstance()->GetEquips(newest);
    }

    /// Gives the veteran records of `ids` on the server: 1 carries the new mark.
    void record(const std::vector<std::pair<unsigned, uint8_t>>& ids)
    {
        // Old rows go first, so the veteran ends up with exactly the given records; an empty list
        // leaves none.
        server().edit([&](server::api::World& world) {
            const uint32_t me = Model::context().hunterId;
            for (const auto& old : world.store.all(server::api::table::EquipRecords, me))
                world.store.erase(server::api::table::EquipRecords, me, old.equip_id);
            for (const auto& [id, badge] : ids)
                world.store.put(server::api::table::EquipRecords, me, id, {id, badge});
        });
    }

    // Runs the game until the request's callback has come, which it does for failure as well as
    // success. Waiting here matters because the callback writes to a local variable. `ok` is
    // optional and receives the outcome.
    std::shared_ptr<EquipsLibraryViewModel> requested(bool* ok = nullptr)
    {
        auto list = std::make_shared<EquipsLibraryViewModel>();
        bool done = false;
        list->requestEquipsLibrary([&](bool succeeded, const Model::Dto::ErrorCodeDto&) {
            done = true;
            if (ok)
                *ok = succeeded;
        });
        EXPECT_TRUE(runUntil([&] { return done; }));
        return list;
    }

    static std::vector<unsigned> ids(const View::EquipsLibraryGridView::Param& grid)
    {
        std::vector<unsigned> shown;
        for (const auto& item : grid.items)
            shown.push_back(item.id);
        return shown;
    }
};

TEST_F(Encyclopedia, ListsEveryPieceInStateOneByOrderAndOnlyRecordedOnesAreKnown)
{
    std::vector<unsigned> listed, hidden;
    for (const auto& [id, equip] : equips())
        (equip.state == 1 ? listed : hidden).push_back(id);
    // Records go to the first and third piece, so a third must exist, and the second stays as an
    // unrecorded one between them.
    ASSERT_GE(listed.size(), 3u);
    std::sort(listed.begin(), listed.end(),
              [](unsigned a, unsigned b) { return equips().at(a).seq < equips().at(b).seq; });
    // The third listed piece is recorded before the first, and a piece outside the list is recorded too.
    std::vector<std::pair<unsigned, uint8_t>> records{{listed[2], 1}, {listed[0], 0}};
    if (!hidden.empty())
        records.emplace_back(hidden[0], 1);
    record(records);

    bool ok = false;
    auto list = requested(&ok);
    ASSERT_TRUE(ok);
    const auto& param = list->getParam();
    std::vector<unsigned> order = ids(param.normal);
    // Neighbours are compared with less-or-equal, so two pieces that share a seq may stand in
    // either order.
    for (size_t at = 1; at < order.size(); ++at)
        EXPECT_LE(equips().at(order[at - 1]).seq, equips().at(order[at]).seq);
    // Sorted by id on both sides, the lists compare regardless of order, yet a missing, extra or
    // repeated piece still shows.
    std::sort(order.begin(), order.end());
    std::vector<unsigned> expected = listed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(ids(param.neat), (std::vector<unsigned>{listed[0], listed[2]})) << "in list order, hidden ones left out";

    for (const auto& item : param.normal.items) {
        const bool known = item.id == listed[0] || item.id == listed[2];
        EXPECT_EQ(item.known, known) << item.id;
        EXPECT_EQ(item.badge, item.id == listed[2]) << item.id;
    }
    EXPECT_EQ(param.normal.gender, param.neat.gender);

    // The server clears the marks once it has answered.
    server().edit([&](server::api::World& world) {
        for (const auto& kept : world.store.all(server::api::table::EquipRecords, Model::context().hunterId))
            EXPECT_EQ(kept.badge, 0) << kept.equip_id;
    });
}

TEST_F(Encyclopedia, ATapClearsTheMarkAndOnlyAKnownPieceOpensItsDetail)
{
    std::vector<unsigned> listed;
    for (const auto& [id, equip] : equips()) {
        if (equip.state == 1)
            listed.push_back(id);
    }
    ASSERT_GE(listed.size(), 2u);
    record({{listed[0], 1}});
    auto list = requested();
    std::vector<unsigned> opened;
    list->openDetailCallback = [&](unsigned id) { opened.push_back(id); };

    // Reads the parameters afresh on each call and returns a copy, so a check after a tap sees the
    // rebuilt state and not an item from before.
    const auto itemOf = [&](unsigned id) {
        for (const auto& item : list->getParam().normal.items) {
            if (item.id == id)
                return item;
        }
        ADD_FAILURE() << id << " is not listed";
        return View::EquipsLibraryGridView::IconParam{};
    };
    itemOf(listed[1]).onTap();
    EXPECT_TRUE(opened.empty());
    itemOf(listed[0]).onTap();
    EXPECT_EQ(opened, std::vector<unsigned>{listed[0]});
    EXPECT_FALSE(list->recordState(listed[0]).badge);
    EXPECT_FALSE(itemOf(listed[0]).badge) << "the parameters are built again";
}

TEST_F(Encyclopedia, AFailedRequestStillEndsAndKnowsNothing)
{
    record({});
    server().addFault({.path = "/records/equips/all/get", .status = 500, .body = "{}"});
    // Starts as true, so the check passes only if the callback really wrote false.
    bool ok = true;
    auto list = requested(&ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(list->getParam().normal.items.empty()) << "the layer is filled only by an answer";
}

TEST_F(Encyclopedia, TheDetailShowsThePieceAtItsFinalStateAndNoSkillAsSuch)
{
    bool newest = false;
    const auto& skills = Model::SkillsModel::getInstance()->GetSkills(newest);
    const Model::Dto::EquipDto *withSkill = nullptr, *without = nullptr;
    // Each pointer ends on the last row of its kind. `without` stays null if every piece has a
    // known skill, hence the condition further down.
    for (const auto& [id, equip] : equips()) {
        (skills.contains(equip.skill_id) ? withSkill : without) = &equip;
    }
    ASSERT_TRUE(withSkill);
    const EquipLibraryDetailViewModel detail(withSkill->id);
    const auto& param = detail.getParam();
    EXPECT_EQ(param.equipId, withSkill->id);
    EXPECT_FALSE(param.name.empty());
    EXPECT_EQ(param.skill.title, skills.at(withSkill->skill_id).name);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix;
    // what follows the id is left open.
    EXPECT_EQ(param.imagePath.rfind("equips/e_" + std::to_string(withSkill->id) + "_", 0), 0u) << param.imagePath;
    if (without) {
        EXPECT_EQ(EquipLibraryDetailViewModel(without->id).getParam().skill.title, "スキルなし");
    }

    const EquipLibraryDetailViewModel gone(999999);
    const auto& missing = gone.getParam();
    EXPECT_EQ(missing.equipId, 0u);
    EXPECT_TRUE(missing.name.empty());
}

TEST_F(Encyclopedia, AMonsterShowsTheAreasItAppearsInAsFarAsTheHunterHasCome)
{
    // The slime lives in the first two areas, which the veteran has opened; a monster without a row has none.
    const ViewModel::MonsterLibraryDetailViewModel slime(3);
    const auto& lines = slime.getParam().adventQuests;
    EXPECT_NE(lines[0], "？？？");
    EXPECT_NE(lines[0], "イベントクエスト");
    EXPECT_EQ(lines[3], "ー");
    EXPECT_EQ(slime.getParam().animationPath, "monsters/m_3/monster_3");
    EXPECT_EQ(slime.getParam().weight, "45");

    const ViewModel::MonsterLibraryDetailViewModel gone(999999);
    // With no area to show, the event quest text takes the first line and dashes fill the other
    // three.
    EXPECT_EQ(gone.getParam().adventQuests, (std::array<std::string, 4>{"イベントクエスト", "ー", "ー", "ー"}));
    EXPECT_EQ(gone.getParam().weight, "0");
    EXPECT_EQ(gone.getParam().weaponType, Model::Dto::WeaponType(999));
}

TEST_F(Encyclopedia, AMonsterFigureIsDownloadedOnceAndThenFoundOnTheDevice)
{
    for (int visit = 0; visit < 2; ++visit) {
        show(MonsterLibraryDetailScene::createScene(3, [](MonsterLibraryDetailScene*) {}));
        play("wait-node MonsterLibraryDetailLayer\nframes 30");
    }
    // The count spans both visits: 1 means that the first did download and that the second found
    // the file.
    EXPECT_EQ(server().requestCount("m_3.zip"), 1u);
}

} // namespace
} // namespace QVN
