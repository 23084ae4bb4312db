#include "game/model/api/NewsGetRequest.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "game/records/Json.h"
#include "platform/engine/io/HttpClient.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {
namespace {

bool readNews(const std::string& body, Dto::NewsListDto& news)
{
    rapidjson::Document document;
    if (!Dto::ParseJson(body, document) || !document.IsObject())
        return false;
    for (const auto& group : document.GetObject()) {
        if (!group.value.IsArray())
            continue;
        for (const auto& element : group.value.GetArray()) {
            if (Dto::NewsDto entry; Dto::LoadValue(entry, element))
                news[group.name.GetString()].push_back(std::move(entry));
        }
    }
    return true;
}

} // namespace

void NewsGetRequest::send(Completion completion) const
{
    if (!completion)
        completion = [](bool, const Dto::NewsListDto&) {};
    if (context().hunterId == 0)
        return completion(false, {});

    engine::HttpRequest request;
    request.url = GetCorvaleAPIRoot() + "/get_news_api.php?hunter_id=" + std::to_string(context().hunterId);
    request.onResponse = [completion](const engine::HttpResponse& response) {
        Dto::NewsListDto news;
        const bool ok = response.succeeded() && readNews(response.body, news);
        completion(ok, std::move(news));
    };
    engine::http().send(std::move(request));
}

} // namespace QVN::Model::API
