// JSON to and from text, for replies and rows. It lives here because this folder is built with optimisation.
#pragma once

#include <string>

#include <rapidjson/fwd.h>

namespace QVN::Model {

/// By length and to a bounded depth (`Dto::ParseJson`), so that no value parsed here can exhaust the stack later.
bool parseJson(const std::string& text, rapidjson::Document& document);
std::string compactJson(const rapidjson::Value& value);

} // namespace QVN::Model
