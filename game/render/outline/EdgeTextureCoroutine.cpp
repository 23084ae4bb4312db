/*
 * Reads each texture back from GL, turns it into a distance map and uploads that as the outline's
 * texture. `stepImpl` walks through the phases in the order of their enumeration, which its
 * comparisons rely on, and starts over for the next unit. The records are shared with the batch,
 * so outlines can appear one by one while the rest of the work goes on.
 */
#include "game/render/outline/EdgeTextureCoroutine.h"

#include "game/render/outline/EdgedPolygonBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace QVN {
namespace {

void withFramebuffer(unsigned framebuffer, const auto& work)
{
    // The binding is put back after each use, so that drawing between two steps still goes where
    // it did.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    work();
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

} // namespace

std::shared_ptr<EdgeTextureCoroutine>
EdgeTextureCoroutine::forBatch(EdgedPolygonBatch& batch, std::span<engine::Texture* const> textures, float maxDistance)
{
    // The new records come first, because the old ones may be all that keeps a texture alive.
    std::vector<InputData> inputs;
    for (engine::Texture* texture : textures)
        inputs.push_back({EdgeTexture::create(texture, nullptr), {}, maxDistance});
    batch.clearEdgeTextureMapping();
    for (const InputData& input : inputs)
        batch.addEdgeTexture(input.edgeTexture.get());
    // The constructor copies the inputs, so the local vector may go away.
    return std::make_shared<EdgeTextureCoroutine>(inputs.data(), inputs.size());
}

EdgeTextureCoroutine::EdgeTextureCoroutine(const InputData* inputs, size_t count, int alphaThreshold)
    : _units(inputs, inputs + count), _map(alphaThreshold)
{
    // `source` dereferences the record and its texture without a check, so incomplete units must
    // go before the first step.
    std::erase_if(_units, [](const ProcessingUnit& unit) { return !unit.edgeTexture || !unit.edgeTexture->_texture; });
    for (const ProcessingUnit& unit : _units)
        _map.reserve(unit.edgeTexture->_texture->getWidth(), unit.edgeTexture->_texture->getHeight());
    glGenFramebuffers(1, &_framebuffer);
}

EdgeTextureCoroutine::~EdgeTextureCoroutine()
{
    glDeleteFramebuffers(1, &_framebuffer);
}

bool EdgeTextureCoroutine::stepImpl(unsigned long steps)
{
    while (steps > 0 && !finishedImpl()) {
        if (_phase <= Phase::Read) {
            // One read may cover many rows and costs as many steps: with 10 steps left and 4 rows
            // to go it returns 4, and 6 remain for the next phases.
            steps -= stepTextureToData(steps);
            continue;
        }
        if (_phase <= Phase::Spread)
            stepGenerateDistanceMap();
        else
            stepDataToEdgeTexture();
        --steps;
    }
    return finishedImpl();
}

void EdgeTextureCoroutine::enter(Phase phase)
{
    _phase = phase;
    // Read, Seed and Encode each count their rows from 0.
    _row = 0;
}

unsigned long EdgeTextureCoroutine::stepTextureToData(unsigned long steps)
{
    const int width = source().getWidth();
    const int height = source().getHeight();
    if (_phase == Phase::Start) {
        _map.resize(width, height);
        enter(Phase::Attach);
        return 1;
    }
    if (_phase == Phase::Attach) {
        // The attachment belongs to the framebuffer object and outlasts the binding, so the reads
        // only have to bind it again.
        withFramebuffer(_framebuffer, [&] {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source().getName(), 0);
        });
        enter(Phase::Read);
        return 1;
    }
    const int rows = int(std::min<unsigned long>(steps, height - _row));
    withFramebuffer(_framebuffer, [&] {
        // `pixelRow` expects rows without gaps, whereas an alignment of 8 would pad rows of odd
        // width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, _row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, _map.pixelRow(_row));
    });
    _row += rows;
    if (_row == height)
        enter(Phase::Prepare);
    return rows;
}

void EdgeTextureCoroutine::stepGenerateDistanceMap()
{
    if (_phase == Phase::Prepare) {
        _map.beginSeeding();
        enter(Phase::Seed);
    } else if (_phase == Phase::Seed) {
        _map.seedRow(_row++);
        if (_row < source().getHeight())
            return;
        _map.sealFrame();
        enter(Phase::Spread);
    } else if (!_map.spread(_units[_unitIndex].maxDistance)) {
        // A refused `spread` has changed nothing, so the distances are final here.
        enter(Phase::Encode);
    }
}

void EdgeTextureCoroutine::stepDataToEdgeTexture()
{
    const ProcessingUnit& unit = _units[_unitIndex];
    if (_phase == Phase::Encode) {
        _map.encodeRow(_row++, unit.maxDistance);
        if (_row == source().getHeight())
            enter(Phase::Upload);
        return;
    }
    // Must happen before the next unit's Start, which reuses the map's buffer. Texture and range
    // are set in the same step, because the batch scales the outline by the range.
    unit.edgeTexture->_edgeTexture = engine::Texture::create(source().getWidth(), source().getHeight(),
                                                             engine::Texture::Format::Intensity8, _map.bytes());
    unit.edgeTexture->_edgeRange = unit.maxDistance;
    ++_unitIndex;
    enter(Phase::Start);
}

} // namespace QVN
