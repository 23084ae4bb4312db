/*
 * Reads each JSON member once into all the forms a caller may ask for, so the getters only look up
 * a key.
 */
#include "game/ui/binding/PlaceholderParams.h"

#include "platform/engine/scene/Node.h"

#include <cstdlib>

#include <rapidjson/document.h>

namespace QVN::View {

PlaceholderParams::PlaceholderParams(const engine::Node* placeholder)
{
    if (!placeholder || placeholder->getChildren().empty())
        return;
    rapidjson::Document document;
    document.Parse(placeholder->getChildren().front()->getName().c_str());
    if (document.HasParseError() || !document.IsObject())
        return;

    for (const auto& member : document.GetObject()) {
        const rapidjson::Value& json = member.value;
        Value value;
        if (json.IsString()) {
            const char* text = json.GetString();
            // The text "12.5" reads as 12.5, 12 and 12; a text that does not start with a number
            // reads as 0.
            value = {text, std::strtof(text, nullptr), int32_t(std::strtol(text, nullptr, 10)),
                     uint32_t(std::strtoul(text, nullptr, 10))};
        } else if (json.IsNumber()) {
            // An integer form that cannot hold the number becomes 0: 2.5 gives 0 for both, and -3
            // gives -3 and a count of 0.
            value = {"", json.GetFloat(), json.IsInt() ? json.GetInt() : 0, json.IsUint() ? json.GetUint() : 0};
        }
        _values.emplace(member.name.GetString(), value);
    }
}

} // namespace QVN::View
