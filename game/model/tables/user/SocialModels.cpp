/*
 * Answers questions about friendships and new arrivals by counting rows after a refresh. A
 * friendship is one row with two sides, where hunter_id has asked and opponent_id was asked. The
 * side that is compared therefore tells the direction of a request.
 */
#include "game/model/tables/user/SocialModels.h"

namespace QVN::Model {

using Friend = Dto::HunterFriendDto;

HunterFriendsModel::HunterFriendsModel() : UserTable(TableId::HunterFriends) {}

bool HunterFriendsModel::IsFriended(unsigned hunterId, bool& isNewest)
{
    isNewest = refresh();
    // Once a request is accepted its direction no longer matters, so both sides are compared.
    return 0 < countRows([=](const Friend& row) {
               return row.state == Friend::Friends && (row.hunter_id == hunterId || row.opponent_id == hunterId);
           });
}

bool HunterFriendsModel::IsFriendRequestReceived(unsigned hunterId, bool& isNewest)
{
    isNewest = refresh();
    return 0 < countRows([=](const Friend& row) { return row.state == Friend::Pending && row.hunter_id == hunterId; });
}

bool HunterFriendsModel::IsFriendRequested(unsigned hunterId, bool& isNewest)
{
    isNewest = refresh();
    // The count refreshes again, but the flag keeps the answer of the first refresh.
    return 0 < GetCountOfReceivedPending(hunterId);
}

int HunterFriendsModel::GetCountOfReceivedPending(unsigned hunterId)
{
    refresh();
    return countRows([=](const Friend& row) { return row.state == Friend::Pending && row.opponent_id == hunterId; });
}

HunterNewArrivalsModel::HunterNewArrivalsModel() : UserTable(TableId::HunterNewArrivals) {}

unsigned HunterNewArrivalsModel::GetNewArrivalCount(HunterNewArrivalTypes type)
{
    refresh();
    unsigned count = 0;
    for (const auto& [id, row] : rows()) {
        // The counters are added up, not the rows: two rows with 3 and 2 give 5.
        if (row.state == Dto::HunterNewArrivalDto::Counting && row.type == type)
            count += row.count;
    }
    return count;
}

} // namespace QVN::Model
