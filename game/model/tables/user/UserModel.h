#pragma once

#include "game/model/tables/Table.h"
#include "game/records/UserDto.h"

namespace QVN::Model {

/// The player's account. Its passwords are encrypted in the file, and plain in memory.
class UserModel : public UserRecord<UserModel, Dto::UserDto> {
public:
    UserModel();

    const Dto::UserDto& GetUser(bool& isNewest) { return rows(isNewest); }
    void GetUser(Callback callback, Failure failed = {}) { rows(std::move(callback), std::move(failed)); }

private:
    std::string encodeRow(const rapidjson::Value& row) const override;
    void decodeRow(rapidjson::Document& row) const override;
};

} // namespace QVN::Model
