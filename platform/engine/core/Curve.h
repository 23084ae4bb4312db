// Keyframed values, as the animation files store them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// How a value travels from its key to the next one.
enum class KeyEasing : uint8_t {
    Linear,
    Step,
    In,
    Out,
    InOut,
    BackIn,
    BackOut,
    BounceOut,
    ElasticOut,
    Last = ElasticOut
};

float eased(KeyEasing curve, float t);

template <class T>
struct CurveKey {
    float time = 0;
    T value{};
    KeyEasing easing = KeyEasing::Linear;
    bool operator==(const CurveKey&) const = default;
};

/// Keys in order of time. The first and the last value hold beyond the ends.
template <class T>
using Curve = std::vector<CurveKey<T>>;

/// `fallback` is the value of a curve without keys.
template <class T>
T sampleCurve(const Curve<T>& curve, float time, T fallback = {})
{
    if (curve.empty())
        return fallback;
    std::size_t next = 0;
    while (next < curve.size() && curve[next].time <= time)
        ++next;
    if (next == 0)
        return curve.front().value;
    const CurveKey<T>& key = curve[next - 1];
    if (next == curve.size())
        return key.value;
    const float progress = (time - key.time) / (curve[next].time - key.time);
    return key.value + (curve[next].value - key.value) * eased(key.easing, progress);
}

/// The last key at or before `time`, for values that switch instead of travelling. Null before the first.
template <class Key>
const Key* keyAt(const std::vector<Key>& keys, float time)
{
    const Key* found = nullptr;
    for (const Key& key : keys)
        if (key.time <= time)
            found = &key;
    return found;
}

} // namespace engine
