// JSON to and from text, for replies and rows. It lives here because this folder is built with optimisation.
#pragma once

#include <string>

#include <rapidjson/fwd.h>

namespace QVN::Model {

/// No depth of nesting can exhaust the stack.
bool parseJson(const std::string& text, rapidjson::Document& document);
std::string compactJson(const rapidjson::Value& value);

} // namespace QVN::Model
