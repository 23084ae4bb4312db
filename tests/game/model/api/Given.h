// Feeds a request's reader one answer, without a server.
#pragma once

#include "game/model/api/Reply.h"

#include <rapidjson/document.h>

#include <tuple>
#include <type_traits>

/// What the completion gets for that answer.
template <class... Arguments>
auto given(const QVN::Model::API::Request<Arguments...>& request, const char* answer,
           int32_t processing = QVN::Model::Dto::Processing::None)
{
    rapidjson::Document document;
    document.Parse(answer);
    const QVN::Model::Dto::ErrorCodeDto result{.processing = processing};
    QVN::Model::API::Reply reply(result, document);
    std::tuple<std::decay_t<Arguments>...> outcome;
    request.read(reply, [&](Arguments... arguments) { outcome = {arguments...}; });
    return outcome;
}
