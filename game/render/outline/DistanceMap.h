// Each texel's distance from the opaque ones, spread outward in order of distance along the eight directions.
//
// One buffer holds the pixels (at its end), the distances (from its start, with a frame of one texel) and at last the
// encoded bytes (from its start again). Every write stays behind the reads that are still to come.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace QVN {

class DistanceMap {
public:
    explicit DistanceMap(int alphaThreshold) : _alphaThreshold(alphaThreshold) {}

    /// Makes room ahead, so that `resize` need not allocate.
    void reserve(int width, int height) { _buffer.reserve(size_t(width + 2) * (height + 2)); }

    // The steps, in order
    void resize(int width, int height);
    /// Where the caller puts a row of RGBA pixels. The rows follow each other.
    uint8_t* pixelRow(int row);
    void beginSeeding();
    void seedRow(int row);
    void sealFrame();
    /// Spreads from the nearest texels that have not spread yet. False when that would pass `maxDistance`.
    bool spread(float maxDistance);
    void encodeRow(int row, float maxDistance);
    /// One byte a texel.
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(_buffer.data()); }

private:
    enum Direction { UpLeft, Up, UpRight, Left, Right, DownLeft, Down, DownRight, DirectionCount };
    struct Diagonal {
        Direction itself, vertical, horizontal;
    };
    struct Bucket {
        float distance;
        std::array<std::vector<int>, DirectionCount> arrivals;
    };
    static constexpr std::array<Direction, 4> Axes{Up, Down, Left, Right};
    static constexpr std::array<Diagonal, 4> Diagonals{
        {{UpLeft, Up, Left}, {UpRight, Up, Right}, {DownLeft, Down, Left}, {DownRight, Down, Right}}};

    void flagRow(int row, std::vector<uint8_t>& flags);
    void clearDistanceRow(int framedRow);
    Bucket& bucketAt(float distance);
    void propagate(int from, Direction direction, Bucket& bucket);

    int _alphaThreshold;
    int _width = 0, _height = 0, _stride = 0;
    std::vector<float> _buffer;
    std::array<int, DirectionCount> _offsets{};
    std::array<std::vector<uint8_t>, 3> _flagRows; ///< Above, current and below. 1 is opaque or frame.
    std::list<Bucket> _buckets;                    ///< Nearest first.
};

} // namespace QVN
