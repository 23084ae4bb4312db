/*
 * Prepares a battle while a loading screen waits: frees memory, brings in archives, decodes
 * pictures and fetches hunters. Each task sends its requests in `start`, lets their callbacks mark
 * a map, and settles `_isDone` from that map in `update`. The steps feed one another through
 * shared managers. Collecting the archives stores the waves' monsters in QuestDataManager, where
 * `loadLastBattlePictures` finds them, and the hunter asset task reads the hunters that the fetch
 * task left in HunterContext, so each producer has to finish first.
 */
#include "game/features/battle/LoadingTasks.h"

#include "game/base/Maybe.h"
#include "game/base/StringHelper.h"
#include "game/base/Weakly.h"
#include "game/features/battle/hud/UILayer.h"
#include "game/features/battle/logic/EnemiesLogic.h"
#include "game/features/battle/logic/QuestDataManager.h"
#include "game/features/battle/view/BackLayer.h"
#include "game/features/battle/view/BurstLayer.h"
#include "game/features/battle/view/hunters/AvatarGauge.h"
#include "game/model/assets/AssetDownloadManager.h"
#include "game/model/assets/AssetInstallation.h"
#include "game/model/contexts/HunterContext.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarTextureCache.h"
#include "game/render/avatar/AvatarThumbnailCaches.h"
#include "game/render/avatar/AvatarView.h"
#include "game/ui/battle/BattleSprites.h"
#include "game/ui/scenes/BaseScene.h"
#include "platform/engine/io/LoadFile.h"
#include "platform/engine/layout/LayoutLoader.h"
#include "platform/engine/render/SpriteFrames.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/skeletal/SkeletonFile.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> Utils::split(const std::string& text, char separator)
{
    auto pieces = QVN::Helper::StringHelper::SplitString(text, std::string(1, separator));
    // A doubled or outer separator can leave empty pieces: "/bgs//cave" comes out as "bgs" and
    // "cave".
    std::erase(pieces, "");
    return pieces;
}

