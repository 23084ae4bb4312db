#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/AreaDto.h"

namespace QVN::Model {

namespace Dto {
struct HunterDto;
struct HunterLiteDto;
} // namespace Dto

/// The areas of the quest map.
class AreasModel : public MasterTable<AreasModel, Dto::AreaDto> {
public:
    AreasModel();

    const Rows& GetAreas(bool& isNewest) { return rows(isNewest); }
    bool GetArea(unsigned id, bool& isNewest, Dto::AreaDto& out);
    std::string GetAreaName(unsigned id, bool& isNewest);
    /// At least 1.
    unsigned GetMaxAreaId() const;
    /// The area that a hunter has reached, kept within the areas that exist.
    unsigned GetAchievedAreaId(const Dto::HunterDto& hunter) const;
    unsigned GetAchievedAreaId(const Dto::HunterLiteDto& hunter) const;
};

} // namespace QVN::Model
