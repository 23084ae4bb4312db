#pragma once

#include "game/render/outline/Coroutine.h"
#include "game/render/outline/DistanceMap.h"
#include "game/render/outline/EdgeTexture.h"

#include <memory>
#include <span>

namespace QVN {

class EdgedPolygonBatch;

/// Computes edge textures from what their source textures hold in GL. Each is usable as soon as it is done.
class EdgeTextureCoroutine : public Helper::ICoroutine {
public:
    static constexpr int DefaultAlphaThreshold = 230;

    struct InputData {
        Helper::ScopedRef<EdgeTexture> edgeTexture;
        std::vector<engine::Rect> rectangles; ///< Not read: the whole texture is done.
        float maxDistance = EdgeTexture::DefaultRange;
    };

    /// Replaces the batch's edge textures by empty ones for `textures`, and returns the work that fills them.
    static std::shared_ptr<EdgeTextureCoroutine>
    forBatch(EdgedPolygonBatch& batch, std::span<engine::Texture* const> textures, float maxDistance);
    EdgeTextureCoroutine(const InputData* inputs, size_t count, int alphaThreshold = DefaultAlphaThreshold);
    ~EdgeTextureCoroutine() override;

    bool stepImpl(unsigned long steps) override;
    bool finishedImpl() override { return _unitIndex == _units.size(); }
    void resultImpl() override {}

private:
    using ProcessingUnit = InputData;
    enum class Phase { Start, Attach, Read, Prepare, Seed, Spread, Encode, Upload };

    // Each does one unit of work, or several and returns their number.
    unsigned long stepTextureToData(unsigned long steps);
    void stepGenerateDistanceMap();
    void stepDataToEdgeTexture();
    void enter(Phase phase);
    engine::Texture& source() const { return *_units[_unitIndex].edgeTexture->_texture.get(); }

    std::vector<ProcessingUnit> _units;
    size_t _unitIndex = 0;
    Phase _phase = Phase::Start;
    int _row = 0;
    DistanceMap _map;
    unsigned _framebuffer = 0;
};

} // namespace QVN
