// Friendships, blocks, the search by hunter code and the co-op history.
#pragma once

#include "game/records/FriendDtos.h"
#include "server/api/Paging.h"
#include "server/api/World.h"

namespace server::api {

class Call;
class Router;

void addFriendEndpoints(Router& router);

/// Writes both hunters' copies of a friendship or a request. Each lies under the other hunter's id.
void relate(World& world, uint32_t senderId, uint32_t receiverId, HunterFriendDto::State state);

/// Refuses the request unless `otherId` is another hunter, and neither of the two blocks the other.
void requireReachable(Call& call, uint32_t otherId);

bool isComputer(World& world, uint32_t hunterId);

/// The asked page of these hunters' summaries.
HunterPageDto pageOfHunters(Call& call, const Paging& paging, std::vector<uint32_t> ids);

} // namespace server::api
