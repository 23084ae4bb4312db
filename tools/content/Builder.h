// Turns the content folder into the game's files: plans every job, runs those that changed, and delivers the results.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace content {

struct BuildReport {
    std::vector<std::string> errors; ///< Each as "file:line: message".
    std::set<std::string> written;   ///< Paths in the output folder.
};

BuildReport build(const std::filesystem::path& contentFolder, const std::filesystem::path& outputFolder);

} // namespace content
