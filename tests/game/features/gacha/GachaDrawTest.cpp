#include "game/base/Random.h"
#include "game/features/gacha/draw/GachaAnimationScene.h"
#include "game/features/gacha/draw/GachaDrawStage.h"
#include "game/features/gacha/draw/GachaParamHelper.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/ui/binding/ViewHelpers.h"
#include "platform/cutout/Player.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Game.h"
#include "tools/drive/Sight.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

using namespace QVN;
using Model::Dto::InventoryType;

namespace {

struct GachaDraw : testing::Test {
    GachaDraw() { game.playAs(); }

    /// That many different pieces, of which the second is new.
    static Model::Dto::GachaDataDto drawOf(unsigned count, unsigned rarity)
    {
        bool isNewest = false;
        Model::Dto::GachaDataDto draw;
        for (const auto& [id, equip] : Model::EquipsModel::getInstance()->GetEquips(isNewest)) {
            if (equip.rarity == rarity && draw.results.size() < count)
                draw.results.push_back({rarity, {{InventoryType::Equip, id, 1, 1, 1}}});
        }
        if (count > 1)
            draw.new_equip_ids = {draw.results.at(1).prizes[0].id};
        return draw;
    }

    /// Seeds the looks' chance so that the spirit has her say in the draw, or not.
    static void seedSoThatTheSpiritTalks(const GachaParam& param, bool talks)
    {
        for (unsigned seed = 0;; ++seed) {
            Utils::sharedRandomEngine().seed(seed);
            if (GachaParamHelper(param).needPlayingZozazuAnimation() == talks) {
                Utils::sharedRandomEngine().seed(seed);
                return;
            }
        }
    }

    void present(const GachaParam& param)
    {
        game.show(GachaAnimationScene::createScene(param, [this](GachaAnimationScene*) { ++ends; }));
    }

    /// Four pieces of the first rarity, and three of each other.
    static Model::Dto::GachaDataDto mixedDraw(unsigned first, unsigned second, unsigned third)
    {
        Model::Dto::GachaDataDto draw = drawOf(4, first);
        for (const unsigned rarity : {second, third})
            std::ranges::copy(drawOf(3, rarity).results, std::back_inserter(draw.results));
        return draw;
    }

    /// The machine's player, and one for each cell of the grid, those that show or all.
    static std::vector<ss::Player*> players(bool shownOnly)
    {
        engine::Node* screen = engine::director().getRunningScene()->getChildren().front();
        engine::Node* layer = static_cast<BaseScene*>(screen)->getMainLayer()->getChildren().front();
        std::vector<ss::Player*> players;
        for (engine::Node* node : childOf(layer, "gacha_animation/+main_container")->getChildren()) {
            if (node->isVisible() || !shownOnly)
                players.push_back(static_cast<ss::Player*>(node));
        }
        return players;
    }

    static std::set<engine::Texture*> shownThumbnails()
    {
        std::set<engine::Texture*> textures;
        for (ss::Player* player : players(true))
            textures.insert(player->getPartSpriteByName("thumbnail_1")->getTexture());
        return textures;
    }

    /// The draw calls of a frame painted after hiding those parts of the players.
    static unsigned callsWithout(const std::vector<ss::Player*>& players, const std::vector<std::string>& parts)
    {
        for (ss::Player* player : players)
            for (const std::string& part : parts)
                player->setPartVisible(part, false);
        engine::director().repaint();
        return engine::renderer().getStatistics().drawCalls;
    }

    support::Game game;
    int ends = 0;
};

/// The kinds as content keeps them, in the order given, each named in a comment.
std::string passesDocument(const std::vector<engine::PassKind>& kinds)
{
    namespace words = engine::passWords;
    const auto word = [](const auto& words, auto choice) { return std::string(words[size_t(choice)]); };
    std::string text =
        "# The kinds of summed pass that the draw's shows paint, in the order first painted, which it builds while it\n"
        "# loads. Written by scripts/record-passes; the draw's test fails when its shows paint others.\n"
        "kinds:\n";
    for (const engine::PassKind& kind : kinds) {
        text += "  - blend: " + word(words::Blends, kind.blend) + "  # " + kind.name() + "\n";
        if (kind.writesKept)
            text += "    writesKept: true\n";
        text += "    layers:\n";
        for (const engine::PassKind::Layer& layer : kind.layers) {
            text += "      - {";
            if (const auto& picture = layer.picture)
                text += "picture: {format: " + word(words::Formats, picture->format) +
                        ", filter: " + word(words::Filters, picture->filter) + ", sides: [" +
                        word(words::Sides, picture->widthPowerOfTwo) + ", " +
                        word(words::Sides, picture->heightPowerOfTwo) + "]}, ";
            if (layer.masked)
                text += "masked: true, ";
            text += "mix: " + word(words::Mixes, layer.mix) + "}\n";
        }
    }
    return text;
}

std::string namesOf(const std::vector<engine::PassKind>& kinds)
{
    std::string names;
    for (const engine::PassKind& kind : kinds)
        names += "    " + kind.name() + "\n";
    return names;
}

} // namespace

