#pragma once

#include "game/model/tables/Table.h"
#include "game/records/ErrorCodeDto.h"

namespace QVN::Model {

/// What to do and what to show when a server call fails.
class ErrorCodesModel : public MasterTable<ErrorCodesModel, Dto::ErrorCodeDto> {
public:
    ErrorCodesModel();

    /// A pair that the table lacks counts as a failure of communication. Never fetches.
    Dto::ErrorCodeDto GetErrorCodeDto(unsigned status, unsigned errorCode) const;
};

} // namespace QVN::Model
