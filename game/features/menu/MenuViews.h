#pragma once

namespace QVN {

/// The views of the other menu, the play records, the messages and the block list, for the layout loader.
void registerMenuViews();

} // namespace QVN
