/*
 * Fetches the hunters with private messages and hands them straight to the target layer, keeping
 * no list here. The arrival reset is sent with no callbacks, so its outcome is not noticed.
 */
#include "game/features/menu/messages/MessageViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/api/MessageRequests.h"
#include "game/model/api/ServiceRequests.h"

namespace QVN::ViewModel {

void MessageViewModel::resetMessageArrival()
{
    Model::API::NewArrivalsResetRequest(HunterNewArrivalTypes::PrivateMessage).send({});
}

void MessageViewModel::updateTargetView(std::function<void()> done)
{
    if (!_layer)
        return;
    const auto shown = [this, done](bool ok, std::vector<Model::Dto::HunterLiteDto>& hunters, uint32_t&,
                                    const Model::Dto::ErrorCodeDto&) {
        // A refused answer leaves the rows as they are, yet done still runs below. The hunters are
        // moved out, so the answer's vector must not be read afterwards.
        if (ok)
            _layer->updateView({std::move(hunters)});
        Maybe::call(done);
    };
    Model::API::PrivateMessageListGetRequest({}).send(weakly(this, shown), weakly(this, [done] { Maybe::call(done); }));
}

} // namespace QVN::ViewModel
