/*
 * Reads a script into one flat list of steps, with an included file's steps standing where its
 * `include` line stood.
 */
#include "tools/drive/Script.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace drive {
namespace {

// Counts nesting alone, so a file may be included repeatedly side by side, but one at depth 16 can
// include no more.
constexpr int DeepestInclude = 16;

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void append(const std::string& path, int depth, std::vector<Step>& steps)
{
    std::ifstream file(path);
    // A directory can open as a stream and then read as empty, so it is refused here.
    if (path != "-" && (!file || std::filesystem::is_directory(path)))
        throw Failure("cannot read " + path);
    std::istream& input = path == "-" ? std::cin : file;

    int number = 0;
    for (std::string line; std::getline(input, line);) {
        // Blank and comment lines count too, so the place matches the file.
        Step step = parseStep(line, path + ":" + std::to_string(++number));
        if (step.command.empty() || step.command.starts_with('#'))
            continue;
        if (step.command != "include")
            steps.push_back(std::move(step));
        else if (depth < DeepestInclude)
            append(std::filesystem::path(path).parent_path() / step.argument, depth + 1, steps);
        else
            throw Failure(step.place + ": scripts include each other in a circle");
    }
}

} // namespace

Step parseStep(const std::string& line, const std::string& place)
{
    const std::string text = trimmed(line);
    // Without a blank, as in "up", this is the text's size, 2, so the argument comes out empty.
    const size_t end = std::min(text.find_first_of(" \t"), text.size());
    return {place, text.substr(0, end), trimmed(text.substr(end))};
}

std::vector<Step> readScript(const std::string& path)
{
    std::vector<Step> steps;
    append(path, 0, steps);
    return steps;
}

} // namespace drive
