#pragma once

namespace QVN {

/// Gives every route of ui/Routes.h its screen.
void answerRoutes();

} // namespace QVN
