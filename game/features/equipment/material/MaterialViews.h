#pragma once

namespace QVN {

void registerMaterialViews();

} // namespace QVN
