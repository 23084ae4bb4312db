#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/ExplanatoryTextDto.h"

namespace QVN::Model {

/// The texts of the info bar.
class ExplanatoryTextsModel : public MasterTable<ExplanatoryTextsModel, Dto::ExplanatoryTextDto> {
public:
    ExplanatoryTextsModel();

    /// The page's texts that are in term by the device's clock, by priority. The default page stands in for an empty
    /// one.
    void GetExplanatoryTextDtos(unsigned pageId, std::vector<Dto::ExplanatoryTextDto>& out, bool& isNewest);

private:
    void searchExplanatoryDto(unsigned pageId, std::vector<Dto::ExplanatoryTextDto>& out) const;
};

} // namespace QVN::Model
