// Curves from 0 at 0 to exactly 1 at 1.
#pragma once

#include <functional>

namespace engine::easing {

float quadIn(float t);
float quadOut(float t);
float cubicOut(float t);
float sineIn(float t);
float sineInOut(float t);
float backIn(float t);
float backOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float elasticOut(float t);

/// t to the power `rate` mirrored about the middle.
std::function<float(float)> powerInOut(float rate);

} // namespace engine::easing
