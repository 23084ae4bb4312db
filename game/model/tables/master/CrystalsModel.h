#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/ItemDto.h"

namespace QVN::Model {

/// The crystal packs of the shop.
class CrystalsModel : public MasterTable<CrystalsModel, Dto::CrystalDto> {
public:
    CrystalsModel();

    using Packs = std::vector<Dto::CrystalDto>;

    const Rows& GetCrystals(bool& isNewest) { return rows(isNewest); }
    /// Calls back with the packs on sale, smallest first, as soon as the table is newest, or with those held once a
    /// fetch has failed.
    void GetCrystals(std::function<void(const Packs&)> callback);
    void enableDtosUpdate();

private:
    void onLoaded() override { enableDtosUpdate(); }
    void onChanged() override { enableDtosUpdate(); }
    void onCleared() override { _onSale.clear(); }

    Packs _onSale;
};

} // namespace QVN::Model
