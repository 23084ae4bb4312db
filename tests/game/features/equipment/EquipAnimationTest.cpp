/*
 * Plays the equipment animation scene with pictures from the game's own tables and looks inside
 * its player to see what was put where. The scene reports its end through a callback that the
 * fixture counts, so a test can tell one end from two. Each material picture goes into a numbered
 * slot, and which slots are used depends on the number of materials. The remaining tests cover
 * skipping, a picture that cannot be found and the unpacking of the animation data.
 */
#include "game/features/equipment/synthesis/EquipAnimationScene.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/master/MaterialsModel.h"
#include "game/records/SynthesisDtos.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "platform/cutout/MotionFile.h"
#include "platform/cutout/Player.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/Game.h"

#include <gtest/gtest.h>

using namespace QVN;

namespace {

struct EquipAnimation : testing::Test {
    EquipAnimation() { game.playAs(); }

    static std::string picture(unsigned equipId)
    {
        return "equips/e_" + Model::ResourceConstants::getEquipBasePath(equipId, {}, 1) + ".png";
    }

    static EquipAnimationParam paramOf(int type, size_t materials)
    {
        // Only an evolution gets a second picture; for the other types the path stays empty.
        // Materials are the first rows of the table, so a table with too few rows gives a shorter
        // list without any error.
        EquipAnimationParam param{type, picture(1), type == EquipAnimationParam::Evolution ? picture(21) : "", {}};
        bool isNewest = false;
        for (const auto& [id, row] : Model::MaterialsModel::getInstance()->GetMaterials(isNewest)) {
            if (param.materialImagePaths.size() < materials)
                param.materialImagePaths.push_back({"thumbnails/materials/t_" + std::to_string(id) + ".png"});
        }
        return param;
    }

    void present(const EquipAnimationParam& param)
    {
        game.show(EquipAnimationScene::createScene(param, [this](EquipAnimationScene*) { ++ends; }));
        // The skip button is the sign that the scene is ready; before that the player may not be
        // there to inspect.
        game.play("wait-node +skip_button");
    }

    static ss::Player& player()
    {
        // The path is running scene, sub director, its running sub scene, screen, main layer. Both
        // casts are unchecked and rely on the wanted node being the first child, so a node added
        // in front of either breaks this helper.
        auto* director = static_cast<SubDirector*>(engine::director().getRunningScene()->getChildren().front());
        auto* screen = static_cast<BaseScene*>(director->getRunningSubScene()->getChildren().front());
        for (engine::Node* node : screen->getMainLayer()->getChildren()) {
            if (auto* found = dynamic_cast<ss::Player*>(node))
                return *found;
        }
        throw std::runtime_error("no player");
    }

    /// What the game has put into a cell map; nothing shown when it has put nothing.
    static ss::ResourceSet::Picture supplied(const std::string& cellMap)
    {
        const auto data = player().getResourceManager()->findData(EquipAnimationScene::DataKey);
        for (size_t index = 0; index < data->file->cellMaps.size(); ++index) {
            if (data->file->cellMaps[index].name == cellMap)
                return data->pictures[index];
        }
        return {};
    }
    static engine::Texture* suppliedPicture(const std::string& cellMap) { return supplied(cellMap).shown; }

    static std::vector<int> shownSlots()
    {
        std::vector<int> slots;
        for (int slot = 1; slot <= 10; ++slot) {
            // The animation's parts are named ma_1 to ma_10, while the cell maps that hold their
            // pictures are ma1 to ma10. A part can be hidden whatever its map holds, so tests
            // check both.
            if (player().getPartSpriteByName("ma_" + std::to_string(slot))->isVisible())
                slots.push_back(slot);
        }
        return slots;
    }

    support::Game game;
    int ends = 0;
};

} // namespace

