// The functions that expressions can call, and the reading of colours, which they share with the compilers.
#pragma once

#include "platform/engine/core/Curve.h"
#include "platform/engine/core/Geometry.h"
#include "tools/content/language/Value.h"

namespace content {

class Scope;

Value callFunction(const std::string& name, const Value::List& arguments, const Scope& scope, const Location& where);

/// The whole numbers from `first` to `last`, both included.
Value range(int first, int last, const Location& where);

/// "#rgb", "#rrggbb", "#rrggbbaa", or the name of a variable that holds one.
engine::Rgba colorOf(const Value& value, const Scope& scope);
/// Two numbers, or one that stands for both.
engine::Vec2 pairOf(const Value& value);
/// Null is linear.
engine::KeyEasing easingOf(const Value& name);

} // namespace content
