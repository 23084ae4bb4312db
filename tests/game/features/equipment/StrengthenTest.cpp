/*
 * Checks the rules of strengthening as plain calculations, without showing a screen. A small set
 * of owned pieces and master rows is passed as tables to the material selection, the target list,
 * the preview and the result, and each test bends a few rows to reach its case. The later tests
 * turn results into what is displayed: the gauge's run, the mascot's line, the success grade and
 * the dialog's clip. Experience follows one formula throughout, so the expected numbers can be
 * worked out by hand.
 */
#include "game/features/equipment/strengthen/EquipStrengthenSelectScenes.h"
#include "game/features/equipment/strengthen/StrengthenPreview.h"

#include <gtest/gtest.h>

namespace QVN::Strengthen {
namespace {

using namespace Model;
using Dto::EquipDto;
using Dto::EquipType;
using Dto::HunterEquipDto;
using View::StrengthenStatusView;

/// A sword at its cap of level 10 with experience factor 10, its evolution, plain pieces and one of its skill.
struct Shelf : testing::Test {
    // Master ids stand here and owned ids in the next enum. The two ranges do not overlap, so one
    // passed for the other finds nothing.
    enum : unsigned { Sword = 1, Evolved = 2, Plain = 3, SameSkill = 4 };
    enum : unsigned { Target = 11, PlainA = 12, PlainB = 13, Skilled = 14, Stage = 15, Locked = 16, Deleted = 17 };

    HunterEquipMap owned;
    EquipMap equips;
    // Keyed by rarity and rarity type. Every master row made below uses the pair 1, 1, so changing
    // this entry moves the cap of all of them.
    RarityMap rarities{{{1, 1}, {.rarity = 1, .type = 1, .max_level = 10, .exp = 100}}};
    SkillMap skills{{100, {.id = 100, .max_level = 5}}, {200, {.id = 200, .max_level = 5}}};
    EvolutionLineMap lines{{Evolved, {.equip_id = Evolved}}};

    Shelf()
    {
        // With a factor of 10, going from level L to the next takes 10 * L: 10 at level 1, 100 at
        // level 10. Reaching the cap of 10 from level 1 takes 450 in all.
        const auto row = [&](unsigned id, unsigned skill, unsigned evolution) {
            equips[id] = {.id = id,
                          .rarity = 1,
                          .rarity_type = 1,
                          .type = EquipType::Weapon,
                          .evolution_id = evolution,
                          .exp_table_param = 10,
                          .skill_id = skill};
        };
        // The sword names Evolved as its evolution and shares skill 100 with it and with
        // SameSkill. Plain has another skill, so it can give experience only.
        row(Sword, 100, Evolved);
        row(Evolved, 100, 0);
        row(Plain, 200, 0);
        row(SameSkill, 100, 0);
        // Pieces start at level 1 with skill level 1 and in the normal state unless another is
        // passed.
        const auto piece = [&](unsigned id, unsigned equip, uint32_t state = HunterEquipDto::Normal) {
            owned[id] = {.id = id, .equip_id = equip, .state = state, .level = 1, .skill_level = 1};
        };
        piece(Target, Sword);
        owned[Target].level = 10;
        piece(PlainA, Plain);
        piece(PlainB, Plain);
        piece(Skilled, SameSkill);
        piece(Stage, Evolved);
        piece(Locked, Plain, HunterEquipDto::Locked);
        piece(Deleted, Plain, HunterEquipDto::Deleted);
    }

    // Called anew at each use, so whatever a test changed in the maps beforehand is taken into
    // account.
    Tables tables() const { return {owned, equips, rarities, skills, lines}; }

