#pragma once

namespace QVN {

void registerHomeViews();

} // namespace QVN
