// The bodies and answers of registration, login, invitations and the account's settings.
#pragma once

#include "game/records/ServiceDtos.h"
#include "game/records/UserDto.h"

#include <optional>
#include <string>

namespace QVN::Model::Dto {

/// The server takes the device's token from the headers, so the body may leave it out.
struct RegisterRequestDto {
    std::string udid;
    std::optional<std::string> device_token;

    void fields(auto& field)
    {
        field("udid", udid);
        field("device_token", device_token);
    }
};

struct RegisterRequestResponseDto {
    std::string user_token; ///< The secret by which the device logs in from now on.

    void fields(auto& field) { field("user_token", user_token); }
};

/// Only the token names the account; the rest says which device logs in.
struct LoginRequestDto {
    std::optional<std::string> udid;
    std::string user_token;
    std::optional<std::string> uniq_id;

    void fields(auto& field)
    {
        field("udid", udid);
        field("user_token", user_token);
        field("uniq_id", uniq_id);
    }
};

struct LoginRequestResponseDto {
    UserDto user;

    void fields(auto& field) { field("user", user); }
};

struct UserInvitationRegisterRequestDto {
    std::string code; ///< The inviter's invitation code.

    void fields(auto& field) { field("code", code); }
};

struct UserInvitationRegisterRequestResponseDto {
    InvitationLogDto log;

    void fields(auto& field) { field("log", log); }
};

/// The body of a change of the settings, and the answer of both their reading and their change.
struct UserSettingsDto {
    UserSettingDto setting;

    void fields(auto& field) { field("setting", setting); }
};

struct UserSettingsMigrationDataDto {
    std::string invitation_code;

    void fields(auto& field) { field("invitation_code", invitation_code); }
};

struct UserSettingsMigrationGetRequestResponseDto {
    UserSettingsMigrationDataDto data;

    void fields(auto& field) { field("data", data); }
};

} // namespace QVN::Model::Dto
