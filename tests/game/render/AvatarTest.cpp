/*
 * Shows avatars and thumbnails made from small pictures of plain colours and checks them by the
 * colours on the stage. The fixture writes motion files and part pictures into the writable
 * folder; a view gets its textures by way of the texture cache, and the thumbnail caches answer
 * with a picture of a whole hunter. Loading takes several frames, so a test asks, runs frames
 * until the answer is there and then looks. The caches are single instances, which is why some
 * tests purge the texture cache before they count or compare its entries.
 */
#include "game/model/assets/AssetDownloadManager.h"
#include "game/records/HunterLiteDto.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/render/avatar/AvatarThumbnailView.h"
#include "game/render/avatar/AvatarView.h"
#include "game/render/avatar/ImageEx.h"
#include "platform/cutout/MotionFile.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/EventDispatcher.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/game/Client.h"
#include "tests/support/platform/Pictures.h"
#include "tests/support/platform/Stage.h"

#include <gmock/gmock.h>

#include <map>

using namespace engine;
using namespace QVN;
using namespace support;
using Model::Dto::WeaponType;
using testing::ElementsAre;
using View::AvatarView;
using View::AvatarViewParam;

namespace {

constexpr Vec2 Origin(300, 500);
/// Numbers that the game's own pictures do not use, so that nothing is downloaded.
constexpr uint32_t Own = 900;
constexpr uint32_t Helmet = 990001;

/// The face is 100 x 100 around (0, 110). The other cell maps are squares of 20 in a row at y = 0, 40 apart from x = 0.
cutout::MotionFile figure()
{
    cutout::MotionFile file;
    file.rigs.resize(1);
    // A part refers to its cell by the type number, while the cells are appended in the order of
    // CellMapNames, so that order has to be the order of the types.
    for (const auto& [type, name] : AvatarTextureConstants::CellMapNames) {
        const bool isFace = type == AvatarTextureType::Face;
        file.cellMaps.push_back({name});
        file.cells.push_back({name, type, {0, 0, 20, 20}, {10, 10}});
        file.rigs[0].parts.push_back({.name = name,
                                      .cell = type,
                                      .position = isFace ? Vec2(0, 110) : Vec2(40 * type, 0),
                                      .scale = Vec2(isFace ? 5 : 1)});
    }
    // The weapon type test counts on the 10 frames of "joy".
    file.motions = {{"wait", 0, 30}, {"wait_mypage", 0, 30}, {"joy", 0, 10}};
    return file;
}

// Reads the number as three digits of base 4, lowest first, one for each channel in steps of 85.
// Number 6 has the digits 2, 1, 0 and gives (170, 85, 0). Numbers below 64 get distinct colours,
// which differ by at least 85 in some channel.
Color faceColor(unsigned number)
{
    const auto level = [number](int digit) { return uint8_t(number / digit % 4 * 85); };
    return {level(1), level(4), level(16)};
}

class Avatars : public testing::Test, public Stage, public Client {
protected:
    using Stage::frames;
    using Stage::runUntil;

    Avatars()
    {
        playAsNewHunter();
        // Both weapon types get the same figure, so a change of weapon changes the motion file but
        // not what is seen.
        for (const WeaponType type : {WeaponType::Sword, WeaponType::Bow})
            write(getAvatarMotionFile(type), figure().encode());
        write("avatar_motion/avater_protective_head.png", pngOf(4, 4, Clear));
        write("avatar_motion/avater_protective_head.png.edge.png", pngOf(4, 4, Color::White));
        write("avatars/a_face_900_01.png", pngOf(20, 20, Color::Red));
        write("avatars/a_hair_900_01_01.png", pngOf(20, 20, Color::Yellow));
        write("equips_atlas/e_990001_3.png", pngOf(20, 20, Color::Blue));
        // White covers only the lower ten rows, so hair under this helmet loses its upper half.
        write("avatar_mask/m_990001_3_head.png", pngOf(20, 20, {{{0, 10, 20, 10}, Color::White}}));
        param.textureParam = {.hair = {Own, 1, 1}, .face = {Own, 1}};
    }

