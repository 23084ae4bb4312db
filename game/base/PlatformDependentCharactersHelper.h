// The characters accepted in names, comments and chat, so that they look the same on every device: white space,
// printable ASCII but "]", and JIS X 0208 as code page 932 maps it.
#pragma once

#include <string>

namespace QVN::Helper::PlatformDependentCharactersHelper {

bool isCharacterEnabled(char16_t character);
/// False also for a text that is not UTF-8.
bool isStringEnabled(const std::string& utf8);
/// Drops what is not enabled. A text that is not UTF-8 is returned as it is.
std::string trimPlatformDependentChars(const std::string& utf8);

} // namespace QVN::Helper::PlatformDependentCharactersHelper
