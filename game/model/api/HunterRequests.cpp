#include "game/model/api/HunterRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readCreation(Reply& reply, const HunterCreateRequest::Completion& done)
{
    Dto::UserDto user;
    const bool loaded = reply.evenIfFailed().load("user", user);
    if (loaded)
        context().hunterId = static_cast<int32_t>(user.hunter_id);
    auto hunter = reply.get<Dto::HunterDto>("hunter");
    // A success without its user would pass for a hunter made under no id, and the name screen would go on.
    done(loaded || !reply.result().succeeded() ? reply.result() : unknownFailure(), user, hunter);
}

void readHunter(Reply& reply, const HunterGetRequest::Completion& done)
{
    Dto::HunterLiteDto hunter;
    const bool loaded = reply.evenIfFailed().load("hunter", hunter) && reply.load("is_blocking", hunter.is_blocking);
    if (!loaded)
        hunter = {};
    // A success without the hunter would pass for a hunter without a name or a weapon.
    done(loaded || !reply.result().succeeded() ? reply.result() : unknownFailure(), hunter);
}

} // namespace

HunterCreateRequest::HunterCreateRequest(const std::string&, const std::string&)
    : ResultRequest(call<EndpointId::HunterCreate>(), readCreation)
{
}

void HunterCreateRequest::send(const Completion& completion, const std::string& name, int gender,
                               const Dto::AppearanceDto& appearance) const
{
    const auto body = JsonObject()
                          .add("name", name)
                          .add("gender", static_cast<uint8_t>(gender))
                          .add("appearance", appearance)
                          .add("weapon_type", Dto::WeaponType::Sword);
    sendTo(endpoint().body(body), completion);
}

HunterAppearancesUpdateRequest::HunterAppearancesUpdateRequest(uint32_t hunterId, const Dto::AppearanceDto& appearance,
                                                               AvatarGender gender, uint32_t isFree)
    : CheckedRequest(call<EndpointId::HuntersAppearancesUpdate>(hunterId).body(
                         JsonObject().add("appearance", appearance).add("gender", gender).add("is_free", isFree)),
                     "hunter", "crystal")
{
}

HunterGetRequest::HunterGetRequest(uint32_t hunterId)
    : ResultRequest(call<EndpointId::HuntersGet>(hunterId), readHunter)
{
}

HunterProfileUpdateRequest::HunterProfileUpdateRequest(uint32_t hunterId)
    : ResultRequest(call<EndpointId::HuntersProfileUpdate>(hunterId))
{
}

void HunterProfileUpdateRequest::send(const Dto::HunterProfileUpdateRequestCallbackRequestDto& profile,
                                      const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    sendTo(endpoint().body(profile), completion, onSystemEvent);
}

HunterTutorialUpdateRequest::HunterTutorialUpdateRequest(uint32_t hunterId)
    : CheckedRequest(call<EndpointId::HuntersTutorialUpdate>(hunterId))
{
}

void HunterTutorialUpdateRequest::send(const Dto::HunterTutorialUpdateRequestDto& step,
                                       const Completion& completion) const
{
    sendTo(endpoint().body(step), completion);
}

HunterReviewUserActionRequest::HunterReviewUserActionRequest(const std::string& hunterId,
                                                             const Dto::HunterReviewUserActionRequestDto& action)
    : CheckedRequest(call<EndpointId::HuntersIncentive>(hunterId).body(action))
{
}

} // namespace QVN::Model::API
