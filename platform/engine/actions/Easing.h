// Curves from 0 at 0 to exactly 1 at 1.
#pragma once

#include <functional>

namespace engine::easing {

float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);
float quartIn(float t);
float quartOut(float t);
float quintIn(float t);
float quintOut(float t);
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float expoIn(float t);
float expoOut(float t);
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
float elasticIn(float t);
float elasticOut(float t);

/// t to the power `rate`, to the power 1 / `rate`, and the first mirrored about the middle.
std::function<float(float)> powerIn(float rate);
std::function<float(float)> powerOut(float rate);
std::function<float(float)> powerInOut(float rate);

} // namespace engine::easing
