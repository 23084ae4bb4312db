#pragma once

#include <string>
#include <vector>

namespace Base64 {

std::string encode(const std::vector<unsigned char>& bytes);
/// Stops at the first character outside the alphabet, "=" included.
std::vector<unsigned char> decode(const std::string& text);

} // namespace Base64
