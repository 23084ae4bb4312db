// The guild area's views, registered with the layout loader.
#pragma once

namespace QVN {

void registerGuildViews();

} // namespace QVN
