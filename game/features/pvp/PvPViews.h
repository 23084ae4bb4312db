#pragma once

namespace QVN {

void registerPvPViews();

} // namespace QVN
