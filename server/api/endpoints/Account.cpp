// Registration, login, invitation codes and the account's settings.

#include "game/records/AccountDtos.h"
#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/http/Message.h"

namespace server::api {

namespace {

RegisterRequestResponseDto registerAccount(Call& call, const RegisterRequestDto& body)
{
    require(!body.udid.empty(), Error::BadRequest);
    // Anyone may register, and each account is kept for good.
    require(call.take(call.realm.registrations, call.request.origin, call.realm.registrationRate),
            Error::TooManyRegistrations);
    RegisterRequestResponseDto answer{issueLoginToken(call, createAccount(call).id)};
    call.answersSecret = true;
    // A session that came along belongs to the account that this device is leaving.
    call.callerId = 0;
    return answer;
}

LoginRequestResponseDto login(Call& call, const LoginRequestDto& body)
{
    call.callerId = accountOfLoginToken(call, body.user_token);
    require(call.callerId != 0, Error::UnknownAccount);
    call.newSession = openSession(call, call.callerId);
    turnBillingMonth(call, call.callerId);
    if (call.hasHunter(call.callerId))
        call.me().hunter.last_accessed_at = call.now;

    return {changeAccount(call, table::Users, call.callerId, [&](UserDto& user) {
        user.device_token = call.request.header("x-client-device-token");
        user.platform_type = parseNumber(call.request.header("x-client-platform")).value_or(0);
        user.client_app_version = call.request.header("x-client-app-version");
    })};
}

/// Notes who invited the caller, once. A code brings nothing to either account, as the invitation rules page says: no
/// screen of the game takes a code, and what a newcomer enters must not pay another account without end.
UserInvitationRegisterRequestResponseDto registerInvitation(Call& call, const UserInvitationRegisterRequestDto& body)
{
    const uint32_t inviter = accountOfInvitationCode(call, body.code);
    require(inviter != call.callerId && call.hasHunter(inviter), Error::BadInvitationCode);
    changeAccount(call, table::AccountStates, call.callerId, [&](AccountState& state) {
        require(std::exchange(state.invitedBy, inviter) == 0, Error::AlreadyDone);
    });
    return {{.id = call.store.database().next("invitations"),
             .user_id = inviter,
             .invited_user_id = call.callerId,
             .got_incentives = 0,
             .created_at = call.now}};
}

UserSettingsDto getSettings(Call& call)
{
    return {call.store.get(table::AccountStates, call.callerId, call.callerId).setting};
}

UserSettingsDto updateSettings(Call& call, const UserSettingsDto& body)
{
    // The row as written is the answer: read again, it cost a change of the settings a twentieth of its work.
    return {changeAccount(call, table::AccountStates, call.callerId, [&](AccountState& state) {
                state.setting = body.setting;
            }).setting};
}

UserSettingsMigrationGetRequestResponseDto migration(Call& call)
{
    return {{call.store.get(table::Users, call.callerId, call.callerId).invitation_code}};
}

} // namespace

void addAccountEndpoints(Router& router)
{
    router.add<EndpointId::UserRegister>(registerAccount);
    router.add<EndpointId::UserLogin>(login);
    router.add<EndpointId::UserInvitationRegister>(registerInvitation);
    router.add<EndpointId::UserSettingsGet>(getSettings);
    router.add<EndpointId::UserSettingsUpdate>(updateSettings);
    router.add<EndpointId::UserSettingsMigrationGet>(migration);
}

} // namespace server::api
