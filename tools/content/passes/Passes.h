// Compiles `content/passes/` into the kinds of summed pass that a screen builds while it loads: `passes/<path>.yaml`
// becomes `res/<path>.passes`. A recording run writes the sources (scripts/record-passes); docs/content.md says how.
#pragma once

#include "tools/content/build/Plan.h"

namespace content {

void planPasses(Plan& plan);

} // namespace content
