#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/ItemDto.h"

namespace QVN::Model {

/// Items, currencies and prices. What is returned by reference lasts until the table changes.
class ItemsModel : public MasterTable<ItemsModel, Dto::ItemDto> {
public:
    ItemsModel();

    const Rows& GetItems(bool& isNewest) { return rows(isNewest); }
    /// In the order of `ids`, without those that the table lacks.
    void GetItems(const std::vector<unsigned>& ids, std::vector<Dto::ItemDto>& out, bool& isNewest);
    /// Null for a miss, which is not logged.
    const Dto::ItemDto* GetItem(unsigned id);
    /// A blank record for a miss.
    const Dto::ItemDto& GetItem(unsigned id, bool& isNewest);
};

} // namespace QVN::Model
