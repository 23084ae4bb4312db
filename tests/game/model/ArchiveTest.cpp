/*
 * Tests how asset archives are unpacked, read in place and turned into textures. The fixtures are
 * made with libzip, some are then damaged byte by byte, and the archives go through the same calls
 * the game uses. The shared rule is that an archive is unpacked completely or refused, so the
 * tests look for leftovers on disk as well as at the result. The asynchronous helpers are checked
 * by recording their callbacks in one list, which fixes their order too.
 */
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/assets/ZipObject.h"
#include "game/model/log/PersistLog.h"
#include "platform/engine/render/TextureCache.h"
#include "tests/game/model/Archives.h"
#include "tests/support/game/Device.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"

#include <csignal>

#include <sys/resource.h>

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

    /// Whether the log names the step and the entry that failed.
    static bool logged(const std::string& line)
    {
        const auto lines = QVN::Model::Helper::PersistLog::getInstance()->Dump();
        return std::ranges::any_of(lines, [&](const std::string& text) { return text.find(line) != text.npos; });
    }

    /// Nothing at all below the folder, neither a file nor a draft nor an empty folder.
    bool wroteNothing() const { return !std::filesystem::exists(out); }

    // Initialised from the base class, which is constructed first. The folder itself is not
    // created, so its mere existence proves that something was written.
    const std::string out = dataFolder() + "out";
};

