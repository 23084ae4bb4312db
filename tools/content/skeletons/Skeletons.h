// Compiles `content/creatures/` into skeletons, their atlases and portraits. docs/content.md describes the sources.
#pragma once

#include "tools/content/build/Plan.h"

namespace content {

void planSkeletons(Plan& plan);

} // namespace content
