/*
 * Turns a path and a version into a signed request, sends it through the engine's HTTP client and
 * passes the response on as the completion's arguments.
 */
#include "game/model/assets/AssetDownloadRequest.h"

#include "game/base/TimeHelper.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/records/Deployment.h"
#include "game/records/ErrorCodeDto.h"
#include "platform/engine/io/HttpClient.h"

namespace QVN::Model::API {

void AssetDownloadRequest::send(const Completion& completion) const
{
    const std::string now = std::to_string(QVN::Helper::TimeHelper::GetUnixTimestamp());
    const std::string target = "/" + _path + "?t=" + std::to_string(_version);
    // The digest covers the target with its query and the same `now` that goes out in the time
    // header, so the three must stay in step. Path "a/b.png" at version 7 signs "/a/b.png?t=7", a
    // colon, the time, a colon and the constant.
    const std::string signature =
        QVN::Helper::CryptoHelper::MD5(target + ":" + now + ":" + GetDeployment().token_constant);

    engine::HttpRequest request;
    request.url = context().system.apiProtocol + context().system.assetHost + target;
    request.headers = {"X-QVK-SIG: " + signature, "X-QVK-TIME: " + now};
    // Holds its own copies of the completion and the path, so this object need not live until the
    // response.
    request.onResponse = [completion, path = _path](const engine::HttpResponse& response) {
        if (completion)
            completion(response.status == Dto::ErrorCodeDto::StatusOk, path, response.body, response.status,
                       response.error);
    };
    engine::http().send(std::move(request));
}

} // namespace QVN::Model::API
