#pragma once

#include "game/model/tables/Table.h"
#include "game/records/masters/LoginBonusDto.h"

namespace QVN::Model {

/// The login bonuses.
class LoginBonusModel : public MasterTable<LoginBonusModel, Dto::LoginBonusDto> {
public:
    LoginBonusModel();

    bool GetLoginBonuse(unsigned id, bool& isNewest, Dto::LoginBonusDto& out);
};

} // namespace QVN::Model
