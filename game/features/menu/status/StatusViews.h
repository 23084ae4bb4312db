#pragma once

namespace QVN {

/// The views of the status, profile and title screens, for the layout loader.
void registerStatusViews();

} // namespace QVN
