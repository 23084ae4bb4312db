#pragma once

namespace QVN {

void registerChatViews();

} // namespace QVN
