// Compiles `content/effects/` into the effect runtime's files. docs/content.md describes the sources.
#pragma once

#include "tools/content/build/Plan.h"

namespace content {

void planEffects(Plan& plan);

} // namespace content
