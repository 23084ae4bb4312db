// Friendships, and the counters of new things that wait for the player. A stale table starts its fetch in every lookup.
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/HunterProgressDtos.h"

namespace QVN::Model {

class HunterFriendsModel : public UserTable<HunterFriendsModel, Dto::HunterFriendDto> {
public:
    HunterFriendsModel();

    const Rows& GetHunterFriends(bool& isNewest) { return rows(isNewest); }
    void GetHunterFriends(Callback callback) { rows(std::move(callback)); }

    bool IsFriended(unsigned hunterId, bool& isNewest);
    /// That hunter has asked the player.
    bool IsFriendRequestReceived(unsigned hunterId, bool& isNewest);
    /// The player has asked that hunter.
    bool IsFriendRequested(unsigned hunterId, bool& isNewest);
    /// The requests that wait for this hunter's answer.
    int GetCountOfReceivedPending(unsigned hunterId);
};

class HunterNewArrivalsModel : public UserTable<HunterNewArrivalsModel, Dto::HunterNewArrivalDto> {
public:
    HunterNewArrivalsModel();

    void GetHunterNewArrivals(Callback callback) { rows(std::move(callback)); }
    unsigned GetNewArrivalCount(HunterNewArrivalTypes type);
};

} // namespace QVN::Model
