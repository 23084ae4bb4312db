#pragma once

namespace QVN {

/// Registers the readers of the views in this folder. Each feature has such a function of its own.
void registerToolkitViews();

} // namespace QVN
