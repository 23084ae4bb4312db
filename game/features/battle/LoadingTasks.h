// What a loading screen does before a battle.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/render/LoadingTask.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/Node.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Utils {
/// Leaves out the empty pieces.
std::vector<std::string> split(const std::string& text, char separator);
} // namespace Utils

namespace QVN {

class BaseScene;
namespace Model::Assets {
struct AssetEventObject;
}
namespace Model::Dto {
struct ErrorCodeDto;
}

/// Drops the textures, frames and layouts that nothing uses.
void purgeCachedData();
/// Stops the menus' thumbnail loads and empties the caches, and loads the battle's pictures in `format` from then on.
/// Returns whatever work that leaves for the loading screen.
std::shared_ptr<LoadingTask> freeMemoryForBattle(engine::Texture::Format format = engine::Texture::Format::Rgba4);
/// Decodes ahead the largest pictures that a battle shows from its first frame: its landscapes, its sheet and
/// its bursts. Building the battle would otherwise decode them all in one frame.
std::shared_ptr<PictureLoadingTask> loadBattlePictures();
/// Loads at once the rest of the pictures that building the battle asks for: its monsters' pages, which are known
/// only once their archives are in place, and those of the views that the burst and the hunters add by themselves.
/// Needs the waves' monsters.
std::vector<engine::Ref<engine::Texture>> loadLastBattlePictures();

class BattleLoadingTask : public LoadingTask {
public:
    static constexpr float Weight = 100;

    bool isDone() override { return _isDone; }
    float getWeight() override { return Weight; }

protected:
    bool _isDone = false;
};

/// Downloads and unpacks a set of archives. It is done only once every one of them is in place: a failure leaves it
/// unfinished until `retry` brings the missing ones.
class ArchiveLoadingTask : public BattleLoadingTask, public std::enable_shared_from_this<ArchiveLoadingTask> {
public:
    /// Each archive's name, and whether it is unpacked once downloaded.
    using Files = std::set<std::pair<std::string, bool>>;

    ~ArchiveLoadingTask() override;

    void start() override;
    void update(float dt) override;
    float getProgress() override { return _progress; }

    /// `onError` runs once for each attempt in which an archive fails.
    void setOnError(std::function<void()> onError) { _onError = std::move(onError); }
    /// Asks again for the archives that failed.
    void retry();
    /// On an error, lets the player choose on `screen` between `retry` and `onLeave`.
    void offerRetryOn(BaseScene* screen, std::function<void()> onLeave);

protected:
    /// Runs once, when the task starts.
    virtual Files collectArchives() = 0;

private:
    enum class State { Waiting, Ready, Failed };
    struct Archive {
        bool extracts = true;
        State state = State::Waiting;
    };

    void _download(const std::string& name);
    void _onDownload(const Model::Assets::AssetEventObject& event);
    void _finish(const std::string& name, bool ok);

    std::map<std::string, Archive> _archives;
    std::function<void()> _onError;
    bool _hasFailed = false;
    float _progress = 0;
};

/// Builds the record of each wave's monster, and fetches the archives of the monsters, their effects and the places.
class InGameAssetLoadingTask : public ArchiveLoadingTask {
protected:
    Files collectArchives() override;
};

/// Fetches the player's hunter and the tutorial's partner into the hunter context. It never retries by itself.
class InGameFetchHunterTask : public BattleLoadingTask, public std::enable_shared_from_this<InGameFetchHunterTask> {
public:
    static constexpr int PartnerHunterId = 1000;

    InGameFetchHunterTask();

    void start() override;
    void update(float dt) override;
    void fetchHunter(int id);
    /// Runs for each hunter that arrives.
    void setOnLoadSuccess(std::function<void()> onSuccess) { _onSuccess = std::move(onSuccess); }
    /// Fetches through `screen`'s requests, whose failure offers the same fetch again, or `onLeave`. Without a
    /// screen a fetch that fails stays unfinished.
    void sendThrough(BaseScene* screen, std::function<void()> onLeave);

private:
    std::map<int, bool> _fetched;
    std::function<void()> _onSuccess, _onLeave;
    Helper::ScopedWeakRef<BaseScene> _screen;
};

/// Waits until the textures of every hunter in the hunter context have loaded.
class InGameHunterAssetLoadingTask : public BattleLoadingTask,
                                     public std::enable_shared_from_this<InGameHunterAssetLoadingTask> {
public:
    void start() override;
    void update(float dt) override;

private:
    std::map<int, bool> _loaded;
    std::map<int, engine::Ref<engine::Node>> _views;
};

} // namespace QVN