    void write(const std::string& name, const std::string& bytes)
    {
        FileSystem::write(files().writablePath() + name, bytes);
    }
    // Returns after the textures have arrived, so that a test can read colours at once. If they do
    // not arrive, the failure is recorded and the view is returned all the same.
    AvatarView* show()
    {
        auto* view = add(AvatarView::create(param), Origin);
        EXPECT_TRUE(runUntil([&] { return !view->isLoading(); }));
        return view;
    }
    // The offset counts upwards from the middle of the part: 5 is row 5 of its picture and -5 is
    // row 15.
    Color slot(AvatarTextureType::Enum type, float y = 0) { return colorAt(Origin + Vec2(40 * type, y)); }
    Color face() { return colorAt(Origin + Vec2(0, 110)); }

    /// The upper half of its face has the colour of its number, the lower half is white.
    Model::Dto::HunterLiteDto hunter(unsigned number)
    {
        write(format("avatars/a_face_901_%02u.png", number),
              pngOf(20, 20, {{{0, 0, 20, 10}, faceColor(number)}, {{0, 10, 20, 10}, Color::White}}));
        // This pair has the number first and 901 second, the reverse of the file name and of the
        // face in textureParam.
        return {.id = 880000 + number, .appearance = {.face = {uint16_t(number), Own + 1}}};
    }

