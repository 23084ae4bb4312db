#pragma once

namespace QVN {

void registerTutorialViews();

} // namespace QVN
