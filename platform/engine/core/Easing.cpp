/*
 * Derives most curves from a few accelerating ones. `out` plays a curve backwards and upside down,
 * and `inOut` joins a half-size copy to its mirror image. Bounce goes the other way: `bounceOut`
 * is computed directly and `bounceIn` is derived from it.
 */
#include "platform/engine/core/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

template <class Curve>
float out(Curve in, float t)
{
    // For `quadOut` at 0.25 this is 1 - 0.75 * 0.75 = 0.4375.
    return 1 - in(1 - t);
}

template <class Curve>
float inOut(Curve in, float t)
{
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float cubicIn(float t)
{
    return t * t * t;
}

float expoIn(float t)
{
    // The formula gives about 0.001 at 0, so the start is pinned to 0.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}

float elasticIn(float t)
{
    constexpr float Period = 0.3f;
    return expoIn(t) * std::cos((t - 1) * 2 * Pi / Period);
}

} // namespace

float quadIn(float t)
{
    return t * t;
}

float quadOut(float t)
{
    return out(quadIn, t);
}

float cubicOut(float t)
{
    return out(cubicIn, t);
}

float sineIn(float t)
{
    // A float cosine of a quarter turn is not exactly 0, so the end is pinned to 1.
    return t >= 1 ? 1 : 1 - std::cos(t * Pi / 2);
}

float sineInOut(float t)
{
    return inOut(sineIn, t);
}

float backIn(float t)
{
    constexpr float Overshoot = 1.70158f;
    return t * t * (t + Overshoot * (t - 1));
}

float backOut(float t)
{
    return out(backIn, t);
}

float elasticOut(float t)
{
    return out(elasticIn, t);
}

float bounceOut(float t)
{
    // Four parabolas of the same curvature, each touching 1 at both its ends.
    const float x = t * 2.75f;
    const auto arc = [x](float middle, float halfWidth) {
        // The lowest point is 1 - halfWidth * halfWidth: 0, 0.75, 0.9375 and 0.984375 for the four
        // arcs.
        return 1 + (x - middle) * (x - middle) - halfWidth * halfWidth;
    };
    return x < 1 ? arc(0, 1) : x < 2 ? arc(1.5f, 0.5f) : x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

float bounceIn(float t)
{
    return out(bounceOut, t);
}

std::function<float(float)> powerInOut(float rate)
{
    return [rate](float t) { return inOut([rate](float x) { return std::pow(x, rate); }, t); };
}

} // namespace engine::easing
