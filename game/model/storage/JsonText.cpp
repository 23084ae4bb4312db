#include "game/model/storage/JsonText.h"

#include "game/records/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/writer.h>

namespace QVN::Model {
namespace {

struct TextSink {
    using Ch = char;

    void Put(char character) { text.push_back(character); }
    void Flush() {}

    std::string text;
};

} // namespace

bool parseJson(const std::string& text, rapidjson::Document& document)
{
    return Dto::ParseJson(text, document);
}

std::string compactJson(const rapidjson::Value& value)
{
    constexpr size_t UsualRowSize = 512;
    TextSink sink;
    sink.text.reserve(UsualRowSize);
    rapidjson::Writer<TextSink> writer(sink);
    value.Accept(writer);
    return std::move(sink.text);
}

} // namespace QVN::Model
