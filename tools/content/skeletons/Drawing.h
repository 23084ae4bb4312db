// Figures drawn as lines of text, such as "solid fur sym 0,300 80,260 60,120! 0,100". The outline and the two-tone
// shading are added here, so that every creature has the same look. docs/content.md lists the words.
#pragma once

#include "tools/content/language/Scope.h"

namespace content {

/// SVG markup with Y pointing down, from shapes with Y pointing up. `colors` adds names to the palette. The markup's
/// ids begin with `idPrefix`. Lists may be nested.
std::string drawShapes(const Value& shapes, const Value& colors, const Scope& scope, const std::string& idPrefix);

} // namespace content
