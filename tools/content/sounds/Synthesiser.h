// Turns a cue's recipe into samples. docs/content.md describes the recipes.
#pragma once

#include "platform/audio/CueSheet.h"
#include "tools/content/language/Value.h"

namespace content {

/// The same recipe always gives the same samples.
audio::Cue synthesise(const Value& recipe);

} // namespace content
