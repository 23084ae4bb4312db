/*
 * Decides whether an answer's keys may load, which by default takes a successful result.
 */
#include "game/model/api/Reply.h"

#include <rapidjson/document.h>

namespace QVN::Model::API {

Reply::Reply(const Dto::ErrorCodeDto& result, rapidjson::Document& document)
    : _result(result), _document(document), _readable(result.succeeded())
{
}

Reply& Reply::evenIfFailed()
{
    _readable = true;
    return *this;
}

Dto::JsonReader Reply::json() const
{
    // The empty reader finds no keys, so a record loaded after a failure keeps its defaults.
    return _readable ? Dto::JsonReader(_document) : Dto::JsonReader();
}

bool Reply::givesNull(std::string_view key) const
{
    const rapidjson::Value* value = json().find(key);
    return value && value->IsNull();
}

} // namespace QVN::Model::API
