#pragma once

namespace QVN {

void registerBattleViews();

} // namespace QVN
