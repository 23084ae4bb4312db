// Making the player's hunter, changing its look and profile, and reading any hunter.
#pragma once

#include "game/model/api/Request.h"
#include "game/records/HunterRequestDtos.h"
#include "game/records/UserDto.h"

namespace QVN::Model::API {

/// Makes the new hunter the logged-in one. Neither text is sent: the headers name the account.
struct HunterCreateRequest : private BodyAtSend<EndpointId::HunterCreate>, ResultRequest<Dto::UserDto, Dto::HunterDto> {
    HunterCreateRequest(const std::string& clientHash, const std::string& loginToken);

    void send(const Completion& completion, const std::string& name, int gender,
              const Dto::AppearanceDto& appearance) const;
};

/// Gives the changed hunter and the crystals.
struct HunterAppearancesUpdateRequest : CheckedRequest<Dto::HunterDto, uint32_t> {
    HunterAppearancesUpdateRequest(uint32_t hunterId, const Dto::AppearanceDto& appearance, AvatarGender gender,
                                   uint32_t isFree);
};

/// Gives a default summary unless the answer also tells whether the player blocks that hunter.
struct HunterGetRequest : ResultRequest<Dto::HunterLiteDto> {
    explicit HunterGetRequest(uint32_t hunterId);
};

struct HunterProfileUpdateRequest : private BodyAtSend<EndpointId::HuntersProfileUpdate>, ResultRequest<> {
    explicit HunterProfileUpdateRequest(uint32_t hunterId);

    void send(const Dto::HunterProfileUpdateRequestCallbackRequestDto& profile, const Completion& completion,
              const SystemEventCompletion& onSystemEvent = {}) const;
};

struct HunterTutorialUpdateRequest : private BodyAtSend<EndpointId::HuntersTutorialUpdate>, CheckedRequest<> {
    explicit HunterTutorialUpdateRequest(uint32_t hunterId);

    void send(const Dto::HunterTutorialUpdateRequestDto& step, const Completion& completion) const;
};

/// Reports the player's choice in the store-review prompt.
struct HunterReviewUserActionRequest : CheckedRequest<> {
    HunterReviewUserActionRequest(const std::string& hunterId, const Dto::HunterReviewUserActionRequestDto& action);
};

} // namespace QVN::Model::API
