// Reading, writing and hashing of whole files, and the cache that all checkouts of a user share.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

std::string readFile(const std::filesystem::path& path);
/// Creates the folders it needs. A reader never sees half a file.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
/// The sorted paths of all files below a folder, relative to it. None when there is no such folder.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);
std::string md5(std::string_view bytes);

/// For costly work that depends only on the recipe and on code in this program; encode its result outside of `make`
/// when the encoder lives in a shared library.
std::string cached(std::string_view recipe, const std::function<std::string()>& make);
/// The same, but it outlives changes to the builder: the recipe must name the version of whatever does the work.
std::string cachedAcrossBuilders(std::string_view recipe, const std::function<std::string()>& make);
/// Forgets what no build has asked for in a while.
void pruneCache();

} // namespace content
