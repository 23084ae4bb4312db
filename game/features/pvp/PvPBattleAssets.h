// What a duel needs around its hunters: the archives fetched before it starts and the arena behind it.
#pragma once

#include "game/features/battle/LoadingTasks.h"
#include "game/features/battle/view/BackLayer.h"

namespace QVN::PvP {

/// Fetches the duel's archives. Done only once all of them are in place; a failure reports through `setOnError` and
/// leaves the task unfinished, so the loading screen can offer its retry.
class PvPAssetLoadingTask : public ArchiveLoadingTask {
public:
    static const Files Assets;

protected:
    Files collectArchives() override { return Assets; }
};

/// The arena: a ground in perspective, three standing backdrops, and the battle's screen shakes.
class PvPBackLayer : public BackLayer {
public:
    static constexpr const char* DefaultSet = "p_1_1";

    static PvPBackLayer* create() { return engine::makeWithInit<PvPBackLayer>(); }
    bool init() override;

    /// Shows "bgs/<id>/"; an empty id reloads the current set.
    void setBGString(const std::string& id) { showSet(id.empty() ? currentSet() : id); }
};

} // namespace QVN::PvP
