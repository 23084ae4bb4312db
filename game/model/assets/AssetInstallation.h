#pragma once

#include <functional>
#include <string>

namespace QVN::Model::Assets {

struct AssetEventObject;

/// Whether an archive still lies in the data folder, as when its download outlived whoever asked for it.
bool awaitsUnpacking(const std::string& path);
/// Whether the event brings a file that `installAsset` has yet to see.
bool needsInstalling(const AssetEventObject& event);

/// Unpacks a freshly downloaded archive into the data folder and removes it; any other file is kept as it is. Either
/// counts as downloaded only once the extractor has seen it, so an interrupted one is fetched again.
void installAsset(const AssetEventObject& downloaded, std::function<void(bool ok)> finished);

} // namespace QVN::Model::Assets