TEST_F(GachaDraw, ATenDrawPresentsWhatIsNewAndEndsOnTenThumbnails)
{
    Model::Dto::GachaDataDto draw = drawOf(9, 4);
    // A material is never new, even when it shares its id with a new piece.
    draw.results.push_back({1, {{InventoryType::Material, 1, 5}}});
    draw.new_equip_ids.push_back(1);
    const GachaParam param = GachaDataDtoHelper::createGachaParam(draw, 3);
    EXPECT_EQ(param.topRarity, 4u);
    EXPECT_FALSE(param.items.back().isNew);

    present(param);
    game.play("until node +screen_skip_button do tap-at 320 800\n wait-node +new_tag\n frames 20\n tap-at 320 800\n"
              "wait-node +ok_button\n expect-text ×5");
    EXPECT_EQ(shownThumbnails().size(), 10u);
    game.play("tap +ok_button");
    EXPECT_EQ(ends, 1);
}

TEST_F(GachaDraw, HammeringFromAnyMomentReachesTheGridOnce)
{
    for (int calm = 0; calm < 260; calm += 13) {
        ends = 0;
        present(GachaDataDtoHelper::createGachaParam(drawOf(calm % 2 ? 10 : 1, 1 + calm % 5), 1));
        game.play("until node +screen_skip_button do tap-at 320 800");
        game.frames(calm);
        ASSERT_TRUE(game.runUntil([this] {
            for (const engine::Vec2 place : {engine::Vec2(540, 1090), engine::Vec2(320, 800), engine::Vec2(320, 104)})
                game.player().tapAt(place);
            return ends > 0;
        })) << calm;
        game.play("tap-at 320 104\n frames 40\n expect-no-node +ok_button");
        EXPECT_EQ(ends, 1) << calm;
    }
}

TEST_F(GachaDraw, ASkipWhileAPrizeWhitensToItsPresentationStillSkipsThemAll)
{
    Model::Dto::GachaDataDto draw = drawOf(10, 4);
    for (const auto& result : draw.results)
        draw.new_equip_ids.push_back(result.prizes[0].id);
    const GachaParam param = GachaDataDtoHelper::createGachaParam(draw, 3);
    // From the first prize's pop, through the white that leads to its presentation, the skip covers the screen.
    for (int calm = 0; calm < 30; calm += 3) {
        ends = 0;
        // Without the spirit, whose lines would take the touches.
        seedSoThatTheSpiritTalks(param, false);
        present(param);
        game.play("until node +screen_skip_button do tap-at 320 800");
        ASSERT_TRUE(game.runUntil([] { return players(true).size() == 10; })) << calm;
        game.frames(calm);
        ASSERT_FALSE(drive::findByPath("+screen_skip_button").empty()) << calm;
        game.play("tap-at 320 800");
        ASSERT_TRUE(game.runUntil([] { return !drive::findByPath("+ok_button").empty(); })) << calm;
        EXPECT_TRUE(drive::findByPath("+new_tag").empty()) << calm;
        game.play("tap +ok_button");
        EXPECT_EQ(ends, 1) << calm;
    }
}

TEST_F(GachaDraw, ASkipHidesTheChangeOfSceneryBehindWhite)
{
    present(GachaDataDtoHelper::createGachaParam(drawOf(1, 3), 3));
    game.play("until node +screen_skip_button do tap-at 320 800\n tap +screen_skip_button");
    int whitest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        game.frames(1);
        engine::director().repaint();
        const engine::Rgba floor = engine::director().getWindow()->readPixels().getPixel(60, 1060);
        whitest = std::max(whitest, int(std::min({floor.r, floor.g, floor.b})));
    }
    EXPECT_GT(whitest, 200);
}

