#include "game/features/menu/other/MenuViewModel.h"

#include "game/base/Maybe.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/api/ServiceRequests.h"

namespace QVN::ViewModel {

void MenuViewModel::GetCommunityURL(std::function<void(const std::string& address)> done)
{
    const auto answered = [this, done](const Model::Dto::ErrorCodeDto& result, std::string& token) {
        _token = token;
        Maybe::call(done, result.succeeded() && !_token.empty() ? QVN::GetCommunityURL() + _token : std::string());
    };
    const auto interrupted = [done] { Maybe::call(done, std::string()); };
    Model::API::TokenCreateRequest().send(weakly(this, answered), weakly(this, interrupted));
}

} // namespace QVN::ViewModel
