#include "game/features/guild/GuildViews.h"

#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerGuildViews() {}

} // namespace QVN
