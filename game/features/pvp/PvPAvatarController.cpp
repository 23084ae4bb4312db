/*
 * Hands out two function-local maker slots, both empty until a caller assigns them.
 */
#include "game/features/pvp/PvPAvatarController.h"

namespace QVN::PvP {

PvPAvatarFactory::Make& PvPAvatarFactory::player()
{
    static Make make;
    return make;
}

PvPAvatarFactory::Make& PvPAvatarFactory::enemy()
{
    static Make make;
    return make;
}

} // namespace QVN::PvP
