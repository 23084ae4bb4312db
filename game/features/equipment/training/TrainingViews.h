#pragma once

namespace QVN {

void registerTrainingViews();

} // namespace QVN
