// A journey's script: one command a line, "#" for comments, `include FILE` relative to the including file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

struct Step {
    std::string place; ///< "file:line"
    std::string command;
    std::string argument; ///< The rest of the line.
};

/// What a step throws when the game does not do as the script says, or the script makes no sense.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Splits a line into its command and the rest.
Step parseStep(const std::string& line, const std::string& place);

/// "-" is standard input. Throws Failure.
std::vector<Step> readScript(const std::string& path);

} // namespace drive
