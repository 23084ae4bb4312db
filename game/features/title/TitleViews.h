#pragma once

namespace QVN {

void registerTitleViews();

} // namespace QVN
