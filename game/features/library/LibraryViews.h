#pragma once

namespace QVN {

void registerLibraryViews();

} // namespace QVN
