/*
 * Registers the guild's list and grid views with the layout loader, so this belongs before the
 * first guild layout is loaded; a new view type needs its own line here.
 */
#include "game/features/guild/GuildViews.h"

#include "game/features/guild/GuildCrystalViews.h"
#include "game/features/guild/GuildListViews.h"
#include "game/features/guild/GuildManagementScene.h"
#include "game/features/guild/GuildMemberListView.h"
#include "game/ui/binding/ViewReader.h"

namespace QVN {

void registerGuildViews()
{
    registerView<View::GuildListView>();
    registerView<View::GuildSearchListView>();
    registerView<View::GuildManagementListView>();
    registerView<View::GuildMemberListView>();
    registerView<View::GuildCrystalGridView>();
}

} // namespace QVN
