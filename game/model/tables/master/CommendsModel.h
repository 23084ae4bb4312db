#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/MissionDto.h"

namespace QVN::Model {

/// The titles that a hunter can earn.
class CommendsModel : public MasterTable<CommendsModel, Dto::CommendDto> {
public:
    CommendsModel();

    bool GetCommend(unsigned id, bool& isNewest, Dto::CommendDto& out);
    std::string GetCommendName(unsigned id);
};

} // namespace QVN::Model
