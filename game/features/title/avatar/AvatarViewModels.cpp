/*
 * Sends the requests that change or create a hunter and boils each answer down to a success flag
 * and a result. Both methods wrap the caller's callback in whileOnStage before sending, and the
 * view model guards its own half of the answer.
 */
#include "game/features/title/avatar/AvatarViewModels.h"

#include "game/base/Maybe.h"
#include "game/base/Weakly.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/HunterRequests.h"
#include "platform/engine/scene/Node.h"

namespace QVN::ViewModel {

using namespace Model::Dto;

namespace {

// Puts weakly outermost because the inner lambda dereferences the raw `owner`; isRunning then also
// drops answers for an owner that still exists but is off stage.
AvatarMakingViewModel::Callback whileOnStage(engine::Node* owner, AvatarMakingViewModel::Callback callback)
{
    return weakly(owner, [owner, callback = std::move(callback)](bool ok, const ErrorCodeDto& result) {
        if (owner->isRunning())
            Maybe::call(callback, ok, result);
    });
}

} // namespace

void AvatarMakingViewModel::requestHunterAppearances(Callback callback, unsigned hunterId,
                                                     const AppearanceDto& appearance, Model::AvatarGender gender,
                                                     unsigned isFree, engine::Node* owner)
{
    const Callback report = whileOnStage(owner, std::move(callback));
    Model::API::HunterAppearancesUpdateRequest(hunterId, appearance, gender, isFree)
        .send(weakly(
            this, [report](bool ok, const HunterDto&, uint32_t, const ErrorCodeDto& result) { report(ok, result); }));
}

void NameInputViewModel::requestHunterCreate(Callback callback, const std::string& name, int gender,
                                             const AppearanceDto& appearance, engine::Node* owner)
{
    const auto answered = [report = whileOnStage(owner, std::move(callback))](const ErrorCodeDto& result,
                                                                              const UserDto&, const HunterDto&) {
        // This answer has no flag of its own, so the flag comes from the result. The user and
        // hunter in it are dropped; NameInputScene fetches the new hunter afterwards.
        report(result.succeeded(), result);
    };
    Helper::AccountHelper* account = Helper::AccountHelper::getInstance();
    Model::API::HunterCreateRequest(account->getClientHash(), account->getLoginToken())
        .send(weakly(this, answered), name, gender, appearance);
}

} // namespace QVN::ViewModel
