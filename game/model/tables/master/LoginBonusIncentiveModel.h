#pragma once

#include "game/model/tables/Table.h"
#include "game/records/LoginBonusIncentiveDto.h"

namespace QVN::Model {

/// The gifts of the login bonuses.
class LoginBonusIncentiveModel : public MasterTable<LoginBonusIncentiveModel, Dto::LoginBonusIncentiveDto> {
public:
    LoginBonusIncentiveModel();

    const Rows& GetLoginBonusIncentives(bool& isNewest) { return rows(isNewest); }
    /// Replaces `out` with the gifts of one bonus.
    void GetLoginBonusIncentivesById(bool& isNewest, unsigned loginBonusId,
                                     std::map<unsigned, Dto::LoginBonusIncentiveDto>& out);
};

} // namespace QVN::Model