TEST_F(GachaDraw, TheSpiritHasHerSayBeforeThePrizes)
{
    GachaParam param = GachaDataDtoHelper::createGachaParam(drawOf(1, 5), 1);
    seedSoThatTheSpiritTalks(param, true);
    present(param);
    game.play("until text ruz do tap-at 320 800\nframes 20\nshot gacha-spirit.png");
    // Her stage is the theme's picture under a white veil, not white alone.
    engine::director().repaint();
    const engine::Rgba sky = engine::director().getWindow()->readPixels().getPixel(40, 300);
    EXPECT_LT(std::min({sky.r, sky.g, sky.b}), 230);
    game.play("until node +ok_button do tap-at 320 800\nexpect-no-node TutorialTalkingLayer");
}

TEST_F(GachaDraw, TheMachinesBallsAndTheTenPrizesAreOneDrawEachWhateverTheirMetals)
{
    present(GachaDataDtoHelper::createGachaParam(mixedDraw(2, 3, 4), 3));
    // All prizes out, and the balls still in the machine.
    game.play("until node +screen_skip_button do tap-at 320 800\n frames 75");

    const std::vector<ss::Player*> all = players(false);
    const auto machine =
        std::ranges::find_if(all, [](ss::Player* player) { return player->getPartSpriteByName("ball19"); });
    ASSERT_NE(machine, all.end());
    // The large layers are painted around the small pictures, in pieces that the pictures cut; without them, each
    // group of pictures that goes takes just its own calls with it.
    const auto numbered = [](const std::string& group, unsigned count) {
        std::vector<std::string> parts;
        for (unsigned part = 1; part <= count; ++part)
            parts.push_back(group + std::to_string(part));
        return parts;
    };
    const unsigned withBalls = callsWithout({*machine}, {"bg", "rays", "core", "veil", "burst", "flash"});
    const unsigned withoutBalls = callsWithout({*machine}, numbered("ball", 19));
    EXPECT_EQ(withBalls - withoutBalls, 1u);
    EXPECT_EQ(withoutBalls - callsWithout({*machine}, numbered("prize", 10)), 1u);
}

TEST_F(GachaDraw, TheGradesAndNewTagsOfTheTenCardsAreOneDrawWhateverTheirRaritiesAndElements)
{
    present(GachaDataDtoHelper::createGachaParam(mixedDraw(3, 4, 5), 3));
    game.play("until node +screen_skip_button do tap-at 320 800\n until node +ok_button do tap-at 320 800\n frames 20");

    const std::vector<ss::Player*> cards = players(true);
    ASSERT_EQ(cards.size(), 10u);
    // Each card's own picture lies between its background and its frame, and keeps them apart; without it the
    // backgrounds, frames, elements, rarities and new tags of all cards go with one call.
    const unsigned withGrades = callsWithout(cards, {"thumbnail_1"});
    EXPECT_EQ(withGrades -
                  callsWithout(cards, {"thumbnail_bg", "thumbnail_frame", "thumbnail_elem", "thumbnail_rarity", "new"}),
              1u);
}

TEST_F(GachaDraw, TheShowsPaintTheKindsOfSummedPassThatTheirContentKeepsAndBuildEachWhileTheyLoad)
{
    // One of each show that paints kinds of its own: the spirit's lines and a single prize's presentation add some.
    const struct {
        const char* name;
        GachaParam param;
        bool talks;
    } shows[] = {
        {"a plain ten-draw", GachaDataDtoHelper::createGachaParam(mixedDraw(3, 4, 5), 3), false},
        {"a gold ten-draw with the spirit", GachaDataDtoHelper::createGachaParam(mixedDraw(3, 4, 5), 1), true},
        {"a gold single draw with the spirit", GachaDataDtoHelper::createGachaParam(drawOf(1, 5), 1), true},
    };
    const size_t before = engine::Renderer::kindsDrawn().size();
    engine::Renderer::takeKindsPainted();
    for (const auto& show : shows) {
        SCOPED_TRACE(show.name);
        seedSoThatTheSpiritTalks(show.param, show.talks);
        present(show.param);
        // Painted as a player sees it, every other frame, a touch now and then moving the show on.
        for (int frame = 0; drive::findByPath("+ok_button").empty(); ++frame) {
            ASSERT_LT(frame, 3000) << "the draw does not end";
            game.frames(1);
            game.player().frames(1, engine::Frame::Painted);
            if (frame % 60 == 59)
                game.player().tapAt({320, 800});
        }
    }
    const std::vector<engine::PassKind> painted = engine::Renderer::takeKindsPainted();
    if (const char* source = std::getenv("VEZU_RECORD_PASSES")) {
        std::ofstream(source) << passesDocument(painted);
        return;
    }
    EXPECT_EQ(namesOf(engine::readPassKinds(GachaAnimationScene::PassKindsFile)), namesOf(painted))
        << "the shows paint other kinds than their content keeps: run scripts/record-passes";
    // Those that an earlier show in the same process built are not new to this one.
    const auto& drawn = engine::Renderer::kindsDrawn();
    std::string cold;
    for (auto kind = drawn.begin() + ptrdiff_t(before); kind != drawn.end(); ++kind)
        if (!kind->warmedUp)
            cold += "    " + kind->kind.name() + "\n";
    EXPECT_EQ(cold, "") << "to be built ahead";
    EXPECT_GT(std::ranges::count_if(drawn, &engine::Renderer::KindDrawn::warmedUp), 10);
}