    AvatarViewParam param;
};

TEST(AvatarPaths, NameEveryKindOfPart)
{
    using Key = AvatarTextureCache::Key;
    using enum AvatarTextureScaleType;
    const auto path = AvatarTextureCache::getAvatarTexturePath;
    EXPECT_EQ(path(AvatarFaceTextureParam{3, 123}, Normal, true), Key("avatars/a_face_03_123.png.edge.png", "", true));
    EXPECT_EQ(path(AvatarBodyTextureParam{7, 2}, Quarter, false), Key("avatars/a_body_07_02@4d.png", "", false));
    EXPECT_EQ(path(AvatarInnerTextureParam{1}, Default, false), Key("avatars/a_inner_01.png", "", false));
    // Equipment gender 4 stands for the avatar's own, here 2, hence m_12_2. The scale suffix goes
    // on both names, the edge suffix on the picture alone.
    EXPECT_EQ(path(AvatarHairTextureParam{2, 1, 2, {12, 4, 2}}, Half, true),
              Key("avatars/a_hair_02_01_02@2d.png.edge.png", "avatar_mask/m_12_2_head@2d.png", true));
    // Equipment genders 1 and 3 go into the name as they are and 4 is replaced by the avatar's 1.
    // The last three pairs leave nothing after the underscore.
    const std::tuple<unsigned, unsigned, const char*> names[] = {{1, 2, "5_1"}, {3, 1, "5_3"}, {4, 1, "5_1"},
                                                                 {4, 3, "5_"},  {0, 2, "5_"},  {5, 2, "5_"}};
    for (const auto& [equipGender, avatarGender, name] : names)
        EXPECT_EQ(Model::ResourceConstants::getEquipBasePath(5, equipGender, avatarGender), name);
}

TEST(AvatarMasks, ScaleEveryByteAndIgnoreAMaskOfAnotherSize)
{
    const auto image = [](int width, int channels, std::vector<uint8_t> bytes) {
        auto* made = make<ImageEx>();
        // Assigning through the base gives the object its size and channels while it stays an
        // ImageEx.
        static_cast<Image&>(*made) = Image(width, 1, channels);
        std::ranges::copy(bytes, made->getData());
        return made;
    };
    const auto masked = [&](ImageEx* mask, bool isEdge) {
        ImageEx* picture = image(1, 4, {128, 128, 128, 255});
        picture->applyMask(mask, isEdge);
        return picture->getPixel(0, 0);
    };
    // 128 * 128 / 255 is 64.25 and becomes 64; the alpha of 255 becomes 128 in the same way.
    EXPECT_EQ(masked(image(1, 1, {128}), false), Rgba(64, 64, 64, 128));
    // An edge keeps its alpha and moves towards white instead of fading: 192 is about half way
    // from 128 to 255.
    EXPECT_EQ(masked(image(1, 1, {128}), true), Rgba(192, 192, 192, 255));
    // With three channels each colour has its own factor: red 0, green 255, blue 128.
    EXPECT_EQ(masked(image(1, 3, {0, 255, 128}), false), Rgba(0, 128, 64, 128));
    EXPECT_EQ(masked(image(2, 1, {0, 0}), false), Rgba(128, 128, 128, 255));
    EXPECT_EQ(masked(make<ImageEx>(), false), Rgba(128, 128, 128, 255));
}

TEST_F(Avatars, PartTexturesShareOneLoadKeepTheLastUsedAndTryAFailureAgain)
{
    auto* cache = AvatarTextureCache::getInstance();
    cache->purge();
    const AvatarTextureCache::Key face{"avatars/a_face_900_01.png", "", false};
    const AvatarTextureCache::Key later{"avatars/a_face_900_02.png", "", false};
    std::vector<int> order;
    std::map<int, Texture*> answers;
    const auto answer = [&](int request) {
        return [&, request](Texture* texture) {
            order.push_back(request);
            answers[request] = texture;
        };
    };

    // Requests 1 and 3 have the same key, and 2 names a file that is not written until later. Only
    // the order within one key is checked, since a failure may be answered sooner or later than a
    // load.
    cache->getTexture(face, answer(1));
    cache->getTexture(later, answer(2));
    cache->getTexture(face, answer(3));
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
    EXPECT_LT(std::ranges::find(order, 1), std::ranges::find(order, 3)) << "first asked, first answered";
    EXPECT_TRUE(answers[1]);
    EXPECT_EQ(answers[1], answers[3]) << "one load for both";
    EXPECT_EQ(answers[2], nullptr) << "the file cannot be had";
    EXPECT_FALSE(cache->getCachedTexture(later));

    write(std::get<0>(later), pngOf(20, 20, Color::Blue));
    cache->getTexture(later, answer(4));
    ASSERT_TRUE(runUntil([&] { return answers.size() == 4; }));
    EXPECT_TRUE(answers[4]) << "a failure is not kept";

    // A destructor restores the size even when an ASSERT leaves the test early; otherwise later
    // tests would run with room for two textures.
    const struct Restore {
        ~Restore() { AvatarTextureCache::getInstance()->setCacheSize(72); }
    } restore;
    cache->setCacheSize(2);
    // This lookup counts as a use. Without it the face, loaded before the other one, would be the
    // entry that the hair pushes out.
    EXPECT_EQ(cache->getCachedTexture(face), answers[1]);
    cache->getTexture({"avatars/a_hair_900_01_01.png", "", false}, answer(5));
    ASSERT_TRUE(runUntil([&] { return answers.size() == 5; }));
    EXPECT_TRUE(cache->getCachedTexture(face)) << "used last";
    EXPECT_FALSE(cache->getCachedTexture(later));
}

TEST_F(Avatars, APartWhoseDownloadAnotherScreenGaveUpIsLoadedForTheNextCaller)
{
    auto* cache = AvatarTextureCache::getInstance();
    cache->purge();
    const AvatarTextureCache::Key face{"avatars/a_face_900_01.png", "", false};
    cache->getTexture(face, {});
    // As a screen whose own download failed does, before the queue has answered the cache.
    Model::Assets::AssetDownloadManager::getInstance()->ClearQueues();
    Texture* answered = nullptr;
    // The download that the first request waits for is gone from the queue. If this request merely
    // joined the earlier one, it would wait for ever.
    cache->getTexture(face, [&](Texture* texture) { answered = texture; });
    EXPECT_TRUE(runUntil([&] { return answered != nullptr; }));
    EXPECT_EQ(cache->getCachedTexture(face), answered);
}

TEST_F(Avatars, AHelmetReloadsOnlyHeadAndHairAndTrimsTheHair)
{
    AvatarView* view = show();
    EXPECT_EQ(face(), Color::Red);
    EXPECT_EQ(slot(AvatarTextureType::Hair, 5), Color::Yellow);

    // With the cache empty, its size afterwards counts just what the change loads: the helmet and
    // the hair cut by its mask. The face stays in the view and is not asked for again.
    AvatarTextureCache::getInstance()->purge();
    param.textureParam.protectiveHead = param.textureParam.hair.head = {Helmet, EquipTextureParam::Shared, 1};
    bool loaded = false;
    view->setAvatarParam(param, [&] { loaded = true; });
    EXPECT_EQ(face(), Color::Black) << "hidden while it loads";
    ASSERT_TRUE(runUntil([&] { return loaded; }));
    EXPECT_EQ(AvatarTextureCache::getInstance()->size(), 2u);
    EXPECT_EQ(face(), Color::Red);
    EXPECT_EQ(slot(AvatarTextureType::ProtectiveHead), Color::Blue);
    EXPECT_EQ(slot(AvatarTextureType::Hair, 5), Color::Black);
    EXPECT_EQ(slot(AvatarTextureType::Hair, -5), Color::Yellow);

    // Hair without a mask has another cache key than masked hair, so taking the helmet off starts
    // a load as well.
    view->setVisibleProtectors(false);
    ASSERT_TRUE(runUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(slot(AvatarTextureType::ProtectiveHead), Color::Black);
    EXPECT_EQ(slot(AvatarTextureType::Hair, 5), Color::Yellow);
}

TEST_F(Avatars, ANewWeaponTypeContinuesTheMotionAndEndsAtOnce)
{
    AvatarView* view = show();
    std::vector<bool> ends;
    const auto record = [&](AvatarView*, bool finished) { ends.push_back(finished); };
    view->play("wait", 0, 0, record);
    view->play("joy", 2, 0, record);
    // "joy" runs twice over 10 frames, 20 in all. After 14 it is in the second round at frame 4,
    // and 6 frames remain.
    frames(14);

    param.weaponType = WeaponType::Bow;
    bool loaded = false;
    view->setAvatarParam(param, [&] { loaded = true; });
    // No texture differs, so the callback runs inside setAvatarParam, before any frame.
    EXPECT_TRUE(loaded);
    EXPECT_EQ(face(), Color::Red);
    EXPECT_EQ(view->getInnerSsPlayer()->getAnimeKey(), "bow");
    EXPECT_EQ(view->getInnerSsPlayer()->getFrameNo(), 4);
    frames(5);
    // The false comes from "wait", which was cut off when "joy" began. After 19 frames "joy" is
    // still running, and the 20th ends it with true.
    EXPECT_THAT(ends, ElementsAre(false));
    frames();
    EXPECT_THAT(ends, ElementsAre(false, true));

    param.weaponType = WeaponType::Sword;
    view->setAvatarParam(param);
    EXPECT_FALSE(view->getInnerSsPlayer()->isPlaying()) << "an ended motion does not become an endless one";
}

TEST_F(Avatars, ShowTheNewestRequestAndReloadOnANewContext)
{
    auto* view = add(AvatarView::create(), Origin);
    view->play("joy");
    // With the red face in the cache beforehand, the second request can be served before the
    // first, whose face has yet to be loaded.
    AvatarTextureCache::getInstance()->getTexture({"avatars/a_face_900_01.png", "", false}, {});
    ASSERT_TRUE(runUntil([] { return AvatarTextureCache::getInstance()->size() == 1; }));
    view->setAvatarParam(hunter(2));
    view->setAvatarParam(param);
    // Leaves time for the late face of hunter 2 to arrive, which must not replace the red one.
    frames(30);
    EXPECT_EQ(face(), Color::Red);
    EXPECT_EQ(view->getMotionName(), "joy");

    // The file changes under the same name, so green appears only if the view reads it again
    // instead of reusing the cached texture.
    write("avatars/a_face_900_01.png", pngOf(20, 20, Color::Green));
    events().dispatch(RendererRecreatedEvent);
    ASSERT_TRUE(runUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(face(), Color::Green);
}

TEST_F(Avatars, TwentyHuntersGetDistinctUprightBustsNewestFirst)
{
    std::vector<unsigned> order;
    for (unsigned number = 1; number <= 20; ++number)
        AvatarThumbnailTextureCache::getInstance()->get(hunter(number), [&, number](const auto& texture) {
            order.push_back(number);
            auto* bust = add(Sprite::createWithTexture(texture.value().get()), {100, 50 * number});
            // The texture holds the bust bottom up, and the flip puts the coloured half on top.
            bust->setFlippedY(true);
            bust->setScale(0.5f);
        });
    ASSERT_TRUE(runUntil([&] { return order.size() == 20; }));
    // The first request starts at once; those that pile up behind it are taken from the newest
    // back.
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 3), ElementsAre(1, 20, 19));
    const Image shown = picture();
    for (unsigned number = 1; number <= 20; ++number) {
        // Picture rows count from the top and stage positions from the bottom.
        const int row = shown.getHeight() - 50 * number;
        const Rgba upper = shown.getPixel(100, row - 10);
        const Color wanted = faceColor(number);
        // The tolerance of 12 allows for scaling and stays far below the 85 between two
        // neighbouring levels.
        EXPECT_LE(std::abs(upper.r - wanted.r) + std::abs(upper.g - wanted.g) + std::abs(upper.b - wanted.b), 12)
            << number;
        EXPECT_EQ(shown.getPixel(100, row + 10).rgb(), Color::White) << number;
    }
}

TEST_F(Avatars, ThumbnailsAnswerEveryRequestAlsoWhenStoppedOrUnknown)
{
    auto* cache = AvatarLargeThumbnailTextureCache::getInstance();
    add(View::AvatarThumbnailView::create(hunter(3)), Origin);
    std::vector<bool> answers;
    const auto record = [&](const auto& texture) { answers.push_back(texture.has_value()); };
    cache->get(hunter(3), record);
    cache->get(hunter(4), record);
    // Requests that are stopped or name an unknown hunter still get an answer, an empty one, so no
    // caller is left waiting.
    cache->requestStopAllProcess();
    cache->get(777777u, record);
    ASSERT_TRUE(runUntil([&] { return answers.size() == 3; }));
    EXPECT_THAT(answers, ElementsAre(false, true, false));
    // Number 3 has the digits 3, 0, 0, which makes its face (255, 0, 0).
    EXPECT_EQ(colorAt(Origin + Vec2(0, 70)), Color::Red);

    cache->get(hunter(3), record);
    // No frame has run since the request, so the answer came from within get().
    EXPECT_EQ(answers.size(), 4u) << "stored";
    events().dispatch(RendererRecreatedEvent);
    // The new context has made the stored picture useless, so the count stays at 4 until a new
    // drawing is done.
    cache->get(hunter(3), record);
    EXPECT_EQ(answers.size(), 4u) << "drawn again";
    EXPECT_TRUE(runUntil([&] { return answers.size() == 5; }));
}

TEST_F(Avatars, AThumbnailUnderWayWhenTheGameEndsIsNeitherAnsweredNorKept)
{
    auto* cache = AvatarThumbnailTextureCache::getInstance();
    std::vector<bool> answers;
    const auto record = [&](const auto& texture) { answers.push_back(texture.has_value()); };
    cache->get(hunter(5), record);
    cache->get(hunter(6), record);
    // Enough for the work to begin but not to finish; the next check makes sure of that.
    frames(2);
    ASSERT_TRUE(answers.empty()) << "drawn before the game ended";

    cache->forgetTheGame();
    // Past the drawing's own steps and its time-out.
    frames(200);
    EXPECT_TRUE(answers.empty()) << "the earlier game's caller was answered";
    // A picture that had been kept would be answered inside this call, as stored ones are.
    cache->get(hunter(5), record);
    EXPECT_TRUE(answers.empty()) << "the earlier game's drawing was kept";
    // Forgetting must also free the cache for new work, or the interrupted drawing would block
    // this one.
    ASSERT_TRUE(runUntil([&] { return answers.size() == 1; })) << "the next game's request waits for ever";
    EXPECT_TRUE(answers.front());
}

} // namespace