TEST(EquipAnimationSlots, MaterialsTakeTheirSlotsByCount)
{
    // Counts outside 1 to 10 fall back to the first slot. With no materials that slot is still not
    // shown, as the next test checks for a plain success.
    const std::vector<std::pair<size_t, std::vector<int>>> cases{{0, {1}},
                                                                 {1, {1}},
                                                                 {2, {1, 6}},
                                                                 {3, {1, 5, 8}},
                                                                 {6, {1, 3, 5, 6, 8, 10}},
                                                                 {7, {1, 2, 4, 5, 6, 8, 9}},
                                                                 {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                                                                 {11, {1}}};
    for (const auto& [count, slots] : cases)
        EXPECT_EQ(EquipAnimationScene::materialSlots(count), slots) << count;
}

TEST_F(EquipAnimation, EachGradePlaysItsOwnMotionWithTheMaterialsInTheirSlots)
{
    const std::vector<std::tuple<int, size_t, std::vector<int>>> cases{
        {EquipAnimationParam::Success, 0, {}},
        {EquipAnimationParam::GreatSuccess, 3, {1, 5, 8}},
        {EquipAnimationParam::SuperSuccess, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {EquipAnimationParam::Evolution, 2, {1, 6}},
    };
    for (const auto& [type, materials, slots] : cases) {
        // The fixture is shared by all the cases, so the count from the previous one has to go
        // before the next scene starts.
        ends = 0;
        present(paramOf(type, materials));
        EXPECT_EQ(player().getPlayAnimeName(), EquipAnimationScene::motionOf(type)) << type;
        EXPECT_EQ(shownSlots(), slots) << type;
        for (int slot = 1; slot <= 10; ++slot)
            EXPECT_EQ(suppliedPicture("ma" + std::to_string(slot)) != nullptr, std::ranges::count(slots, slot) == 1)
                << slot;
        EXPECT_NE(suppliedPicture("base"), nullptr);
        // The evolved picture is put in for an evolution alone.
        EXPECT_EQ(suppliedPicture("base_after") != nullptr, type == EquipAnimationParam::Evolution);
        ASSERT_TRUE(game.runUntil([this] { return ends > 0; })) << type;
        // The extra frames give a second, unwanted call of the end callback time to arrive.
        game.frames(30);
        EXPECT_EQ(ends, 1) << type;
    }
}

TEST_F(EquipAnimation, MaterialsBeyondWhatAnUpgradeUsesAreLeftOutAndTheRestFillTheirSlots)
{
    // The bound is the upgrade request's own: a screen that kept a figure of its own would lay out one more.
    constexpr size_t most = Model::Dto::EquipUpgradeRequestDto::MostUses;
    const EquipAnimationParam param = paramOf(EquipAnimationParam::SuperSuccess, most + 1);
    // The table must really have supplied one material too many, or nothing would be left out and
    // the test would pass for no reason.
    ASSERT_EQ(param.materialImagePaths.size(), most + 1);
    present(param);
    EXPECT_EQ(shownSlots(), EquipAnimationScene::materialSlots(most));
    // Checking the slots without a gap fits a full set of ten only; six materials would take 1, 3,
    // 5, 6, 8 and 10.
    for (size_t slot = 1; slot <= most; ++slot)
        EXPECT_NE(suppliedPicture("ma" + std::to_string(slot)), nullptr) << slot;
}

TEST_F(EquipAnimation, APictureOfAnySizeFillsItsPlace)
{
    // A strengthening feeds pieces, whose thumbnails are smaller than those of materials.
    EquipAnimationParam param = paramOf(EquipAnimationParam::Success, 1);
    param.materialImagePaths.push_back(
        {"thumbnails/equips/t_" + Model::ResourceConstants::getEquipBasePath(1, {}, 1) + ".png"});
    present(param);
    // Two materials take slots 1 and 6. The scale is the picture's width divided by the width of
    // its place, so a picture 64 wide in a place of 128 would have 0.5.
    for (const auto& [cellMap, place] : {std::pair("ma1", 128.0f), {"ma6", 128.0f}, {"base", 360.0f}}) {
        const ss::ResourceSet::Picture picture = supplied(cellMap);
        ASSERT_NE(picture.shown, nullptr) << cellMap;
        EXPECT_FLOAT_EQ(picture.scale * place, picture.shown->getSize().width) << cellMap;
    }
}

TEST_F(EquipAnimation, ATapFadesToWhiteAndEndsOnceWhateverFollows)
{
    present(paramOf(EquipAnimationParam::Success, 3));
    game.play("frames 10\n tap-at 100 1000\n tap-at 500 200");
    int whitest = 0;
    for (int frame = 0; frame < 14; ++frame) {
        game.frames(1);
        engine::director().repaint();
        const engine::Rgba floor = engine::director().getWindow()->readPixels().getPixel(60, 1060);
        // The lowest of the three channels is used because only white is high in all of them; a
        // bright yellow would stay low. The maximum over the frames catches the peak of the fade
        // whenever it comes.
        whitest = std::max(whitest, int(std::min({floor.r, floor.g, floor.b})));
    }
    EXPECT_GT(whitest, 200);
    EXPECT_EQ(ends, 1);
    game.frames(200);
    EXPECT_EQ(ends, 1);
}

TEST_F(EquipAnimation, AMissingPictureSaysSoAndGoesHome)
{
    EquipAnimationParam param = paramOf(EquipAnimationParam::Evolution, 2);
    param.materialImagePaths[1].imagePath = "thumbnails/materials/t_999999.png";
    // The scene is shown without present, which would wait for a skip button; this run is expected
    // to end in the error dialog, so the end callback must stay silent.
    game.show(EquipAnimationScene::createScene(param, [this](EquipAnimationScene*) { ++ends; }));
    game.play("wait-text 合成アニメエラー\n tap BtnOk\n wait-scene MypageScene");
    EXPECT_EQ(ends, 0);
}

TEST_F(EquipAnimation, TheArchiveIsUnpackedOnceAndThenLeftAlone)
{
    const std::string folder = Model::context().system.dataFolder;
    present(paramOf(EquipAnimationParam::Success, 1));
    EXPECT_FALSE(engine::files().exists(folder + EquipAnimationScene::ArchivePath));
    EXPECT_TRUE(engine::files().exists(folder + EquipAnimationScene::DataFile));
    ASSERT_TRUE(game.runUntil([this] { return ends > 0; }));
    // The archive is gone by now, so this second run has to work from the unpacked data. The count
    // goes on from the first run, hence the wait for more than one.
    present(paramOf(EquipAnimationParam::Success, 1));
    ASSERT_TRUE(game.runUntil([this] { return ends > 1; }));
}