namespace QVN {
namespace {

using Model::Assets::AssetDownloadManager;

bool allTrue(const std::map<int, bool>& flags)
{
    // An empty map counts as all true, so a task that has nothing to wait for is done at its first
    // `update`.
    return std::ranges::all_of(flags, [](const auto& entry) { return entry.second; });
}

} // namespace

void purgeCachedData()
{
    // Frames go before textures, since a frame that is still cached can keep its texture in use.
    engine::spriteFrames().removeUnused();
    engine::textures().removeUnused();
    engine::purgeLayoutCache();
}

std::shared_ptr<LoadingTask> freeMemoryForBattle(engine::Texture::Format format)
{
    auto* tasks = GlobalLoadingTask::getInstance();
    // Stays set across the stops and purges, so that the work they leave is gathered and handed
    // over as one task below.
    tasks->reserving = true;
    AvatarThumbnailTextureCache::getInstance()->requestStopAllProcess();
    AvatarLargeThumbnailTextureCache::getInstance()->requestStopAllProcess();
    purgeCachedData();
    AvatarTextureCache::getInstance()->purge();
    engine::Texture::setDefaultFormat(format);
    tasks->reserving = false;
    return tasks->takeAllReservedTaskAsSingleTask();
}

std::shared_ptr<PictureLoadingTask> loadBattlePictures()
{
    // Waves may share a landscape, so a picture already in the list is skipped and decoded once.
    std::vector<std::string> pictures{BattleSprites::Sheet};
    for (const auto& advent : Model::QuestBattleContext::Get()->getAdventMonsters())
        for (std::string& picture : BackLayer::picturesOf(advent.bg))
            if (std::ranges::find(pictures, picture) == pictures.end())
                pictures.push_back(std::move(picture));
    return std::make_shared<PictureLoadingTask>(std::move(pictures),
                                                std::vector<std::string>{View::BurstLayer::Layout, UILayer::Layout});
}

std::vector<engine::Ref<engine::Texture>> loadLastBattlePictures()
{
    std::vector<std::string> pictures;
    for (const auto& [wave, enemy] : QuestDataManager::getInstance()->getEnemiesDtoMapData()) {
        const std::string atlas = enemy.spinePath + ".atlas";
        // An atlas that fails to load adds no pages. Page names are relative to the atlas: page
        // "a.png" of "spine/m1/m1.atlas" becomes "spine/m1/a.png".
        if (const auto file = engine::loadFile<skeletal::AtlasFile>(atlas))
            for (const std::string& page : file->pages)
                pictures.push_back(std::filesystem::path(atlas).parent_path() / page);
    }
    for (const char* layout : {View::BurstLayer::VezuLayout, AvatarGauge::Layout})
        for (std::string& picture : engine::picturesOfLayout(layout))
            pictures.push_back(std::move(picture));
    std::vector<engine::Ref<engine::Texture>> loaded;
    for (const std::string& picture : pictures) {
        const bool isSheet = picture.ends_with(".plist");
        if (isSheet)
            engine::spriteFrames().addSheet(picture);
        // A picture that cannot be loaded is left out, so the result holds no null. The caller
        // must keep the references until the battle is built, or a purge could drop the textures
        // again.
        if (engine::Texture* texture =
                isSheet ? engine::spriteFrames().findSheet(picture) : engine::textures().load(picture))
            loaded.emplace_back(texture);
    }
    return loaded;
}

ArchiveLoadingTask::~ArchiveLoadingTask()
{
    // A failure suspends the queue that every screen shares.
    for (const auto& [name, archive] : _archives)
        if (archive.state != State::Ready)
            AssetDownloadManager::getInstance()->ClearQueue(name);
    if (_hasFailed)
        AssetDownloadManager::getInstance()->DownloadResume();
}

void ArchiveLoadingTask::start()
{
    // Pairs sort false before true, so if a name came with both flags, the later true would win
    // and the archive would be unpacked.
    for (const auto& [name, extracts] : collectArchives())
        _archives[name] = {.extracts = extracts};
    // Requests begin only once every archive is registered, so an early callback cannot meet a
    // half-filled map.
    for (const auto& [name, archive] : _archives)
        _download(name);
}

ArchiveLoadingTask::Files InGameAssetLoadingTask::collectArchives()
{
    Files files;
    for (const auto& advent : Model::QuestBattleContext::Get()->getAdventMonsters()) {
        const EnemyDtoData enemy = EnemiesLogic::createEnemyData(advent);
        QuestDataManager::getInstance()->setEnemiesDtoData(static_cast<int>(advent.wave), enemy);

        // The first two folders name the archive: "spine/m1/m1" asks for "spine/m1.zip". A path
        // with fewer than two pieces, such as an empty one, asks for nothing.
        const auto addArchiveOf = [&files](const std::string& path) {
            if (const auto pieces = Utils::split(path, '/'); pieces.size() >= 2)
                files.insert({pieces[0] + "/" + pieces[1] + ".zip", true});
        };
        addArchiveOf(enemy.spinePath);
        for (const auto& layer : enemy.effectFilePath.ssFiles)
            for (const std::string& file : layer)
                addArchiveOf(file);
        for (const auto& effects : enemy.effectFilePath.bishamonEffects)
            for (const auto& [name, count] : effects)
                addArchiveOf(name);
        addArchiveOf("bgs/" + advent.bg);
        // Added for each wave, but the set keeps a single entry.
        addArchiveOf(std::string("bgs/") + BackLayer::DefaultSet);
    }
    files.insert({"effect.zip", true});
    // Not unpacked: `_onDownload` calls it ready as soon as it has arrived.
    files.insert({"common/bishamon.zip", false});
    return files;
}

void ArchiveLoadingTask::_download(const std::string& name)
{
    // The name is already a key here, so nothing is inserted while `start` or `retry` loops over
    // the map.
    _archives[name].state = State::Waiting;
    AssetDownloadManager::getInstance()->AddDownloadQueue(name, weakly(this, &ArchiveLoadingTask::_onDownload), false,
                                                          true);
}

void ArchiveLoadingTask::_onDownload(const Model::Assets::AssetEventObject& event)
{
    using enum Model::Assets::AssetEventObject::EventCode;
    switch (event.code) {
    case Started:
    case Progress: break;
    case AlreadyDownloaded: _finish(event.path, true); break;
    case Downloaded:
        // An archive to be unpacked becomes ready only when its installation reports success.
        // `event.path` has to equal the requested name, because it is the key into `_archives`.
        if (_archives[event.path].extracts)
            Model::Assets::installAsset(event, weakly(this, &ArchiveLoadingTask::_finish, event.path));
        else
            _finish(event.path, true);
        break;
    case Failed:
    case NotListed:
    case HashMismatch: _finish(event.path, false); break;
    }
}

void ArchiveLoadingTask::_finish(const std::string& name, bool ok)
{
    _archives[name].state = ok ? State::Ready : State::Failed;
    // Only the first failure of an attempt runs the callback: three lost archives bring up one
    // dialog, not three.
    if (!ok && !std::exchange(_hasFailed, true))
        Maybe::call(_onError);
}

void ArchiveLoadingTask::retry()
{
    // Cleared before the requests go out, so that a new failure, even an immediate one, is
    // reported again. Ready and waiting archives are left alone.
    _hasFailed = false;
    for (const auto& [name, archive] : _archives)
        if (archive.state == State::Failed)
            _download(name);
}

namespace {
/// Beyond the keys that a screen's own taps take.
constexpr uint32_t FetchKeys = 0x46000000;
} // namespace

void ArchiveLoadingTask::offerRetryOn(BaseScene* screen, std::function<void()> onLeave)
{
    // The task stores this closure, so it refers to itself weakly; a strong reference would keep
    // the task alive through its own callback.
    setOnError(weakly(screen, [screen, onRetry = weakly(this, &ArchiveLoadingTask::retry), onLeave] {
        screen->showMessageDialogRetryCancel("エラー", "データのダウンロードに失敗しました。", onRetry, onLeave);
    }));
}

void ArchiveLoadingTask::update(float)
{
    // Progress counts the ready archives ahead of the first unready one in name order. With four
    // archives and only the second still waiting, it is 100 * 1 / 4 = 25. It never falls, since a
    // ready archive is not requested again. An empty map is done at once, which also avoids
    // dividing by zero.
    const auto pending =
        std::ranges::find_if(_archives, [](const auto& entry) { return entry.second.state != State::Ready; });
    _isDone = pending == _archives.end();
    const auto ready = static_cast<float>(std::distance(_archives.begin(), pending));
    _progress = _isDone ? Weight : Weight * ready / static_cast<float>(_archives.size());
}

// Both ids start as not fetched, so `update` cannot report the task done before the replies come.
InGameFetchHunterTask::InGameFetchHunterTask()
    : _fetched{{static_cast<int>(Model::HunterModel::getInstance()->GetHunterId()), false}, {PartnerHunterId, false}}
{
}

void InGameFetchHunterTask::start()
{
    // Hunters left from before would otherwise be loaded by the hunter asset task too.
    Model::HunterContext::getInstance()->clear();
    for (const auto& [id, fetched] : _fetched)
        fetchHunter(id);
}

void InGameFetchHunterTask::sendThrough(BaseScene* screen, std::function<void()> onLeave)
{
    // Takes effect only for later fetches, so it has to be called before `start`.
    _screen.reset(screen);
    _onLeave = std::move(onLeave);
}

void InGameFetchHunterTask::fetchHunter(int id)
{
    const auto fetched = weakly(this, [this, id] {
        Maybe::call(_onSuccess);
        _fetched[id] = true;
    });
    // Holds nothing tied to one attempt, so the screen can run it again. The hunter is marked as
    // fetched only if `end` accepts the reply.
    const BaseScene::RequestStep step = [id, fetched](const RequestEnd& end) {
        Model::HunterContext::getInstance()->fetchHunterDto(
            id,
            [end, fetched](const Model::Dto::HunterLiteDto&) {
                if (end(Model::Dto::ErrorCodeDto()))
                    fetched();
            },
            [end](const Model::Dto::ErrorCodeDto& error) { end(error); });
    };
    BaseScene* screen = _screen.get();
    // Without a screen, `end` just hands `ok` back: a success marks the hunter, and an error goes
    // no further.
    if (!screen)
        return step(RequestEnd([](bool ok, const Model::Dto::ErrorCodeDto&) { return ok; }));
    // The hunters are fetched at once, each under a key of its own; the screen's tips stay in the player's hands.
    const auto key = FetchKeys + static_cast<uint32_t>(std::distance(_fetched.begin(), _fetched.find(id)));
    // Keys follow the map's order: with ids 1000 and 5000 they are 0x46000000 and 0x46000001.
    screen->sendRequest(step, _onLeave, key, RequestLook{.locksTouches = false});
}

void InGameFetchHunterTask::update(float)
{
    _isDone = allTrue(_fetched);
}

void InGameHunterAssetLoadingTask::start()
{
    for (const auto& [id, hunter] : Model::HunterContext::getInstance()->getHunters()) {
        // Set before the view is asked to load, since a callback that ran at once would otherwise
        // have its true overwritten.
        _loaded[id] = false;
        View::AvatarViewParam param;
        param.updateWeaponParam(hunter.weapon_type);
        param.updateTextureParam(hunter.gender, hunter.appearance, hunter.hunter_equips);
        View::AvatarView* view = View::AvatarView::create();
        // Keeps the view alive while its textures load.
        _views[id] = view;
        view->setAvatarParam(param, weakly(this, [this, id = id] { _loaded[id] = true; }));
    }
}

void InGameHunterAssetLoadingTask::update(float)
{
    _isDone = allTrue(_loaded);
}

} // namespace QVN
