// Turns rigs, named poses and keyed motions into the parts and tracks of a cut-out file.
#pragma once

#include "platform/cutout/MotionFile.h"
#include "tools/content/language/Value.h"

namespace content {

/// Adds the rigs and their motions to a file that already has its cells.
void compileRigs(const Value& rigs, cutout::MotionFile& file);

/// Makes the file cut its cells from pictures with `density` pixels to the unit, and show them at the same size.
void applyDensity(cutout::MotionFile& file, float density);

} // namespace content
