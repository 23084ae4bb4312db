/*
 * Requests a token, keeps it, and reports the portal address with that token appended, or an empty
 * address when the request fails.
 */
#include "game/features/menu/other/MenuViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/api/ServiceRequests.h"

namespace QVN::ViewModel {

void MenuViewModel::GetCommunityURL(Done done)
{
    const auto answered = [this, done](const Model::Dto::ErrorCodeDto& result, std::string& token) {
        _token = token;
        // A successful result with an empty token still gives an empty address, so callers must
        // check the address too.
        Maybe::call(done, result,
                    result.succeeded() && !_token.empty() ? QVN::GetCommunityURL() + _token : std::string());
    };
    const auto interrupted = [done](const Model::Dto::ErrorCodeDto& result) {
        Maybe::call(done, result, std::string());
    };
    Model::API::TokenCreateRequest().send(weakly(this, answered), weakly(this, interrupted));
}

} // namespace QVN::ViewModel
