#pragma once

namespace server::api {

class Player;
class World;

/// Brings the hunter's mission rows in line with what it has counted, and starts the daily ones afresh each day.
void updateMissions(World& world, const Player& player);

} // namespace server::api
