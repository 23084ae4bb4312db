// Registration, login, invitation codes and the account's settings.

#include "server/api/Accounts.h"
#include "server/api/Call.h"
#include "server/api/endpoints/Endpoints.h"
#include "server/http/Message.h"

namespace server::api {

namespace {

void registerAccount(Call& call)
{
    require(!call.argument<std::string>("udid").empty(), Error::BadRequest);
    // Anyone may register, and each account is kept for good.
    require(call.realm.registrations.take(call.request.peer, call.realm.registrationRate, call.now),
            Error::TooManyRegistrations);
    call.answer.add("user_token", issueLoginToken(call, createAccount(call).id));
    call.answersSecret = true;
    // A session that came along belongs to the account that this device is leaving.
    call.callerId = 0;
}

void login(Call& call)
{
    call.callerId = accountOfLoginToken(call, call.argument<std::string>("user_token"));
    require(call.callerId != 0, Error::UnknownAccount);
    call.newSession = openSession(call, call.callerId);
    turnBillingMonth(call, call.callerId);
    if (call.hasHunter(call.callerId))
        call.me().hunter.last_accessed_at = call.now;

    call.answer.add("user", changeAccount(call, table::Users, call.callerId, [&](UserDto& user) {
                        user.device_token = call.request.header("x-client-device-token");
                        user.platform_type = parseNumber(call.request.header("x-client-platform")).value_or(0);
                        user.client_app_version = call.request.header("x-client-app-version");
                    }));
}

void registerInvitation(Call& call)
{
    const uint32_t inviter = accountOfInvitationCode(call, call.argument<std::string>("code"));
    require(inviter != call.callerId && call.hasHunter(inviter), Error::BadInvitationCode);
    changeAccount(call, table::AccountStates, call.callerId, [&](AccountState& state) {
        require(std::exchange(state.invitedBy, inviter) == 0, Error::AlreadyDone);
    });
    call.me().presentGifts("invitation");
    call.player(inviter).presentGifts("invitation");
    call.answer.add("log", InvitationLogDto{.id = call.store.database().next("invitations"),
                                            .user_id = inviter,
                                            .invited_user_id = call.callerId,
                                            .got_incentives = 1,
                                            .created_at = call.now});
}

void getSettings(Call& call)
{
    call.answer.add("setting", call.store.get(table::AccountStates, call.callerId, call.callerId).setting);
}

void updateSettings(Call& call)
{
    changeAccount(call, table::AccountStates, call.callerId,
                  [&](AccountState& state) { state.setting = call.argument<UserSettingDto>("setting"); });
    getSettings(call);
}

void migration(Call& call)
{
    const UserDto user = call.store.get(table::Users, call.callerId, call.callerId);
    call.answer.add("data", JsonObject().add("invitation_code", user.invitation_code));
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
