/*
 * Pairs each account endpoint with its body record and with a reader that turns the answer into
 * the completion's arguments. Registration and login also change local state, and they do so
 * before the completion runs, so that a completion can go straight on to the next step. Those two
 * also send through sendAnewWhereTheAnswerIsGone instead of directly.
 */
#include "game/model/api/AccountRequests.h"

#include "game/base/Maybe.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"
#include "game/model/api/SentAnew.h"

namespace QVN::Model::API {
namespace {

void readRegistration(Answered<Dto::RegisterRequestResponseDto>& reply, const RegisterRequest::Completion& done)
{
    // The token is read whatever the result says, so one that comes with a failure is stored too.
    // Without a token the storing is skipped and the server's result goes through unchanged.
    const std::string token = reply.evenIfFailed().get().user_token;
    // A token that could not be stored replaces the server's result with a retry and a message
    // about storage space, even where the server reported success.
    if (!token.empty() && !QVN::Helper::AccountHelper::getInstance()->setLoginToken(token))
        return done({.processing = Dto::Processing::Retry,
                     .message_title = "エラー",
                     .message_body = "データの保存に失敗しました。\n端末の空き容量をご確認ください。"});
    done(reply.result());
}

} // namespace

RegisterRequest::RegisterRequest(const std::string& udid, const std::string& deviceToken)
    : ResultRequest(call<EndpointId::UserRegister>().body(Dto::RegisterRequestDto{udid, deviceToken}), readRegistration)
{
}

void RegisterRequest::send(const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    sendAnewWhereTheAnswerIsGone(*this, completion, onSystemEvent);
}

LoginRequest::LoginRequest(const std::string& udid, const std::string& userToken, const std::string& uniqueId)
    : ResultRequest(call<EndpointId::UserLogin>().body(Dto::LoginRequestDto{udid, userToken, uniqueId}),
                    [](Answered<Dto::LoginRequestResponseDto>& reply, const Completion& done) {
                        Dto::UserDto user = reply.require().user;
                        // A failed login leaves the earlier hunter in the context, though the
                        // completion still receives the user record as read.
                        if (reply.ok())
                            context().hunterId = user.hunter_id;
                        done(reply.result(), user);
                    })
{
}

void LoginRequest::send(const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    sendAnewWhereTheAnswerIsGone(*this, completion, onSystemEvent);
}

UserInvitationRegisterRequest::UserInvitationRegisterRequest(const std::string& code)
    : ResultRequest(call<EndpointId::UserInvitationRegister>().body(Dto::UserInvitationRegisterRequestDto{code}),
                    &Dto::UserInvitationRegisterRequestResponseDto::log)
{
}

UserSettingGetRequest::UserSettingGetRequest()
    : ResultRequest(call<EndpointId::UserSettingsGet>(), &Dto::UserSettingsDto::setting)
{
}

// Sends and receives the same wrapper record. The completion gets the setting from the server's
// answer, not the one passed in here.
UserSettingUpdateRequest::UserSettingUpdateRequest(const Dto::UserSettingDto& setting)
    : ResultRequest(call<EndpointId::UserSettingsUpdate>().body(Dto::UserSettingsDto{setting}),
                    &Dto::UserSettingsDto::setting)
{
}

UserSettingsMigrationGetRequest::UserSettingsMigrationGetRequest()
    : ResultRequest(call<EndpointId::UserSettingsMigrationGet>(),
                    [](Answered<Dto::UserSettingsMigrationGetRequestResponseDto>& reply, const Completion& done) {
                        // The code sits one level down, inside data, which a pointer to a member
                        // of the answer cannot reach, hence the lambda.
                        std::string code = reply.get().data.invitation_code;
                        done(reply.result(), code);
                    })
{
}

} // namespace QVN::Model::API
