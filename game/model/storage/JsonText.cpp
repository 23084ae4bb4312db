#include "game/model/storage/JsonText.h"

#include "game/records/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace QVN::Model {

bool parseJson(const std::string& text, rapidjson::Document& document)
{
    return Dto::ParseJson(text, document);
}

std::string compactJson(const rapidjson::Value& value)
{
    // The writer fills a buffer of its own type a number or a string at a time, rather than character by character.
    constexpr size_t UsualRowSize = 512;
    rapidjson::StringBuffer text(nullptr, UsualRowSize);
    rapidjson::Writer writer(text);
    value.Accept(writer);
    return {text.GetString(), text.GetSize()};
}

} // namespace QVN::Model
