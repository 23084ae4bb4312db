#pragma once

namespace QVN {

void registerQuestViews();

} // namespace QVN
