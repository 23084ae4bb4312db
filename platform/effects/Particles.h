// Turns an emitter into triangles. A particle is worked out from its seed and its age, so nothing is kept between
// frames.
#pragma once

#include "platform/effects/EffectFile.h"
#include "platform/engine/render/Material.h"

#include <functional>
#include <span>

namespace effects {

/// Premultiplied colours. Additive particles have alpha 0, so that one blend function serves both kinds.
using TriangleSink = std::function<void(std::span<const engine::Vertex> vertices, std::span<const uint16_t> triangles)>;

/// The frame at which the last particle has died; infinite for an effect that repeats.
double lengthOf(const EffectFile& effect);

/// Hands over each particle that is alive at `frame`, oldest first. `model` is null for quads.
void emitParticles(const Emitter& emitter, const ModelFile* model, double frame, uint32_t seed,
                   const engine::Mat4& transform, const TriangleSink& sink);

} // namespace effects