TEST_F(GachaDraw, AFailureShowsOneErrorWithItsCodeAndEnds)
{
    struct Case {
        const char* fault;
        GachaParam param;
        const char* code;
    };
    GachaParam unknownCapsule = GachaDataDtoHelper::createGachaParam(drawOf(1, 3), 3);
    unknownCapsule.drawType = GachaDrawType(2);
    GachaParam missingPictures;
    missingPictures.items = {{.type = InventoryType::Material, .id = 99998},
                             {.type = InventoryType::Material, .id = 99999}};
    // A capsule without a name is asked for all the same.
    game.play("allow-miss file *9999*\n allow-miss motion?");
    for (const Case& c :
         {Case{"two pictures", missingPictures, "201-1009"}, Case{"a capsule", unknownCapsule, "201-1003"}}) {
        SCOPED_TRACE(c.fault);
        ends = 0;
        present(c.param);
        game.play("until node SimpleDialogLayer do tap-at 320 800\n expect-text 獲得アイテムは既に付与されています\n"
                  "expect-text " +
                  std::string(c.code) + "\n tap BtnOk\n frames 40\n expect-no-text 獲得アイテム");
        EXPECT_EQ(ends, 1);
    }
}

// The cells stand about the middle line: a lone prize in the heart of the crystal, larger, and each row of a draw of
// several centred, its last one too, in the band above the crystal.
TEST(GachaResultCells, StandAboutTheMiddle)
{
    const ResultCell single = resultCellOf(0, 1);
    EXPECT_EQ(single.position, engine::Vec2(0, 456));
    EXPECT_GT(single.scale, 1);

    struct Case {
        unsigned count;
        std::vector<engine::Vec2> places;
    };
    const std::vector<Case> cases{
        {2, {{-60, 840}, {60, 840}}},
        {5, {{-240, 840}, {-120, 840}, {0, 840}, {120, 840}, {240, 840}}},
        {7, {{-240, 900}, {-120, 900}, {0, 900}, {120, 900}, {240, 900}, {-60, 780}, {60, 780}}},
    };
    for (const Case& c : cases)
        for (unsigned index = 0; index < c.count; ++index) {
            EXPECT_EQ(resultCellOf(index, c.count).position, c.places[index]) << c.count << " prizes, " << index;
            EXPECT_EQ(resultCellOf(index, c.count).scale, 1) << c.count << " prizes, " << index;
        }
    EXPECT_EQ(resultCellOf(9, 10).position, engine::Vec2(240, 780));
}

TEST(GachaOdds, TheSpiritAndTheBallsHintAtTheDraw)
{
    struct Case {
        GachaTheme theme;
        unsigned topRarity;
        double talks;
        const char* absentBall;
    };
    constexpr int Draws = 2000;
    Utils::sharedRandomEngine().seed(1);
    for (const Case& c : {Case{GachaTheme::Gold, 2, 0.01, "gold"}, Case{GachaTheme::Gold, 4, 0.01, "bronze"},
                          Case{GachaTheme::Gold, 5, 0.30, "bronze"}, Case{GachaTheme::Gold, 6, 0.75, "bronze"},
                          Case{GachaTheme::Normal, 5, 0, "none"}, Case{GachaTheme::LastArea, 5, 0, "gold"}}) {
        int talks = 0;
        for (int draw = 0; draw < Draws; ++draw) {
            const GachaParamHelper helper({{}, c.theme, c.topRarity});
            talks += helper.needPlayingZozazuAnimation();
            for (unsigned ball = 0; ball < helper.getInsideBallNum(); ++ball)
                ASSERT_EQ(helper.getInsideBallPath(ball).find(c.absentBall), std::string::npos);
        }
        EXPECT_NEAR(double(talks) / Draws, c.talks, c.talks > 0 ? 0.03 : 0) << c.topRarity;
    }
}
