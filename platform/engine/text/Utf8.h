// UTF-8 to code points and back. Bytes that are not UTF-8 become U+FFFD, so any text can be shown.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

} // namespace engine
