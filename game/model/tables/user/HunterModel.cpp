/*
 * Reads the player's hunter and decks, and adds fetches that call back once the hunter is newest.
 */
#include "game/model/tables/user/HunterModel.h"

namespace QVN::Model {

HunterModel::HunterModel() : UserRecord(TableId::Hunters) {}

const Dto::HunterDto& HunterModel::GetHunter()
{
    refresh();
    return rows();
}

void HunterModel::Fetch(const std::function<void()>& done)
{
    if (done)
        whenNewest(done);
    else
        Fetch();
}

void HunterModel::ForceFetch(const std::function<void()>& done)
{
    // This must come before the fetch, or a table whose revision is current would not be requested
    // again.
    forgetRevision();
    Fetch(done);
}

HunterDecksModel::HunterDecksModel() : UserRecord(TableId::HunterDecks) {}

} // namespace QVN::Model
