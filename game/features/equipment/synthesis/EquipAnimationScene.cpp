/*
 * Plays the full-screen animation of a strengthening or evolution with the pictures of the pieces
 * involved. init() starts a chain of callbacks: the archive is unpacked, the skip button and
 * player are made, the textures load one after another, and _play() puts them into the animation
 * and starts it. The motion's end and the skip meet in one finish step, which calls the owner's
 * end callback. A failure along the way goes to _fail(), which drops that callback and leads to
 * the home screen instead.
 */
#include "game/features/equipment/synthesis/EquipAnimationScene.h"

#include "game/base/Maybe.h"
#include "game/base/sound/SoundController.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/assets/DownloadedFileAssetRepository.h"
#include "game/records/SynthesisDtos.h"
#include "game/ui/Routes.h"
#include "game/ui/buttons/ButtonView.h"
#include "platform/cutout/Player.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Director.h"

namespace QVN {
namespace {

namespace act = engine::act;
using Model::Assets::AssetHelper;

constexpr size_t MaxMaterials = Model::Dto::EquipUpgradeRequestDto::MostUses;
constexpr float WhiteOutSeconds = 0.5f;
constexpr int WhiteOutZ = 100;
constexpr engine::Vec2 Centre{320, 568};

// The text is cut at 31 characters, which is ample for part names such as "light_box_10".
std::string numbered(const char* format, int number)
{
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

} // namespace

struct EquipAnimationScene::Impl {
    // A plain pointer: the main layer holds the player once it has been added. The members wrapped
    // in Ref are held by the scene itself.
    ss::Player* player = nullptr;
    engine::Ref<ss::ResourceManager> resources;
    std::vector<engine::Ref<engine::Texture>> materialTextures;
    engine::Ref<engine::Texture> baseTexture, evolvedTexture;
    engine::Ref<View::ButtonView> skipButton;
    EquipAnimationParam param;
    EndCallback onEnd;
    bool failed = false;
};

EquipAnimationScene::EquipAnimationScene() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because the unique_ptr has to delete it.
EquipAnimationScene::~EquipAnimationScene() = default;

// Spreads the materials over numbered places: three use 1, 5 and 8. No materials or more than ten
// fall to the default of one place, so callers bound their loops by both the textures and the
// slots.
std::vector<int> EquipAnimationScene::materialSlots(size_t count)
{
    switch (count) {
    case 2: return {1, 6};
    case 3: return {1, 5, 8};
    case 4: return {1, 3, 6, 8};
    case 5: return {1, 3, 5, 7, 9};
    case 6: return {1, 3, 5, 6, 8, 10};
    case 7: return {1, 2, 4, 5, 6, 8, 9};
    case 8: return {1, 2, 3, 4, 6, 7, 8, 9};
    case 9: return {1, 2, 3, 4, 5, 6, 7, 8, 9};
    case 10: return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    default: return {1};
    }
}

std::string EquipAnimationScene::motionOf(int type)
{
    switch (type) {
    case EquipAnimationParam::GreatSuccess: return "NewAnimation/daiseikou";
    case EquipAnimationParam::SuperSuccess: return "NewAnimation/chouseikou";
    case EquipAnimationParam::Evolution: return "NewAnimation/shinka";
    // Covers the plain success and any type without a motion of its own.
    default: return "NewAnimation/seikou";
    }
}

bool EquipAnimationScene::init(const EquipAnimationParam& param, const EndCallback& onEnd)
{
    if (!BaseScene::init())
        return false;
    _impl->param = param;
    // Surplus pictures are dropped from the end, which keeps the number of textures within the
    // places that are hidden and shown later.
    if (_impl->param.materialImagePaths.size() > MaxMaterials)
        _impl->param.materialImagePaths.resize(MaxMaterials);
    _impl->onEnd = onEnd;
    startShortLoading();
    const Failure fail = weakly(this, &EquipAnimationScene::_fail);
    checkResource(weakly(this,
                         [this, fail] {
                             // The button is made now but joins the layer only when the motion
                             // starts, so a touch during loading cannot skip.
                             createSkipButton();
                             if (!init_ssplayer())
                                 return fail();
                             prepareResource(weakly(this, &EquipAnimationScene::_play), fail);
                         }),
                  fail);
    // True only means that loading has begun; later failures arrive through _fail(), not through
    // this result.
    return true;
}

void EquipAnimationScene::checkResource(Success onSuccess, Failure onFailure)
{
    // The archive is unpacked once and then deleted, so a later visit finds only the files.
    const auto unpacked = [onSuccess](const std::string&) { onSuccess(); };
    const auto failed = [onFailure](ErrorCategoryCodeId code) {
        // Only a failed extraction rewrites the archive's entry in the repository; every error
        // code then goes on to onFailure.
        if (code == ErrorCategoryCodeId::ExtractionFailed)
            Model::Repository::DownloadedFileAssetRepository::getInstance()->AddAssetData(ArchivePath, 0);
        onFailure();
    };
    AssetHelper::expandZip(ArchivePath, Model::context().system.dataFolder, weakly(this, unpacked),
                           weakly(this, failed));
}

bool EquipAnimationScene::init_ssplayer()
{
    ss::ResourceManager* resources = ss::ResourceManager::create();
    // An empty result means that the data file gave nothing to play, so the whole screen fails.
    if (resources->addData(DataFile).empty())
        return false;
    _impl->resources = resources;
    _impl->player = ss::Player::create(resources);
    if (!_impl->player)
        return false;
    _impl->player->setUserDataCallback([](ss::Player*, const ss::UserData* mark) {
        // The text and the number are read only when the mark carries both: the text "se" selects
        // a sound, the number says which one.
        constexpr int both = ss::UserData::FLAG_STRING | ss::UserData::FLAG_INTEGER;
        if (mark && (mark->flags & both) == both && mark->str == "se")
            SoundController::getInstance()->PlaySE(SEList(mark->integer));
    });
    _impl->player->setPosition(Centre);
    _impl->player->scheduleStart();
    getMainLayer()->addChild(_impl->player);
    return true;
}

void EquipAnimationScene::createSkipButton()
{
    const engine::Size window = engine::director().getWinSize();
    _impl->skipButton = View::ButtonView::create();
    // Without a button the animation still plays, as each later use checks for null.
    if (!_impl->skipButton)
        return;
    _impl->skipButton->setName("+skip_button");
    _impl->skipButton->setContentSize(window);
    // The touch area covers the whole window, so a tap anywhere skips.
    _impl->skipButton->setTouchRect(engine::Rect{{0, 0}, window});
}

// The steps are composed from last to first: materials, then the base that leads to them. Only an
// evolution puts the evolved picture in front, since no other type shows one.
void EquipAnimationScene::prepareResource(Success onSuccess, Failure onFailure)
{
    const auto materials = [this, onSuccess, onFailure] { prepareMaterialEquipResource(0, onSuccess, onFailure); };
    const auto base = [this, materials, onFailure] { prepareBaseEquipResource(materials, onFailure); };
    if (_impl->param.type == EquipAnimationParam::Evolution)
        prepareAfterEquipResource(base, onFailure);
    else
        base();
}

void EquipAnimationScene::prepareAfterEquipResource(Success onSuccess, Failure onFailure)
{
    _loadTexture(
        _impl->param.evolvedImagePath, [this](engine::Texture* texture) { _impl->evolvedTexture = texture; },
        std::move(onSuccess), std::move(onFailure));
}

void EquipAnimationScene::prepareBaseEquipResource(Success onSuccess, Failure onFailure)
{
    _loadTexture(
        _impl->param.baseImagePath, [this](engine::Texture* texture) { _impl->baseTexture = texture; },
        std::move(onSuccess), std::move(onFailure));
}

// Each load starts the next, so materialTextures keeps the order of the paths whatever time each
// takes. With three paths, the call for index 3 finds none left and reports success; one failed
// load ends the chain.
void EquipAnimationScene::prepareMaterialEquipResource(size_t index, Success onSuccess, Failure onFailure)
{
    if (index >= _impl->param.materialImagePaths.size())
        return onSuccess();
    _loadTexture(
        _impl->param.materialImagePaths[index].imagePath,
        [this](engine::Texture* texture) { _impl->materialTextures.emplace_back(texture); },
        [this, index, onSuccess, onFailure] { prepareMaterialEquipResource(index + 1, onSuccess, onFailure); },
        onFailure);
}

void EquipAnimationScene::_loadTexture(const std::string& path, std::function<void(engine::Texture*)> store,
                                       Success onSuccess, Failure onFailure)
{
    const auto loaded = [store, onSuccess](engine::Texture* texture) {
        // Stored before going on, since the last onSuccess leads straight to _play(), which uses
        // the textures.
        store(texture);
        onSuccess();
    };
    AssetHelper::loadTexture(path, weakly(this, loaded),
                             weakly(this, [onFailure](ErrorCategoryCodeId) { onFailure(); }));
}

void EquipAnimationScene::setResource()
{
    // The places depend on how many textures there are: two materials fill "ma1" and "ma6".
    const std::vector<int> slots = materialSlots(_impl->materialTextures.size());
    // Pieces' and materials' thumbnails come in different sizes; each fills its place.
    for (size_t index = 0; index < _impl->materialTextures.size() && index < slots.size(); ++index)
        _impl->resources->changeTextureToFill(DataKey, numbered("ma%d", slots[index]), _impl->materialTextures[index]);
    if (_impl->baseTexture)
        _impl->resources->changeTextureToFill(DataKey, "base", _impl->baseTexture);
    if (_impl->evolvedTexture)
        _impl->resources->changeTextureToFill(DataKey, "base_after", _impl->evolvedTexture);
}

void EquipAnimationScene::_play()
{
    setResource();
    stopShortLoading();
    // The exchange empties onEnd before the call, so the owner hears of the end at most once.
    playEquipAnimation(
        motionOf(_impl->param.type), [this] { Maybe::call(std::exchange(_impl->onEnd, nullptr), this); },
        weakly(this, &EquipAnimationScene::_fail));
}

void EquipAnimationScene::playEquipAnimation(const std::string& motion, Success onEnd, Failure onFailure)
{
    // Shared by both ways to end. If the motion runs out during the white-out after a skip, the
    // first finish clears the flag and the second does nothing; it still returns true, so that it
    // is not taken for a failure.
    const auto pending = std::make_shared<bool>(true);
    const auto finish = [this, pending, onEnd, onFailure](bool ok) {
        if (!*pending)
            return true;
        if (!ok) {
            onFailure();
            return true;
        }
        *pending = false;
        _impl->player->setPlayEndCallback(nullptr);
        if (_impl->skipButton)
            _impl->skipButton->removeFromParent();
        onEnd();
        return true;
    };
    // A vanished screen cannot finish well.
    const auto finishWeakly = [weak = weakly(this, finish), onFailure](bool ok) {
        if (!weak(ok))
            onFailure();
    };
    if (_impl->skipButton) {
        // The skip acts once.
        _impl->skipButton->pressAction = weakly(this, [this, finishWeakly, skipped = std::make_shared<bool>(false)] {
            if (!std::exchange(*skipped, true))
                whiteOut([finishWeakly] { finishWeakly(true); });
        });
        getMainLayer()->addChild(_impl->skipButton);
    }
    _impl->player->setData(DataKey);
    _impl->player->play(motion, 1, 0);
    _impl->player->setPlayEndCallback([finishWeakly](ss::Player*) { finishWeakly(true); });

    // All places are hidden first and only the used ones shown again, four parts each: with three
    // materials, the twelve parts of 1, 5 and 8 come back.
    for (int slot = 1; slot <= int(MaxMaterials); ++slot) {
        for (const char* format : {"m%d", "ma_%d", "m_frame_%d", "light_box_%d"})
            _impl->player->setPartVisible(numbered(format, slot), false);
    }
    // The same count as in setResource(), so the parts shown are those that received a picture.
    const std::vector<int> slots = materialSlots(_impl->materialTextures.size());
    for (size_t index = 0; index < _impl->materialTextures.size() && index < slots.size(); ++index) {
        for (const char* format : {"m%d", "ma_%d", "m_frame_%d", "light_box_%d"})
            _impl->player->setPartVisible(numbered(format, slots[index]), true);
    }
}

void EquipAnimationScene::whiteOut(Success then)
{
    // An image-less sprite draws white over the rectangle of its texture.
    engine::Sprite* white = engine::Sprite::create();
    white->setTextureRect({{0, 0}, engine::director().getWinSize()});
    white->setAnchorPoint({0, 0});
    white->setPosition({0, 0});
    // Starts clear, so that the fade-in has something to cover.
    white->setOpacity(0);
    getMainLayer()->addChild(white, WhiteOutZ);
    // `then` runs at full white and before the sprite goes, so whatever replaces the animation
    // does so behind the white.
    white->runAction(act::sequence({act::fadeIn(WhiteOutSeconds), act::call(std::move(then)), act::removeSelf()}));
}

void EquipAnimationScene::_fail()
{
    // The operation itself has been made on the server; only its show is lost.
    if (std::exchange(_impl->failed, true))
        return;
    // The owner must not take a failed show for a finished one; from here the dialog alone decides
    // where to go.
    _impl->onEnd = nullptr;
    showMessageDialogOkOnly("エラー", "合成アニメエラー", weakly(this, [this] {
                                // The scene is replaced a moment after the OK press, by the
                                // scheduler and not inside the dialog's own callback.
                                scheduleOnce("EquipAnimationScene::init::onFailure", 0.1f,
                                             [] { engine::director().replaceScene(Routes::home()); });
                            }));
}

} // namespace QVN
