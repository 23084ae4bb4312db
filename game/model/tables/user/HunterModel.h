// The player's hunter and its decks.
#pragma once

#include "game/model/tables/Table.h"
#include "game/records/HunterDto.h"

namespace QVN::Model {

class HunterModel : public UserRecord<HunterModel, Dto::HunterDto> {
public:
    HunterModel();

    const Dto::HunterDto& GetHunter(bool& isNewest) { return rows(isNewest); }
    void GetHunter(Callback callback, Failure failed = {}) { rows(std::move(callback), std::move(failed)); }
    unsigned GetHunterId(bool& isNewest) { return rows(isNewest).id; }

    // For callers that do not care whether the table is newest. A stale one still starts its fetch.
    const Dto::HunterDto& GetHunter();
    unsigned GetHunterId() { return GetHunter().id; }

    using TableModel::Fetch;
    /// Calls `done` once the table is newest, which may be at once.
    virtual void Fetch(const std::function<void()>& done);
    /// Fetches the record even if its revision has not changed.
    void ForceFetch(const std::function<void()>& done = {});
};

class HunterDecksModel : public UserRecord<HunterDecksModel, Dto::HunterDeckDto> {
public:
    HunterDecksModel();

    const Dto::HunterDeckDto& GetHunterDecks(bool& isNewest) { return rows(isNewest); }
    void GetHunterDecks(Callback callback, Failure failed = {}) { rows(std::move(callback), std::move(failed)); }
};

} // namespace QVN::Model
