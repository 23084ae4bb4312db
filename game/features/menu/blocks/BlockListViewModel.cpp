/*
 * Sends the load and the removal under the player's own hunter id and reports both through a Done
 * callback. A removal does not touch _hunters, so the caller has to load again to see its effect.
 */
#include "game/features/menu/blocks/BlockListViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/tables/user/HunterModel.h"

namespace QVN::ViewModel {

using Model::Dto::ErrorCodeDto;

namespace {

uint32_t ownId()
{
    return Model::HunterModel::getInstance()->GetHunterId();
}

} // namespace

void BlockListViewModel::BlockListGetRequest(Done done)
{
    // Kept in a member that is read when the answer arrives: if two loads overlap, both report to
    // the callback set last.
    _onList = std::move(done);
    const auto answered = [this](const ErrorCodeDto& result, std::vector<Model::Dto::HunterLiteDto>& hunters) {
        if (result.succeeded())
            _hunters = std::move(hunters);
        Maybe::call(_onList, result.succeeded(), result);
    };
    const auto interrupted = [this](const ErrorCodeDto& result) { Maybe::call(_onList, false, result); };
    Model::API::HunterBlockAllGetRequest(ownId()).send(weakly(this, answered), weakly(this, interrupted));
}

void BlockListViewModel::UnblockRequest(uint32_t hunterId, Done done)
{
    // Serves answers and interruptions alike, so ok follows the result code in both cases.
    const auto answered = [done](const ErrorCodeDto& result) { Maybe::call(done, result.succeeded(), result); };
    Model::API::HunterBlockRemoveRequest(ownId(), hunterId).send(weakly(this, answered), weakly(this, answered));
}

} // namespace QVN::ViewModel
