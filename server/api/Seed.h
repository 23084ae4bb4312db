// The hunters of content/masters/seed_hunters.yaml, who keep one player company.
#pragma once

#include "server/api/World.h"

namespace server::api {

/// Creates the seeded hunters that the store lacks.
void seedWorld(World& world);

/// The id of the seeded hunter with that account name; 0 for none.
uint32_t seededAccount(World& world, const std::string& name);

} // namespace server::api
