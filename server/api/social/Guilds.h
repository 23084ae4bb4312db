// The guild endpoints. A path's first number is the guild's id unless it starts with "/hunters/".
#pragma once

#include "game/records/GuildRequestDtos.h"

namespace server::api {

class Call;
class Guild;
class Router;

/// Founding and running a guild.
void addGuildEndpoints(Router& router);
/// Finding a guild and getting into it: search, applications and invitations.
void addRecruitingEndpoints(Router& router);

/// Saves the guild, and gives it as the answer shows it.
QVN::Model::Dto::GuildRequestResponseDto saveAndShow(Guild& guild);

} // namespace server::api
