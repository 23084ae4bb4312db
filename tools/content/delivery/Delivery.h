// Sends each built file on its way as delivery.yaml says: into the package, into an archive, or onto the asset server
// as it is. A file that no rule covers is an error, because the game could never get it.
#pragma once

#include <string>
#include <vector>

namespace content {

class OutputFolder;
class Plan;

/// Where jobs put their files.
inline constexpr const char* UnpackedFolder = "unpacked/";

/// Also writes the server's files and the index of the assets. Gives the errors.
std::vector<std::string> deliver(Plan& plan, OutputFolder& output);

} // namespace content
