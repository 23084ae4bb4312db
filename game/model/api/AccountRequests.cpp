#include "game/model/api/AccountRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readRegistration(Reply& reply, const RegisterRequest::Completion& done)
{
    std::string token;
    if (reply.evenIfFailed().load("user_token", token) &&
        !QVN::Helper::AccountHelper::getInstance()->setLoginToken(token))
        return done({.processing = Dto::Processing::Retry,
                     .message_title = "エラー",
                     .message_body = "データの保存に失敗しました。\n端末の空き容量をご確認ください。"});
    done(reply.result());
}

} // namespace

RegisterRequest::RegisterRequest(const std::string& udid, const std::string& deviceToken)
    : ResultRequest(
          call<EndpointId::UserRegister>().body(JsonObject().add("udid", udid).add("device_token", deviceToken)),
          readRegistration)
{
}

LoginRequest::LoginRequest(const std::string& udid, const std::string& userToken, const std::string& uniqueId)
    : ResultRequest(call<EndpointId::UserLogin>().body(
                        JsonObject().add("udid", udid).add("user_token", userToken).add("uniq_id", uniqueId)),
                    [](Reply& reply, const Completion& done) {
                        Dto::UserDto user;
                        if (reply.load("user", user))
                            context().hunterId = user.hunter_id;
                        done(reply.result(), user);
                    })
{
}

UserInvitationRegisterRequest::UserInvitationRegisterRequest(const std::string& code)
    : ResultRequest(call<EndpointId::UserInvitationRegister>().body(JsonObject().add("code", code)), "log")
{
}

UserSettingGetRequest::UserSettingGetRequest() : ResultRequest(call<EndpointId::UserSettingsGet>(), "setting") {}

UserSettingUpdateRequest::UserSettingUpdateRequest(const Dto::UserSettingDto& setting)
    : ResultRequest(call<EndpointId::UserSettingsUpdate>().body(JsonObject().add("setting", setting)), "setting")
{
}

UserSettingsMigrationGetRequest::UserSettingsMigrationGetRequest()
    : ResultRequest(call<EndpointId::UserSettingsMigrationGet>(), [](Reply& reply, const Completion& done) {
          std::string code;
          reply.json().child("data")("invitation_code", code);
          done(reply.result(), code);
      })
{
}

} // namespace QVN::Model::API
