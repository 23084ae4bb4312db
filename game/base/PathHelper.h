#pragma once

#include <string>

namespace zadurodi::PathHelper {

/// Puts a "/" between two non-empty parts unless one of them has it already.
std::string join(const std::string& first, const std::string& second);
std::string join(const std::string& first, const std::string& second, const std::string& third);

/// What comes before the last "/"; a path that ends in one is returned whole.
std::string getDirectory(const std::string& path);
/// Without the dot.
std::string getExtension(const std::string& path);
/// Without folder and extension.
std::string getFilename(const std::string& path);
std::string getFilenameWithExtension(const std::string& path);

} // namespace zadurodi::PathHelper
