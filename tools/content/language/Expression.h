// The `$(...)` expressions of content files.
#pragma once

#include "tools/content/language/Value.h"

namespace content {

class Scope;

/// A text that is one expression gives that expression's value; in any other, each is replaced by its spelling.
Value substitute(const Value& text, const Scope& scope);

/// Null, false, 0 and whatever is empty are not true.
bool isTrue(const Value& value);

} // namespace content
