/*
 * Draws avatar part pictures into one atlas laid out by a cell map, in one test as a PNG file and
 * in the other as a pair of textures. Both tests start from a cell map and a foot picture in a
 * temporary save and add the eye picture when they need it. The file is checked by its pixels, the
 * textures by what the scene shows of them.
 */
#include "game/render/atlas/AtlasHelper.h"
#include "game/render/outline/EdgeTexture.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Sprite.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"
#include "tests/support/platform/TempSave.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace QVN;
using namespace support;
using Atlases = Helper::SsPlayerAtlasHelper;

namespace {

constexpr const char* CellMap = "spritestudio/avatar/avater_primefield.ssce";

class Atlas : public testing::Test, public Stage {
protected:
    Atlas()
    {
        save.write(CellMap, R"(<map><pixelSize>40 20</pixelSize><cells>
            <cell><name>12_sfoot01</name><pos>0 0</pos><size>1 1</size></cell>
            <cell><name>unknown</name><pos>0 0</pos><size>1 1</size></cell>
            <cell><name>eye</name><pos>10 10</pos><size>1 1</size></cell></cells></map>)");
        save.write("avatarparts/avatar_01_01_03_sfoot01.png", pngOf(20, 20, Color::Red));
    }

    void writeEye() { save.write("avatarparts/avatar_00_02_05_04.png", pngOf(64, 64, {201, 101, 51, 128})); }

    TempSave save;
    // The numbers reappear in the picture names: body colour 3 in avatar_01_01_03, face shape 5
    // and colour 4 in avatar_00_02_05_04.
    const Atlases::AvatarTextureParam param{1, {.body = {.color = 3}, .face = {.color = 4, .shape = 5}}};
};

TEST_F(Atlas, FilesNeedEveryPictureAndCutThemAtTheEdges)
{
    const std::string path = "spritestudio/avatar/avater_primefield.png";
    Atlases::genarateAtlasPng(CellMap, param.gender, param.appearance);
    EXPECT_FALSE(files().exists(path));

    writeEye();
    Atlases::genarateAtlasPng(CellMap, param.gender, param.appearance);
    Image atlas;
    ASSERT_TRUE(atlas.load(path));
    EXPECT_EQ(atlas.getPixel(0, 19), Rgba(Color::Red));
    EXPECT_EQ(atlas.getPixel(10, 10), Rgba(201, 101, 51, 128));
    EXPECT_EQ(atlas.getPixel(39, 19), Rgba(201, 101, 51, 128));
    // The eye starts at (10, 10) and is cut to 30 x 10, so this point above it and right of the
    // foot stays empty.
    EXPECT_EQ(atlas.getPixel(30, 5), Clear);
}

TEST_F(Atlas, TexturesLeaveOutMissingPicturesAndReportBadOnes)
{
    const auto build = [&] {
        // Tells "no answer yet" from an answer of null, which the last check expects.
        std::optional<Ref<EdgeTexture>> result;
        Atlases::createAvatarEdgeTexture(param, [&](EdgeTexture* built) { result = built; });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
        return result.value();
    };
    writeEye();
    const Ref<EdgeTexture> built = build();
    ASSERT_TRUE(built);
    add(Sprite::createWithTexture(built->_texture.get()), {100, 100});
    add(Sprite::createWithTexture(built->_edgeTexture.get()), {200, 100});
    // 201 * 128 / 255 is 100.9 and is cut to 100, where rounding would give 101.
    EXPECT_EQ(colorAt({110, 95}), (Color{100, 50, 25})) << "premultiplied by truncating";
    EXPECT_EQ(colorAt({200, 100}), Color::White);

    save.write("avatarparts/avatar_00_02_05_04.png.edge.png", "not a picture");
    EXPECT_FALSE(build());
}

} // namespace
