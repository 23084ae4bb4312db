/*
 * Builds management menus from one table of labels and icons, and picks the finished list for a
 * rank. The header's three lists call guildMenuOf once while the globals are set up;
 * guildMenuListOfRank then hands out references to them and builds nothing.
 */
#include "game/records/GuildTypes.h"

namespace QVN::Model {

GuildMenuList guildMenuOf(const std::vector<GuildManagementMenuTypes>& types)
{
    using Menu = GuildManagementMenuTypes;
    // In the order of the enumeration.
    const GuildMenuList all = {
        {"ギルド情報編集", "images/Guild/icon_guildediting.png", Menu::Settings},
        {"投資", "images/Guild/icon_guildinvestment.png", Menu::Investment},
        {"入団管理", "images/Guild/icon_guildjoined.png", Menu::Membership},
        {"サブマスター任命", "images/Guild/icon_guildappointment.png", Menu::Appointment},
        {"メンバー除名", "images/Guild/icon_guildexpulsion.png", Menu::Expulsion},
        {"ギルド脱退", "images/Guild/icon_guildwithdrawal.png", Menu::Leave},
        {"ギルド解散", "images/Guild/icon_guilddissolution.png", Menu::Dissolution},
    };
    GuildMenuList menu;
    // Each type serves as an index: {Investment, Leave} takes entries 1 and 5, in the caller's
    // order. A value above 6 makes at() throw std::out_of_range.
    for (const Menu type : types)
        menu.push_back(all.at(static_cast<size_t>(type)));
    return menu;
}

const GuildMenuList& guildMenuListOfRank(uint32_t rank)
{
    switch (rank) {
    case GuildRank::Master: return GuildMasterMenuList;
    case GuildRank::SubMaster: return GuildSubMasterMenuList;
    // Any other number, such as 0 or 3, gets the member's menu, the shortest of the three.
    default: return GuildMemberMenuList;
    }
}

} // namespace QVN::Model
