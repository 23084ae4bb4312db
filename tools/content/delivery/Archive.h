// Writes password-protected ZIP files. Archive libraries salt each entry at random; here the same files must always
// give the same bytes, or every build would make every player download everything again.
#pragma once

#include <map>
#include <string>

namespace content {

/// `files` maps each entry's name to its bytes.
std::string archive(const std::map<std::string, std::string>& files, const std::string& password);

} // namespace content
