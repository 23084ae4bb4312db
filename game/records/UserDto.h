/*
 * Holds an account record with its message limits, and hands every member, under a text key, to
 * whatever visitor is passed to fields. The visitor gets references to the members themselves, so
 * one walk can serve both to read a record and to fill it. The limits travel as one nested object,
 * and it is up to the visitor to call their own fields.
 */
#pragma once

#include <cstdint>
#include <string>

namespace QVN::Model::Dto {

struct UserLimitationsDto {
    uint32_t world_message = 0;
    uint32_t private_message = 0;

    void fields(auto& field)
    {
        field("world_message", world_message);
        field("private_message", private_message);
    }
};

/// The account.
struct UserDto {
    uint32_t id = 0;
    uint32_t hunter_id = 0;
    uint32_t state = 0;
    std::string device_token;
    uint32_t platform_type = 0;
    std::string client_app_version;
    UserLimitationsDto limitations;
    std::string invitation_code;
    std::string invitation_tracking_code;
    std::string migration_code;
    uint32_t migrated_at = 0;
    std::string portal_passwd;
    uint32_t continuous_login_days = 0;
    uint32_t max_continuous_login_days = 0;
    uint32_t total_login_days = 0;
    // Both billing numbers start at 1 while the other numbers start at 0, so a default-made
    // account is not all zeros.
    uint32_t billing_max = 1;
    uint32_t billing_current = 1;
    uint32_t last_age_confirmed_at = 0;
    uint32_t created_at = 0;
    uint32_t updated_at = 0;

    void fields(auto& field)
    {
        field("id", id);
        field("hunter_id", hunter_id);
        field("state", state);
        field("device_token", device_token);
        field("platform_type", platform_type);
        field("client_app_version", client_app_version);
        // Passed whole, so the visitor must accept a type that has fields of its own, besides
        // numbers and strings.
        field("limitations", limitations);
        field("invitation_code", invitation_code);
        field("invitation_tracking_code", invitation_tracking_code);
        field("migration_code", migration_code);
        field("migrated_at", migrated_at);
        field("portal_passwd", portal_passwd);
        field("continuous_login_days", continuous_login_days);
        field("max_continuous_login_days", max_continuous_login_days);
        field("total_login_days", total_login_days);
        field("billing_max", billing_max);
        field("billing_current", billing_current);
        field("last_age_confirmed_at", last_age_confirmed_at);
        field("created_at", created_at);
        field("updated_at", updated_at);
    }
};

} // namespace QVN::Model::Dto
