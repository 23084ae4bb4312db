/*
 * Loads the pictures of a draw, builds the animated players that show them, and dresses or
 * undresses those players by swapping textures in their cell maps. loadAllResource comes first,
 * init_ssplayer only after its success, since it makes sprites from _textures, and the setEnable
 * methods after that. The helpers raise _pendingLoads for each load they request and _endLoad
 * lowers it, success being reported at zero. _textures, keyed by path, stops a path from being
 * loaded twice and holds the texture for _inject.
 */
#include "game/features/gacha/draw/GachaDrawStage.h"

#include "game/base/Maybe.h"
#include "game/base/StringHelper.h"
#include "game/base/Weakly.h"
#include "game/model/GlobalContext.h"
#include "game/model/assets/AssetHelper.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/text/Label.h"

namespace QVN {
namespace {

using Model::Assets::AssetHelper;

constexpr engine::Vec2 Centre{0, 568};
// The result's background (content/art/gacha/draw.yaml) shows the band under its title and the crystal below it.
constexpr float GridMiddle = 840;
constexpr engine::Vec2 CrystalHeart{0, 456};
constexpr float SingleScale = 1.5f;
constexpr float CellPitch = 120;
constexpr unsigned Columns = 5;
// Below zero, so that the prizes' players are drawn under the main player, which is added without
// a z-order.
constexpr int BehindMainPlayer = -5;

std::string numbered(const std::string& name, unsigned index)
{
    // The cell maps count from 01 and the code from 0, so numbered("ball", 0) gives "ball01".
    return name + Helper::StringHelper::zeroPaddingtring(int(index) + 1, 2);
}

/// A hidden player with resources of its own, so that it can be dressed apart from the others.
ssv3::Player* makePlayer(const std::string& file, const std::string& dataName, engine::Vec2 position)
{
    ssv3::ResourceManager* resources = ssv3::ResourceManager::create();
    ssv3::Player* player = resources->addData(file).empty() ? nullptr : ssv3::Player::create(resources);
    if (!player)
        return nullptr;
    player->setUserDataCallback(
        [](ssv3::Player*, const ssv3::UserData* mark) { Helper::SSPlayerSEHelper::playSE(mark); });
    player->setPosition(position);
    player->setData(dataName);
    player->setVisible(false);
    player->scheduleStart();
    return player;
}

engine::Label* makeQuantityLabel(unsigned quantity)
{
    engine::Label* label = engine::Label::create("×" + std::to_string(quantity), "res/font1.otf", 23);
    label->setOutline({0, 0, 0}, 2);
    label->setAnchorPoint({0, 1});
    return label;
}

} // namespace

ResultCell resultCellOf(unsigned index, unsigned count)
{
    if (count == 1)
        return {CrystalHeart, SingleScale};
    // index must be below count, or the unsigned subtraction for inRow can wrap. With 7 prizes
    // there are (7 + 4) / 5 = 2 rows. Index 6 is in row 1, which holds 2, so column is 1 - 0.5 =
    // 0.5 and the cell lies at x = 60, y = 840 + 120 * (0.5 - 1) = 780. A short row is centred in
    // the same way as a full one.
    const unsigned rows = (count + Columns - 1) / Columns, row = index / Columns;
    const unsigned inRow = std::min(Columns, count - row * Columns);
    const float column = float(index % Columns) - float(inRow - 1) / 2;
    return {{CellPitch * column, GridMiddle + CellPitch * (float(rows - 1) / 2 - float(row))}};
}

std::tuple<bool, unsigned> Helper::SSPlayerSEHelper::playSE(const ssv3::UserData* mark)
{
    constexpr int both = ssv3::UserData::FLAG_STRING | ssv3::UserData::FLAG_INTEGER;
    // A mark must carry both a string and an integer: the string has to be "se" and the integer
    // picks the sound. Other marks play nothing and give {false, 0}.
    if (!mark || (mark->flags & both) != both || mark->str != "se")
        return {false, 0};
    return {true, SoundController::getInstance()->PlaySE(SEList(mark->integer))};
}

void GachaDrawStage::loadAllResource(Success onSuccess, Failure onFailure)
{
    // Stored before the first request, because a load that ends at once calls _endLoad or
    // _failLoad from inside the calls below.
    _onLoaded = std::move(onSuccess);
    _onLoadFailed = std::move(onFailure);
    // Counted as a load itself, so that those that end at once cannot complete the whole.
    ++_pendingLoads;
    loadMinZip();
    loadBG();
    loadGradeSheet();
    for (unsigned index = 0; index < _draw.getItemNum(); ++index) {
        loadItemThumbnailTexture(index);
        loadItemDetailTexture(index);
    }
    // Gives back the count taken above. If the other loads have already ended, this call reports
    // success; otherwise the last of them does.
    _endLoad();
}

void GachaDrawStage::loadMinZip()
{
    // The machine's pictures are in the archive, so they can be asked for only once it is unpacked.
    const auto loadContents = [this] {
        loadBallSheet();
        loadCrystalTexture();
        loadLidTexture();
        loadLogoTexture();
        loadPedestalTexture();
        loadResultBG();
    };
    ++_pendingLoads;
    // loadContents has to run before the archive's own _endLoad: it raises the count for the
    // pictures it requests, so that the total cannot reach zero between the unpacking and those
    // loads.
    AssetHelper::expandZip("gacha_animation/min.zip", Model::context().system.dataFolder, weakly(this, loadContents),
                           weakly(this, &GachaDrawStage::_failLoad), weakly(this, &GachaDrawStage::_endLoad));
}

void GachaDrawStage::loadTextureHelper(const std::string& path)
{
    // try_emplace reserves the path with an empty entry before the load starts, so two prizes with
    // the same picture cause one load. The entry is filled when the texture arrives.
    if (path.empty() || !_textures.try_emplace(path).second)
        return;
    ++_pendingLoads;
    AssetHelper::loadTexture(path, weakly(this, [this, path](engine::Texture* texture) { _textures[path] = texture; }),
                             weakly(this, &GachaDrawStage::_failLoad), weakly(this, &GachaDrawStage::_endLoad));
}

void GachaDrawStage::loadSheetHelper(const std::string& path, std::function<void()> onLoaded)
{
    // A repeated path returns here without calling its onLoaded, so follow-up work runs for the
    // first request only.
    if (!_textures.try_emplace(path).second)
        return;
    ++_pendingLoads;
    // The sheet's texture is held here, so that the frames outlast a sweep of unused sheets while the stage shows them.
    const auto keep = [this, path, onLoaded = std::move(onLoaded)](engine::Texture* texture) {
        _textures[path] = texture;
        Maybe::call(onLoaded);
    };
    AssetHelper::loadSheet(path, weakly(this, keep), weakly(this, &GachaDrawStage::_failLoad),
                           weakly(this, &GachaDrawStage::_endLoad));
}

void GachaDrawStage::loadGradeSheet()
{
    // A picture that the sheet lacks is loaded alone, as before there was one.
    loadSheetHelper(View::ThumbnailPaths::GradeSheet, [this] {
        // Whether the sheet has a frame can be asked only once it is loaded. Prizes may repeat
        // paths in this list, and loadTextureHelper drops the repeats.
        std::vector<std::string> paths{View::ThumbnailPaths::CardNewTag};
        for (unsigned index = 0; index < _draw.getItemNum(); ++index)
            paths.insert(paths.end(),
                         {_draw.getItemThumbnailBgPath(index), _draw.getItemThumbnailFramePath(index),
                          _draw.getItemThumbnailElementPath(index), _draw.getItemThumbnailRarityPath(index)});
        for (const std::string& path : paths)
            if (!engine::spriteFrames().contains(path))
                loadTextureHelper(path);
    });
}

void GachaDrawStage::_endLoad()
{
    if (--_pendingLoads == 0)
        Maybe::call(std::exchange(_onLoaded, nullptr));
}

void GachaDrawStage::_failLoad(ErrorCategoryCodeId code)
{
    // An empty _onLoaded doubles as the mark of failure: the first failure empties it and is
    // reported, and later ones find it empty and stay silent. For the same reason onSuccess must
    // not be empty, or no failure would be heard.
    if (std::exchange(_onLoaded, nullptr))
        _onLoadFailed(GachaAnimationSceneErrorObjectFactory::create(code));
}

bool GachaDrawStage::init_ssplayer(engine::Node* bgContainer, engine::Node* mainContainer)
{
    _mainPlayer = makePlayer(GachaAnimationHelper::getSSBPPath(), GachaAnimationHelper::getSSBPName(), Centre);
    if (!_mainPlayer || !bgContainer || !mainContainer)
        return false;
    mainContainer->addChild(_mainPlayer);

    _resultBgSprite = engine::Sprite::createWithTexture(_textures[_draw.getCurrentResultBGPath()]);
    _resultBgSprite->setPosition(Centre);
    _resultBgSprite->setVisible(false);
    bgContainer->addChild(_resultBgSprite);
    _themeSprite = engine::Sprite::createWithTexture(_textures[_draw.getCurrentBGPath()]);
    _themeSprite->setPosition(Centre);
    _themeSprite->setVisible(false);
    bgContainer->addChild(_themeSprite);

    for (unsigned index = 0; index < _draw.getItemNum(); ++index) {
        if (!_addResultPlayer(mainContainer, index))
            return false;
    }
    return true;
}

bool GachaDrawStage::_addResultPlayer(engine::Node* container, unsigned index)
{
    const ResultCell cell = resultCellOf(index, _draw.getItemNum());
    ssv3::Player* player = makePlayer(GachaAnimationHelper::getSSBPPathResultOpen(),
                                      GachaAnimationHelper::getSSBPNameResultOpen(), cell.position);
    // Starting the motion here makes a missing one fail init_ssplayer, before any step of the show
    // has begun.
    if (!player || !player->playIfAble(_draw.getPopItemAnimationName(index), 1))
        return false;
    player->stop();
    if (const std::optional<unsigned> quantity = _draw.getQuantity(index)) {
        engine::Node* thumbnail = player->getPartSpriteByName("thumbnail_1");
        if (!thumbnail)
            return false;
        engine::Label* label = makeQuantityLabel(*quantity);
        // The label is anchored at its top left corner, so this puts it in the thumbnail's top
        // left corner; as a child of that part it moves and scales with it.
        label->setPosition(0, thumbnail->getContentSize().height);
        thumbnail->addChild(label);
    }
    player->setScale(cell.scale);
    container->addChild(player, BehindMainPlayer);
    // init_ssplayer adds the players by rising index, so a place in _resultPlayers is also the
    // prize's index, on which the scene relies.
    _resultPlayers.push_back(player);
    return true;
}

void GachaDrawStage::_inject(ssv3::Player& player, const std::string& dataName, const Pictures& pictures, bool enable)
{
    // The swap is made in the player's own resource manager, which makePlayer gave to it alone, so
    // dressing one prize leaves the others as they are. A sheet's frame is tried before _textures
    // because loadGradeSheet loads a picture alone only when the sheet lacks it.
    ssv3::ResourceManager* resources = player.getResourceManager();
    for (const auto& [cellMap, path] : pictures) {
        // A ball or a grade's picture is a frame of a sheet, so that like pictures share one texture, and the parts
        // that show them a draw call where nothing lies between them.
        if (!enable)
            resources->changeTexture(dataName, cellMap, nullptr);
        else if (engine::spriteFrames().contains(path))
            resources->changeTextureToFill(dataName, cellMap, *engine::spriteFrames().get(path));
        else
            resources->changeTextureToFill(dataName, cellMap, _textures[path].get());
    }
}

void GachaDrawStage::_injectIntoMachine(const Pictures& pictures, bool enable)
{
    _inject(*_mainPlayer, GachaAnimationHelper::getSSBPName(), pictures, enable);
}

void GachaDrawStage::setEnableBGTexture(bool enable)
{
    _injectIntoMachine({{"gacha_bg", _draw.getCurrentBGPath()}}, enable);
}

void GachaDrawStage::setEnableGachaAnimationTexture(bool enable)
{
    _injectIntoMachine({{"crystal", _draw.getCrystalPath()},
                        {"lid", _draw.getLidPath()},
                        {"lid_logo", _draw.getLogoPath()},
                        {"gacha_pedestal", _draw.getPedestalPath()}},
                       enable);
}

void GachaDrawStage::setEnableResultBGTexture(bool enable)
{
    _resultBgSprite->setVisible(enable);
}

void GachaDrawStage::setEnableThemeBackdrop(bool enable)
{
    // The same picture goes into the machine's "gacha_bg"; this sprite shows it behind the talk,
    // while the machine is hidden.
    _themeSprite->setVisible(enable);
}

void GachaDrawStage::setEnableInsideBallTexture(unsigned ball, bool enable)
{
    _injectIntoMachine({{numbered("ball", ball), _draw.getInsideBallPath(ball)}}, enable);
}

void GachaDrawStage::setEnableInsideBallTexture(bool enable)
{
    for (unsigned ball = 0; ball < _draw.getInsideBallNum(); ++ball)
        setEnableInsideBallTexture(ball, enable);
}

void GachaDrawStage::setEnablePopBallTexture(unsigned index, bool enable)
{
    _injectIntoMachine({{numbered("getball", index), _draw.getPopBallPath(index)}}, enable);
}

void GachaDrawStage::setEnablePopBallTexture(bool enable)
{
    for (unsigned index = 0; index < _draw.getItemNum(); ++index)
        setEnablePopBallTexture(index, enable);
}

void GachaDrawStage::setEnablePopItemTexture(unsigned index, bool enable)
{
    // Each prize has resources of its own, so its ball is "getball01" whatever the index, while on
    // the machine index 2 is "getball03". The call to at throws if init_ssplayer has not built
    // that player.
    _inject(*_resultPlayers.at(index), GachaAnimationHelper::getSSBPNameResultOpen(),
            {{"thumbnail_bg", _draw.getItemThumbnailBgPath(index)},
             {"thumbnail", _draw.getItemThumbnailPath(index)},
             {"thumbnail_elem", _draw.getItemThumbnailElementPath(index)},
             {"thumbnail_frame", _draw.getItemThumbnailFramePath(index)},
             {"thumbnail_rarity", _draw.getItemThumbnailRarityPath(index)},
             {"getball01", _draw.getPopBallPath(index)},
             {"new", View::ThumbnailPaths::CardNewTag}},
            enable);
}

void GachaDrawStage::setEnablePopItemTexture(bool enable)
{
    for (unsigned index = 0; index < _resultPlayers.size(); ++index)
        setEnablePopItemTexture(index, enable);
}

void GachaDrawStage::setEnableItemDetailTexture(unsigned index, bool enable)
{
    // The presentations share the one "result" cell map, so the picture is set for the current
    // prize and taken out when its step ends.
    _injectIntoMachine({{"result", _draw.getItemDetailPath(index)}}, enable);
}

void GachaDrawStage::setEnableTexturesOnGachaAnimation(bool enable)
{
    setEnableInsideBallTexture(enable);
    setEnableGachaAnimationTexture(enable);
    setEnableBGTexture(enable);
    setEnablePopBallTexture(enable);
}

void GachaDrawStage::setEnableTexturesOnResultAnimation(bool enable)
{
    setEnableResultBGTexture(enable);
    setEnablePopItemTexture(enable);
}

} // namespace QVN
