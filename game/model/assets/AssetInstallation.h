#pragma once

#include <functional>

namespace QVN::Model::Assets {

struct AssetEventObject;

/// Unpacks a freshly downloaded archive into the data folder and removes it; any other file is ready as it is. The
/// asset counts as downloaded only once that has succeeded, so an interrupted one is fetched again.
void installAsset(const AssetEventObject& downloaded, std::function<void(bool ok)> finished);

} // namespace QVN::Model::Assets
