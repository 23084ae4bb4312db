#include "game/features/pvp/PvPBattleAssets.h"

namespace QVN::PvP {

const ArchiveLoadingTask::Files PvPAssetLoadingTask::Assets = {
    {"res/PvPBattle.zip", true},
    {std::string("bgs/") + PvPBackLayer::DefaultSet + ".zip", true},
    {"effect.zip", true},
    // The effects read this one as it stands.
    {"common/bishamon.zip", false},
};

bool PvPBackLayer::init()
{
    if (!BackLayer::init())
        return false;
    showSet(DefaultSet);
    return true;
}

} // namespace QVN::PvP
