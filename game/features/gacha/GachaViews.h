#pragma once

namespace QVN {

void registerGachaViews();

} // namespace QVN