/// A limit on file sizes is the disk's limit for this process, also for root.
class SmallDisk {
public:
    explicit SmallDisk(rlim_t bytes)
    {
        // Writing past the limit raises this signal, which ends a process by default. Ignored, it
        // leaves the write to fail with an error, much as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &_before);
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the
        // limit again without privileges.
        const rlimit small{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // A copy would restore the old limit when it is destroyed, while the original still relies on
    // the small one.
    SmallDisk(const SmallDisk&) = delete;
    ~SmallDisk() { setrlimit(RLIMIT_FSIZE, &_before); }

private:
    rlimit _before{};
};

TEST_F(Archives, ExtractIntoNestedFolders)
{
    // The extension counts in capitals too, an entry may be empty, and two dots inside a name are
    // not a step to the parent folder.
    const std::string zip = put("a.ZIP", archiveOf({{"x/y/deep.txt", "deep"}, {"empty", ""}, {"a..b", "dots"}}));
    ASSERT_TRUE(AssetDownloadManager::UnZip(zip, out));
    EXPECT_EQ(files().read(out + "/x/y/deep.txt"), "deep");
    EXPECT_EQ(files().read(out + "/empty"), "");
    EXPECT_EQ(files().read(out + "/a..b"), "dots");
    // A bare extension with no name before it does not count as an archive.
    EXPECT_FALSE(AssetDownloadManager::IsZipExtension(".zip"));
}

TEST_F(Archives, BadOnesAreRefusedAndWriteNothing)
{
    // The archive has to stay longer than 300 bytes, because one variant below is cut there and
    // another changes byte 200.
    const std::string sound = archiveOf({{"a", std::string(500, 'a')}});
    std::string flipped = sound;
    flipped[200] ^= 1;
    // Found by tools/fuzz, as a leak: the directory's flags ask for "strong encryption".
    std::string unknownCipher = sound;
    // In a record of the central directory the flags follow the signature and two version fields,
    // 4 + 2 + 2 = 8 bytes in; 0x40 is bit 6, strong encryption.
    unknownCipher[sound.rfind("PK\1\2") + 8] |= 0x40;
    // The climbing path enters b, then goes up to the output folder and on to the data folder,
    // where the check for "escaped" looks. The harmless entry beside it must not be written
    // either.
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
    // Here the archive is good but a file stands where the output folder should be.
    EXPECT_FALSE(AssetDownloadManager::UnZip(put("a.zip", sound), put("a file", "blocks the folder")));
}

TEST_F(Archives, OnlyStoredOrDeflatedEntriesUnderTheTraditionalCipherAreRead)
{
    const std::string password = QVN::GetAssetZipPassword();
    // At 70,000 bytes the second entry exceeds the 65,536 a single piece may hold, so reading it
    // takes more than one.
    const std::map<std::string, std::string> entries = {{"res/a.txt", "small"},
                                                        {"res/b.txt", std::string(70'000, 'b')}};
    const std::tuple<const char*, zip_int32_t, uint16_t, bool> Cases[] = {
        {"stored", ZIP_CM_STORE, ZIP_EM_TRAD_PKWARE, true},
        {"deflated", ZIP_CM_DEFLATE, ZIP_EM_TRAD_PKWARE, true},
        {"in the clear", ZIP_CM_DEFLATE, ZIP_EM_NONE, true},
        {"AES-256", ZIP_CM_DEFLATE, ZIP_EM_AES_256, false},
        {"AES-128, stored", ZIP_CM_STORE, ZIP_EM_AES_128, false},
        {"bzip2", ZIP_CM_BZIP2, ZIP_EM_TRAD_PKWARE, false},
    };
    for (const auto& [method, compression, encryption, readable] : Cases) {
        // Checked before the fixture is made, so a libzip built without a method is reported as
        // such and not as a failure of the reader.
        ASSERT_TRUE(zip_compression_method_supported(compression, 1) && zip_encryption_method_supported(encryption, 1))
            << method << ": this libzip cannot make the fixture";
        // Files left by the previous case would hide that this one wrote nothing.
        files().remove(out);
        const std::string zip = put("a.zip", archiveOf(entries, password, compression, encryption));
        EXPECT_EQ(AssetDownloadManager::UnZip(zip, out), readable) << method;
        if (readable) {
            EXPECT_EQ(files().read(out + "/res/b.txt"), entries.at("res/b.txt")) << method;
            continue;
        }
        // Up front: not even the small entry, which would be read, is written.
        EXPECT_TRUE(wroteNothing()) << method;
        EXPECT_TRUE(logged("unzUnsupportedMethod:res/a.txt")) << method;
        std::vector<char> bytes;
        // Reading a single entry into memory has to refuse the method as well, not just unpacking.
        EXPECT_FALSE(AssetDownloadManager::ExtractionZipAtFilePath(zip, "res/a.txt", bytes)) << method;
    }
}

TEST_F(Archives, AnEntryIsStreamedAndWrittenWholeOrNotAtAll)
{
    // 4 << 20 is 4,194,304 bytes, the number the log line below has to name.
    constexpr size_t Size = 4 << 20;
    const std::string zip =
        put("big.zip", archiveOf({{"big", std::string(Size, 'z')}}, QVN::GetAssetZipPassword(), ZIP_CM_DEFLATE));
    const ZipArchive archive(zip, QVN::GetAssetZipPassword());
    size_t total = 0, largest = 0;
    ASSERT_TRUE(archive.read(*archive.entry(0), [&](std::string_view piece) {
        total += piece.size();
        largest = std::max(largest, piece.size());
        return true;
    }));
    EXPECT_EQ(total, Size);
    // The pieces are at most 64 KiB, so the 4 MiB entry is not handed over in one block.
    EXPECT_LE(largest, 64u << 10);

    {
        // The entry does not fit, so it is refused before a byte is written.
        const SmallDisk disk(Size / 2);
        EXPECT_FALSE(AssetDownloadManager::UnZip(zip, out));
        EXPECT_TRUE(wroteNothing());
    }
    EXPECT_TRUE(logged("unzNoRoom:big (4194304 bytes)"));

    // The directory says less than the entry holds: reading stops there, and the draft goes.
    std::string understated = engine::files().read(zip).value();
    const uint32_t declared = 1000;
    // The uncompressed size stands 22 bytes into the local header and 24 into the directory's
    // record. Both are changed, so the two agree and the lie shows only while reading.
    for (const auto& [header, offset] : {std::pair{"PK\3\4", 22}, std::pair{"PK\1\2", 24}})
        std::memcpy(&understated[understated.find(header) + offset], &declared, sizeof declared);
    EXPECT_FALSE(AssetDownloadManager::UnZip(put("big.zip", understated), out));
    EXPECT_TRUE(wroteNothing());
    EXPECT_TRUE(logged("unzReadCurrentFile:big"));
}

TEST_F(Archives, EntriesReadInPlace)
{
    const std::string zip = put("a.zip", archiveOf({{"b", "three"}, {"a", "1"}}));
    ZipObject object(zip, QVN::GetAssetZipPassword());
    std::vector<std::string> names;
    ASSERT_TRUE(object.GetPaths(names));
    EXPECT_THAT(names, ElementsAre("a", "b"));
    // Five bytes of "three" and one of "1".
    EXPECT_EQ(object.GetAllFileSize(), 6u);
    EXPECT_EQ(object.createData("b"), "three");
    // A wrong password gives empty data, and a path that does not exist makes GetPaths return
    // false.
    EXPECT_EQ(ZipObject(zip, "wrong").createData("b"), "");
    EXPECT_FALSE(ZipObject(out, "").GetPaths(names));

    // Filled beforehand to show that the content is replaced and not appended to.
    std::vector<char> bytes{'o', 'l', 'd'};
    EXPECT_TRUE(AssetDownloadManager::ExtractionZipAtFilePath(zip, "a", bytes));
    EXPECT_THAT(bytes, ElementsAre('1'));
    EXPECT_FALSE(AssetDownloadManager::ExistsInZip(zip, "c"));
}

TEST_F(Archives, APackagedOneIsUnpackedButNeverRemoved)
{
    const std::string zip = put("package/shipped.zip", archiveOf({{"a", "1"}}));
    // Lets the bare name be found in the package folder; the success callback then receives the
    // full path.
    files().addSearchPath(dataFolder() + "package/");
    std::vector<std::string> calls;
    for (const char* name : {"shipped.zip", "missing.zip"}) {
        AssetHelper::expandZip(
            name, out, [&](const std::string& path) { calls.push_back(path); },
            [&](QVN::ErrorCategoryCodeId code) { calls.push_back(QVN::getErrorCategoryCode(code)); },
            [&] { calls.push_back("finally"); });
        frames(10);
    }
    // Per name there is either the path or an error code, followed by "finally". The ten frames
    // after each call keep the two names from mixing.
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
    // A file that is not a picture gives 1006, a missing one 1009, and "finally" follows in both
    // cases as it does after success.
    EXPECT_THAT(calls, ElementsAre("texture", "finally", "1006", "finally", "1009", "finally"));

    ZipObject object(put("pictures.zip", archiveOf({{"red.png", picture}, {"text", "words"}})),
                     QVN::GetAssetZipPassword());
    EXPECT_EQ(object.GetFileSize("text"), 5u);
    // The argument is the name for the texture cache, not an entry. The data comes from the entry
    // last asked for with GetFileSize, here the text, so the order of the two calls matters.
    EXPECT_EQ(object.createTexture2d("as text"), nullptr);
    ASSERT_GT(object.GetFileSize("red.png"), 0u);
    engine::Texture* texture = object.createTexture2d("from the archive");
    ASSERT_NE(texture, nullptr);
    // The new texture is registered under the given name and can be found there again.
    EXPECT_EQ(engine::textures().find("from the archive"), texture);
}

} // namespace