    // Lists the materials for the target and applies the given starting picks, which are none by
    // default.
    MaterialSelection choose(const std::vector<unsigned>& chosen = {})
    {
        MaterialSelection selection;
        selection.setItems(Target, MaterialSelection::makeItems(Target, 1, {}, {}, tables()), chosen, tables());
        return selection;
    }
    // Gives the size of the list when the piece is not in it; the first test relies on that to
    // show a piece is absent.
    static size_t indexOf(const MaterialSelection& selection, unsigned id)
    {
        const auto& items = selection.getSourceItems();
        return size_t(std::ranges::find(items, id, &MaterialItem::hunterEquipId) - items.begin());
    }
};

TEST_F(Shelf, AtTheCapOnlyALimitBreakOrTheSkillMayBeFedAndWhatHungOnTheBreakDropsOut)
{
    MaterialSelection selection = choose();
    const auto at = [&](unsigned id) { return indexOf(selection, id); };
    EXPECT_EQ(at(Deleted), selection.getSourceItems().size()) << "a deleted piece is listed";
    // At the cap, experience has nowhere to go, so a plain piece is refused. The skill is at 1 of
    // 5, so the piece with the same skill is still of use.
    EXPECT_FALSE(selection.isSelectable(at(PlainA)));
    EXPECT_TRUE(selection.isSelectable(at(Skilled)));
    EXPECT_FALSE(selection.isEnabled(at(Locked)));

    // The evolved piece raises the cap, which is what makes the plain piece selectable on the next
    // line. Swapped round, the first pick would be refused.
    ASSERT_TRUE(selection.select(at(Stage)));
    ASSERT_TRUE(selection.select(at(PlainA)));
    EXPECT_EQ(selection.after().limitBreakCount, 1u);
    // Two pieces fed at level 10 cost 2000; the preview test below has two pieces at level 1 for
    // 200.
    EXPECT_EQ(selection.cost(), 2000u);

    // Taking the limit break away puts the cap back to 10, so the plain piece loses its use and is
    // dropped as well.
    ASSERT_TRUE(selection.unselect(at(Stage)));
    EXPECT_TRUE(selection.selectedIds().empty()) << "the plain piece only counted above the old cap";
    EXPECT_EQ(selection.cost(), 0u) << "the cost of what was taken away stays";
}

TEST_F(Shelf, TheTargetListShowsEveryPieceButTheDeletedAndOffersThoseThatCanStillGrow)
{
    // Builds the list afresh on each call. An unlisted piece has no key in the map, so one
    // comparison checks both who is listed and who is offered.
    const auto offers = [this] {
        std::map<unsigned, bool> offered;
        for (const auto& item : EquipStrengthenSelectScene::makeItems(1, {}, {}, tables()))
            offered[item.hunterEquipId] = item.upgradable;
        return offered;
    };
    // At the cap of its twenty limit breaks with its skill at the top, the sword has nothing left to gain.
    owned[Target].limit_breakthrough_count = 20;
    // The base cap of 10 with twenty breaks gives 110, which comes to five levels a break.
    owned[Target].level = 110;
    owned[Target].skill_level = 5;
    // A piece being repaired is listed but not offered.
    owned[PlainB].state = HunterEquipDto::Repairing;
    rarities[{1, 2}] = {.rarity = 1, .type = 2, .max_level = 10};
    // Moves the piece Skilled to the second rarity type. It is still at level 1 under a cap of 10,
    // so only its type can be what rules it out.
    equips[SameSkill].rarity_type = 2;
    // Locked stays on offer: a lock keeps a piece from being fed, not from being strengthened.
    // Deleted has no entry at all.
    EXPECT_EQ(offers(),
              (std::map<unsigned, bool>{
                  {Target, false}, {PlainA, true}, {PlainB, false}, {Skilled, false}, {Stage, true}, {Locked, true}}));
    owned[Target].skill_level = 4;
    EXPECT_TRUE(offers()[Target]) << "its skill can still rise";
}

TEST_F(Shelf, TheStartingSelectionKeepsOnlyPiecesThatCanBeTappedOff)
{
    // Below the cap the plain pieces give experience, so what is dropped here is not dropped for
    // being useless.
    owned[Target].level = 1;
    // The locked piece cannot be picked, the second PlainA is a duplicate and the deleted one is
    // not listed. What remains keeps the order given.
    const MaterialSelection selection = choose({Locked, PlainA, PlainA, Deleted, PlainB});
    EXPECT_EQ(selection.selectedIds(), (std::vector<unsigned>{PlainA, PlainB}));
}

TEST_F(Shelf, ThePreviewCountsTheMaterialsAndItsZenyMayJustCoverTheCost)
{
    owned[Target].level = 1;
    // Two plain pieces that match the sword in everything give 120 each of the 450 up to the cap.
    const auto param = previewParam(Target, {PlainA, PlainB, 999}, 1, 200, tables());
    EXPECT_EQ(param.resource.zenyCost, 200);
    EXPECT_TRUE(param.resource.hasEnoughZeny);
    EXPECT_TRUE(param.canStrengthen);
    EXPECT_EQ(param.status.expGain, 240);
    EXPECT_TRUE(param.resource.slots[2].thumbnail.blank);
    // One zeny short of the cost is enough to refuse.
    EXPECT_FALSE(previewParam(Target, {PlainA, PlainB}, 1, 199, tables()).canStrengthen);

    // The target is still at level 1 here, so the empty material list alone forbids it.
    const auto capped = previewParam(Target, {}, 1, 0, tables());
    EXPECT_FALSE(capped.canStrengthen) << "without materials";
    // At the cap both gauges are full, and the plain piece promises no gain.
    owned[Target].level = 10;
    const auto full = previewParam(Target, {PlainA}, 1, 0, tables());
    EXPECT_EQ(std::tuple(full.status.gaugeRate, full.status.previewGaugeRate, full.status.expGain),
              std::tuple(1.f, 1.f, 0));

    // Without a target the material side is disabled even though a material was passed.
    const auto none = previewParam(std::nullopt, {PlainA}, 1, 0, tables());
    EXPECT_TRUE(none.status.thumbnail.blank);
    EXPECT_FALSE(none.resource.isEnabled || none.canStrengthen);
}

TEST_F(Shelf, TheResultRunsOverEveryLevelBetweenBeforeAndAfter)
{
    // With the cap left at 10, level 12 would be out of reach; at 20 each level of the run has a
    // real span.
    rarities[{1, 1}].max_level = 20;
    HunterEquipDto before = owned[Target], after = before;
    before.exp = 40;
    after.level = 12;
    after.exp = 5;
    const auto run = resultParam(before, after, 1, tables());
    EXPECT_EQ(run.expToNextLevels, (std::vector<int>{100, 110, 120}));
    // The total at the start of level L is 10 L (L - 1) / 2; before stood at 450 + 40.
    EXPECT_EQ(run.gainAtLevelStarts, (std::vector<int>{-40, 60, 170, 290}));
    // Level 12 starts at 10 * 12 * 11 / 2 = 660, plus 5 into it. The difference of 175 is also 60
    // + 110 + 5.
    EXPECT_EQ(run.param.expGain, 665 - 490);

    // Only the limit break differs, so level and experience stand still. The run still has one
    // span with its start and end, so the gauge has something to show.
    HunterEquipDto broken = before;
    broken.limit_breakthrough_count = 1;
    const auto limitOnly = resultParam(before, broken, 1, tables());
    EXPECT_EQ(limitOnly.expToNextLevels.size(), 1u);
    EXPECT_EQ(limitOnly.gainAtLevelStarts.size(), 2u);
    EXPECT_EQ(limitOnly.param.expGain, 0);
}

TEST(StrengthenStatusRun, StartsEndsAndWrapsByTheSpansOfItsLevels)
{
    const auto runOf = [](int before, int after, int inBefore, int inAfter, std::vector<int> spans) {
        StrengthenStatusView::AnimationParam param;
        param.param.levelBefore = before;
        param.param.levelAfter = after;
        param.expInLevelBefore = inBefore;
        param.expInLevelAfter = inAfter;
        param.expToNextLevels = std::move(spans);
        return StrengthenStatusView::runOf(param);
    };
    using Run = StrengthenStatusView::Run;
    // A run is the starting percent, the ending percent and how often the gauge wraps round. 10 of
    // 50 is 20, and 30 of 50 is 60.
    EXPECT_EQ(runOf(5, 5, 10, 30, {50}), (Run{20, 60, 0}));
    // 50 of 100 to 30 of 120, wrapping once for each of three levels.
    EXPECT_EQ(runOf(10, 13, 50, 30, {100, 110, 120, 120}), (Run{50, 25, 3}));
    // The cap has a span of 0, so the gauge stops full instead of wrapping into an empty level.
    // That makes one wrap fewer than levels gained, here 0.
    EXPECT_EQ(runOf(9, 10, 45, 0, {90, 0}), (Run{50, 100, 0})) << "one level into the cap";
    EXPECT_EQ(runOf(7, 10, 0, 0, {70, 80, 90, 0}), (Run{0, 100, 2}));
    // Already at the cap, it stands full from start to end, and the span of 0 is not divided by.
    EXPECT_EQ(runOf(10, 10, 0, 0, {0}), (Run{100, 100, 0}));
}

TEST(StrengthenMascot, SpeaksOfTheLimitBreakFirstAndThenOfTheLevels)
{
    struct Case {
        int before, after, breaksBefore, breaksAfter;
        const char* line;
        int32_t cue;
        const char* mood;
    };
    // Ten levels gained bring surprise; nine and five share the second line, four gets the third
    // and none the encouraging one. In the last case a limit break wins over nineteen levels.
    for (const Case& each : {Case{1, 11, 0, 0, "こんなに強くなるんですかっ！？", 7, "surprise"},
                             Case{1, 10, 0, 0, "とっても強くなりましたねっ！", 34, "happy"},
                             Case{1, 6, 0, 0, "とっても強くなりましたねっ！", 34, "happy"},
                             Case{1, 5, 0, 0, "力の高まりを感じますっ！", 1, "happy"},
                             Case{3, 3, 0, 0, "この調子でどんどん強くしちゃいましょう！", 11, "normal"},
                             Case{1, 20, 0, 1, "不思議な力を感じますっ！", 2, "happy"}}) {
        StrengthenStatusView::Param param{.levelBefore = each.before,
                                          .levelAfter = each.after,
                                          .limitBreakBefore = each.breaksBefore,
                                          .limitBreakAfter = each.breaksAfter};
        const auto line = View::StrengthenResultContentLayer::talkLine(param);
        EXPECT_EQ(std::tuple(line.text, line.voiceCueId, line.chara2.animation),
                  std::tuple(std::string(each.line), each.cue, std::string(each.mood)))
            << each.before << " to " << each.after;
        EXPECT_TRUE(line.chara2.visible);
    }
}

TEST(StrengthenGrades, TheServersTypeMapsOntoThreeLooksAndTheDialogOntoItsLines)
{
    using Grade = View::StrengthenResultContentLayer::SuccessType;
    // Type 0 and the unknown 7 fall back to Normal rather than failing.
    for (const auto& [type, grade] : {std::pair(0u, Grade::Normal),
                                      {1u, Grade::Normal},
                                      {2u, Grade::Great},
                                      {3u, Grade::Super},
                                      {7u, Grade::Normal}})
        EXPECT_EQ(gradeOf(UpgradeSuccessType(type)), grade) << type;
    using Dialog = View::StrengthenConfirmDialogLayer;
    // The clip depends on how many of the two flags are set, not on which one.
    EXPECT_EQ(Dialog::clipFor({false, false}), "l1");
    EXPECT_EQ(Dialog::clipFor({true, false}), "l2");
    EXPECT_EQ(Dialog::clipFor({false, true}), "l2");
    EXPECT_EQ(Dialog::clipFor({true, true}), "l3");
}

} // namespace
} // namespace QVN::Strengthen
