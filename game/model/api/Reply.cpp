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
    return _readable ? Dto::JsonReader(_document) : Dto::JsonReader();
}

} // namespace QVN::Model::API
