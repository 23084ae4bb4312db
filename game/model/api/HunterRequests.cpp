#include "game/model/api/HunterRequests.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/Reply.h"

namespace QVN::Model::API {
namespace {

void readCreation(Answered<Dto::HunterCreateRequestResponseDto>& reply, const HunterCreateRequest::Completion& done)
{
    auto answer = reply.evenIfFailed().get();
    if (answer.user)
        context().hunterId = static_cast<int32_t>(answer.user->hunter_id);
    Dto::UserDto user = answer.user.value_or(Dto::UserDto());
    // A success without its user would pass for a hunter made under no id, and the name screen would go on.
    done(answer.user || !reply.result().succeeded() ? reply.result() : unknownFailure(), user, answer.hunter);
}

void readHunter(Answered<Dto::HunterGetRequestResponseDto>& reply, const HunterGetRequest::Completion& done)
{
    const auto answer = reply.require();
    Dto::HunterLiteDto hunter;
    if (reply.ok()) {
        hunter = answer.hunter;
        hunter.is_blocking = answer.is_blocking;
    }
    // A success without the hunter would pass for a hunter without a name or a weapon.
    done(reply.ok() || !reply.result().succeeded() ? reply.result() : unknownFailure(), hunter);
}

} // namespace

HunterCreateRequest::HunterCreateRequest(const std::string&, const std::string&)
    : BodyAtSend(call<EndpointId::HunterCreate>()), ResultRequest(declared(), readCreation)
{
}

void HunterCreateRequest::send(const Completion& completion, const std::string& name, int gender,
                               const Dto::AppearanceDto& appearance) const
{
    const Dto::HunterCreateRequestDto body{
        .name = name, .gender = AvatarGender(gender), .appearance = appearance, .weapon_type = Dto::WeaponType::Sword};
    sendTo(withBody(body), completion);
}

HunterAppearancesUpdateRequest::HunterAppearancesUpdateRequest(uint32_t hunterId, const Dto::AppearanceDto& appearance,
                                                               AvatarGender gender, uint32_t isFree)
    : CheckedRequest(call<EndpointId::HuntersAppearancesUpdate>(hunterId).body(
                         Dto::HunterAppearancesUpdateRequestDto{appearance, gender, isFree}),
                     &Dto::HunterAppearancesUpdateRequestResponseDto::hunter,
                     &Dto::HunterAppearancesUpdateRequestResponseDto::crystal)
{
}

HunterGetRequest::HunterGetRequest(uint32_t hunterId)
    : ResultRequest(call<EndpointId::HuntersGet>(hunterId), readHunter)
{
}

HunterProfileUpdateRequest::HunterProfileUpdateRequest(uint32_t hunterId)
    : BodyAtSend(call<EndpointId::HuntersProfileUpdate>(hunterId)), ResultRequest(declared())
{
}

void HunterProfileUpdateRequest::send(const Dto::HunterProfileUpdateRequestCallbackRequestDto& profile,
                                      const Completion& completion, const SystemEventCompletion& onSystemEvent) const
{
    sendTo(withBody(profile), completion, onSystemEvent);
}

HunterTutorialUpdateRequest::HunterTutorialUpdateRequest(uint32_t hunterId)
    : BodyAtSend(call<EndpointId::HuntersTutorialUpdate>(hunterId)), CheckedRequest(declared())
{
}

void HunterTutorialUpdateRequest::send(const Dto::HunterTutorialUpdateRequestDto& step,
                                       const Completion& completion) const
{
    sendTo(withBody(step), completion);
}

HunterReviewUserActionRequest::HunterReviewUserActionRequest(const std::string& hunterId,
                                                             const Dto::HunterReviewUserActionRequestDto& action)
    : CheckedRequest(call<EndpointId::HuntersIncentive>(hunterId).body(action))
{
}

} // namespace QVN::Model::API
