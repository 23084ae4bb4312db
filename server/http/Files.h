#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace server::http {

/// The bytes of a file below `folder`. None when it is missing, or when `name` would leave the folder.
std::optional<std::string> readBelow(const std::filesystem::path& folder, std::string_view name);

/// Whether `name` is a file below `folder`, as readBelow would find it.
bool isBelow(const std::filesystem::path& folder, std::string_view name);

} // namespace server::http
