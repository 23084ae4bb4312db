/*
 * Turns a picture's alpha into distances within a single buffer. Opaque texels become 0 and seed
 * their clear neighbours; then buckets, sorted by distance, carry the front outward, one bucket
 * per `spread`. Arrivals go on only in the direction they came by, diagonal ones also along their
 * two axes. The steps must keep their order, since later ones overwrite what earlier ones read.
 */
#include "game/render/outline/DistanceMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QVN {
namespace {

constexpr float DiagonalStep = 1.4142135f;
constexpr float Unreached = std::numeric_limits<float>::max();
/// Less than any distance, so it is never replaced and nothing spreads beyond it.
constexpr float FrameDistance = -1;
constexpr int Channels = 4;
constexpr int AlphaChannel = 3;

} // namespace

void DistanceMap::resize(int width, int height)
{
    _width = width;
    _height = height;
    _stride = width + 2;
    _buffer.resize(size_t(_stride) * (height + 2));
    _offsets = {-_stride - 1, -_stride, -_stride + 1, -1, 1, _stride - 1, _stride, _stride + 1};
}

// For 4 by 3 pixels the buffer has 6 * 5 = 30 floats, and row 0 starts at float 30 - 12 = 18.
uint8_t* DistanceMap::pixelRow(int row)
{
    return bytes() + (_buffer.size() - size_t(_width) * (_height - row)) * Channels;
}

void DistanceMap::flagRow(int row, std::vector<uint8_t>& flags)
{
    // Starting from 1 makes the frame count as opaque, so seeding never steps into it.
    flags.assign(_stride, 1);
    if (row < 0 || row >= _height)
        return;
    const uint8_t* pixels = pixelRow(row);
    for (int x = 0; x < _width; ++x)
        flags[x + 1] = pixels[x * Channels + AlphaChannel] >= _alphaThreshold;
}

void DistanceMap::clearDistanceRow(int framedRow)
{
    std::fill_n(_buffer.begin() + ptrdiff_t(framedRow) * _stride, _stride, Unreached);
}

void DistanceMap::beginSeeding()
{
    _buckets = {{1}, {DiagonalStep}};
    flagRow(-1, _flagRows[0]);
    flagRow(0, _flagRows[1]);
    clearDistanceRow(0);
    clearDistanceRow(1);
}

void DistanceMap::seedRow(int row)
{
    flagRow(row + 1, _flagRows[2]);
    // Rows are cleared one at a time because later pixels are still unread. At 4 by 3, row 0
    // clears up to float 18, and the next pixels to be read start at float 26.
    clearDistanceRow(row + 2);
    for (int column = 1; column <= _width; ++column) {
        if (!_flagRows[1][column])
            continue;
        const auto isClear = [&](Direction direction) {
            // Cells number the 3 by 3 block around the texel, whose own cell 4 has no direction.
            // `Right` is 4 and so becomes cell 5.
            const int cell = direction < Right ? direction : direction + 1;
            return !_flagRows[cell / 3][column + cell % 3 - 1];
        };
        const int texel = column + _stride * (row + 1);
        _buffer[texel] = 0;
        for (const Direction axis : Axes)
            if (isClear(axis))
                propagate(texel, axis, _buckets.front());
        // Where a side is opaque, that side reaches the diagonal texel straight, at distance 1.
        for (const Diagonal& diagonal : Diagonals)
            if (isClear(diagonal.itself) && isClear(diagonal.vertical) && isClear(diagonal.horizontal))
                propagate(texel, diagonal.itself, _buckets.back());
    }
    std::ranges::rotate(_flagRows, _flagRows.begin() + 1);
}

void DistanceMap::sealFrame()
{
    // Must follow the seeding, because `clearDistanceRow` would set the frame back to unreached.
    std::fill_n(_buffer.begin(), _stride, FrameDistance);
    std::fill_n(_buffer.rbegin(), _stride, FrameDistance);
    for (int row = 1; row <= _height; ++row) {
        _buffer[row * _stride] = FrameDistance;
        _buffer[row * _stride + _width + 1] = FrameDistance;
    }
}

DistanceMap::Bucket& DistanceMap::bucketAt(float distance)
{
    constexpr float Epsilon = std::numeric_limits<float>::epsilon();
    const auto next =
        std::ranges::find_if(_buckets, [&](const Bucket& bucket) { return distance - bucket.distance < Epsilon; });
    // Front 1 creates 2 and 2.414; front 1.414 then finds 2.414 and shares that bucket.
    const bool matches = next != _buckets.end() && next->distance - distance < Epsilon;
    return matches ? *next : *_buckets.insert(next, Bucket{distance});
}

void DistanceMap::propagate(int from, Direction direction, Bucket& bucket)
{
    const int to = from + _offsets[direction];
    if (bucket.distance >= _buffer[to])
        return;
    _buffer[to] = bucket.distance;
    bucket.arrivals[direction].push_back(to);
}

bool DistanceMap::spread(float maxDistance)
{
    if (_buckets.empty() || _buckets.front().distance + 1 > maxDistance)
        return false;
    // These references survive the insertions below because a list does not move its elements.
    const Bucket& front = _buckets.front();
    Bucket& straight = bucketAt(front.distance + 1);
    Bucket& slanted = bucketAt(front.distance + DiagonalStep);

    for (const Direction axis : Axes)
        for (const int texel : front.arrivals[axis])
            if (_buffer[texel] == front.distance)
                propagate(texel, axis, straight);
    for (const Diagonal& diagonal : Diagonals)
        for (const int texel : front.arrivals[diagonal.itself]) {
            // A nearer bucket has claimed the texel since, and it spreads from that arrival
            // instead.
            if (_buffer[texel] != front.distance)
                continue;
            propagate(texel, diagonal.itself, slanted);
            propagate(texel, diagonal.vertical, straight);
            propagate(texel, diagonal.horizontal, straight);
        }
    _buckets.pop_front();
    return true;
}

void DistanceMap::encodeRow(int row, float maxDistance)
{
    for (int x = 0; x < _width; ++x) {
        const float distance = _buffer[x + 1 + _stride * (row + 1)];
        const float share = distance > 0 ? distance / maxDistance : 0;
        // With a limit of 10, 5 becomes 127 and 10 becomes 254. Each byte lands before the float
        // just read, so no unread distance is lost.
        bytes()[x + _width * row] = distance > maxDistance ? 255 : uint8_t(share * 254 + 0.5f);
    }
}

} // namespace QVN
