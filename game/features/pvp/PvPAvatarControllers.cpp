#include "game/features/pvp/PvPAvatarControllers.h"
#include "game/features/pvp/PvPAvatar.h"

namespace QVN::PvP {

template class PvPAvatarController<PvPPlayerAvatar>;
template class PvPAvatarController<PvPEnemyAvatar>;
template class PvPPlayerAvatarControllerOf<PvPPlayerAvatar>;
template class PvPEnemyAvatarControllerOf<PvPEnemyAvatar>;

} // namespace QVN::PvP
