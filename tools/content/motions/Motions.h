// Compiles `content/motions/` into cut-out animation files and cell lists. docs/content.md describes the sources.
#pragma once

#include "tools/content/build/Plan.h"

namespace content {

void planMotions(Plan& plan);

} // namespace content
