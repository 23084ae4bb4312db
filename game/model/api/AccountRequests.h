// Registration, login, invitations and the account's settings.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/AccountDtos.h"

namespace QVN::Model::API {

// The answers of these two carry a secret (the login token, the session), which the server does not keep. A retry
// that it answers as done, after a restart has dropped the answer, cannot reach what the first one made: it is sent
// anew as a new request, so that the player goes on with a new account or session rather than none.

/// Stores the login token that the server issues.
struct RegisterRequest : ResultRequest<> {
    RegisterRequest(const std::string& udid, const std::string& deviceToken);

    void send(const Completion& completion, const SystemEventCompletion& onSystemEvent = {}) const;
};

/// Makes the account's hunter the hunter of the global context.
struct LoginRequest : ResultRequest<Dto::UserDto> {
    LoginRequest(const std::string& udid, const std::string& userToken, const std::string& uniqueId);

    void send(const Completion& completion, const SystemEventCompletion& onSystemEvent = {}) const;
};

struct UserInvitationRegisterRequest : ResultRequest<Dto::InvitationLogDto> {
    explicit UserInvitationRegisterRequest(const std::string& code);
};

struct UserSettingGetRequest : ResultRequest<Dto::UserSettingDto> {
    UserSettingGetRequest();
};

struct UserSettingUpdateRequest : ResultRequest<Dto::UserSettingDto> {
    explicit UserSettingUpdateRequest(const Dto::UserSettingDto& setting);
};

/// Completes with the invitation code.
struct UserSettingsMigrationGetRequest : ResultRequest<std::string> {
    UserSettingsMigrationGetRequest();
};

} // namespace QVN::Model::API
