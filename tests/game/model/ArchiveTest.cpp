#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/assets/ZipObject.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/game/model/Archives.h"
#include "tests/support/game/Device.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"

namespace {

using namespace QVN::Model::Assets;
using namespace testing;
using engine::files;

class Archives : public Test, public support::Device {
protected:
    std::string put(const std::string& name, const std::string& bytes)
    {
        engine::FileSystem::write(dataFolder() + name, bytes);
        return dataFolder() + name;
    }

    const std::string out = dataFolder() + "out";
};

TEST_F(Archives, ExtractIntoNestedFolders)
{
    const std::string zip = put("a.ZIP", archiveOf({{"x/y/deep.txt", "deep"}, {"empty", ""}, {"a..b", "dots"}}));
    ASSERT_TRUE(AssetDownloadManager::UnZip(zip, out));
    EXPECT_EQ(files().read(out + "/x/y/deep.txt"), "deep");
    EXPECT_EQ(files().read(out + "/empty"), "");
    EXPECT_EQ(files().read(out + "/a..b"), "dots");
    EXPECT_FALSE(AssetDownloadManager::IsZipExtension(".zip"));
}

TEST_F(Archives, BadOnesAreRefusedAndWriteNothing)
{
    const std::string sound = archiveOf({{"a", std::string(500, 'a')}});
    std::string flipped = sound;
    flipped[200] ^= 1;
    // Found by tools/fuzz, as a leak: the directory's flags ask for "strong encryption".
    std::string unknownCipher = sound;
    unknownCipher[sound.rfind("PK\1\2") + 8] |= 0x40;
    const std::map<std::string, std::string> Bad = {
        {"not an archive", "text"},
        {"cut short", sound.substr(0, 300)},
        {"a flipped bit", flipped},
        {"an unknown cipher", unknownCipher},
        {"another password", archiveOf({{"a", "text"}}, "another")},
        {"climbs out", archiveOf({{"a", "fine"}, {"b/../../escaped", "x"}})},
        {"absolute", archiveOf({{dataFolder() + "escaped", "x"}})},
    };
    for (const auto& [fault, bytes] : Bad) {
        EXPECT_FALSE(AssetDownloadManager::UnZip(put("bad.zip", bytes), out)) << fault;
        EXPECT_FALSE(std::filesystem::exists(out) || files().exists(dataFolder() + "escaped")) << fault;
    }
    EXPECT_FALSE(AssetDownloadManager::UnZip(put("a.zip", sound), put("a file", "blocks the folder")));
}

TEST_F(Archives, EntriesReadInPlace)
{
    const std::string zip = put("a.zip", archiveOf({{"b", "three"}, {"a", "1"}}));
    ZipObject object(zip, QVN::GetAssetZipPassword());
    std::vector<std::string> names;
    ASSERT_TRUE(object.GetPaths(names));
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_EQ(object.GetAllFileSize(), 6u);
    EXPECT_EQ(object.createData("b"), "three");
    EXPECT_EQ(ZipObject(zip, "wrong").createData("b"), "");
    EXPECT_FALSE(ZipObject(out, "").GetPaths(names));

    std::vector<char> bytes{'o', 'l', 'd'};
    EXPECT_TRUE(AssetDownloadManager::ExtractionZipAtFilePath(zip, "a", bytes));
    EXPECT_THAT(bytes, ElementsAre('1'));
    EXPECT_FALSE(AssetDownloadManager::ExistsInZip(zip, "c"));
}

TEST_F(Archives, APackagedOneIsUnpackedButNeverRemoved)
{
    const std::string zip = put("package/shipped.zip", archiveOf({{"a", "1"}}));
    files().addSearchPath(dataFolder() + "package/");
    std::vector<std::string> calls;
    for (const char* name : {"shipped.zip", "missing.zip"}) {
        AssetHelper::expandZip(
            name, out, [&](const std::string& path) { calls.push_back(path); },
            [&](QVN::ErrorCategoryCodeId code) { calls.push_back(QVN::getErrorCategoryCode(code)); },
            [&] { calls.push_back("finally"); });
        frames(10);
    }
    EXPECT_THAT(calls, ElementsAre(zip, "finally", "1009", "finally"));
    EXPECT_EQ(files().read(out + "/a"), "1");
    EXPECT_TRUE(files().exists(zip));
}

TEST_F(Archives, PicturesBecomeTexturesOrTheCodeOfWhatFailed)
{
    const support::Stage stage;
    const std::string picture = support::pngOf(4, 4, engine::Color::Red);
    put("package/red.png", picture);
    put("package/broken.png", "not a picture");
    files().addSearchPath(dataFolder() + "package/");
    std::vector<std::string> calls;
    for (const char* name : {"red.png", "broken.png", "missing.png"}) {
        AssetHelper::loadTexture(
            name, [&](engine::Texture* texture) { calls.push_back(texture ? "texture" : "null"); },
            [&](QVN::ErrorCategoryCodeId code) { calls.push_back(QVN::getErrorCategoryCode(code)); },
            [&] { calls.push_back("finally"); });
        frames(10);
    }
    EXPECT_THAT(calls, ElementsAre("texture", "finally", "1006", "finally", "1009", "finally"));

    ZipObject object(put("pictures.zip", archiveOf({{"red.png", picture}, {"text", "words"}})),
                     QVN::GetAssetZipPassword());
    EXPECT_EQ(object.GetFileSize("text"), 5u);
    EXPECT_EQ(object.createTexture2d("as text"), nullptr);
    ASSERT_GT(object.GetFileSize("red.png"), 0u);
    engine::Texture* texture = object.createTexture2d("from the archive");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(engine::textures().find("from the archive"), texture);
}

} // namespace
