/*
 * Works out where each particle of an emitter is at a given frame and how it looks, and passes its
 * triangles to a sink. `emitParticles` finds the rounds and births that may still be alive and
 * gives each particle its own `Dice`; `particleAt` then computes the placement and `drawParticle`
 * the vertices. A particle moves smoothly from frame to frame only because the same seeds give the
 * same rolls in the same order. Adding, removing or moving a roll in `particleAt` therefore
 * changes the values rolled after it.
 */
#include "platform/effects/Particles.h"

#include "platform/engine/core/Planar.h"

#include <algorithm>
#include <limits>

namespace effects {
namespace {

using engine::sampleCurve;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float FaintestAlpha = 1.f / 255;

/// A short run of random numbers that is the same whenever it is started from the same seeds.
class Dice {
public:
    // The seed is scrambled before the particle number is added. Otherwise seed 5 with particle 1
    // and seed 6 with particle 0 would roll the same numbers.
    Dice(uint32_t seed, uint32_t particle) : _state(scrambled(scrambled(seed) + particle)) {}

    float roll(Range range)
    {
        _state += 0x9e3779b9u;
        // The top 24 bits make a fraction from 0 up to but excluding 1, which a float holds
        // exactly.
        return glm::mix(range.min, range.max, float(scrambled(_state) >> 8) / (1 << 24));
    }

private:
    static uint32_t scrambled(uint32_t value)
    {
        value = (value ^ (value >> 16)) * 0x7feb352du;
        value = (value ^ (value >> 15)) * 0x846ca68bu;
        return value ^ (value >> 16);
    }

    uint32_t _state;
};

struct Particle {
    float progress; ///< Through its life, from 0 to 1.
    engine::Mat4 placement;
};

// One unit wide and high around the origin, so `emitter.size` gives the size directly. The v
// coordinate grows downwards.
const ModelFile& unitQuad()
{
    static const ModelFile quad{
        {},
        {{{-0.5f, 0.5f}, {0, 0}}, {{-0.5f, -0.5f}, {0, 1}}, {{0.5f, 0.5f}, {1, 0}}, {{0.5f, -0.5f}, {1, 1}}},
        {0, 1, 2, 2, 1, 3}};
    return quad;
}

float directionOf(const Emitter& emitter, int index, Dice& dice)
{
    // Rolled even when it goes unused, so `evenlySpread` does not shift the rolls that follow.
    const float random = dice.roll(emitter.direction);
    if (!emitter.evenlySpread)
        return random;
    // A full circle ends where it begins, so its last step is left out.
    const float width = emitter.direction.max - emitter.direction.min;
    // Four particles over 0 to 90 degrees take 3 steps and stand at 0, 30, 60 and 90. The lower
    // limit of 1 keeps a single particle from dividing by zero.
    const int steps = std::abs(width) >= 360 ? emitter.count : std::max(emitter.count - 1, 1);
    return emitter.direction.min + width * index / steps;
}

std::optional<Particle> particleAt(const Emitter& emitter, int index, float birth, float age, Dice dice)
{
    const float life = dice.roll(emitter.life);
    // Also catches a life of 0, before the division by it.
    if (age >= life)
        return std::nullopt;
    const float progress = age / life;
    const Vec2 heading = engine::rotated({0, 1}, directionOf(emitter, index, dice));
    const float radius = dice.roll(emitter.radius);
    // Rolled in a statement of its own, because C++ does not fix the order in which the arguments
    // of `Vec2` are evaluated.
    const float acrossBox = dice.roll({-0.5f, 0.5f});
    const Vec2 scatter = Vec2(acrossBox, dice.roll({-0.5f, 0.5f})) * emitter.box;
    const float speed = dice.roll(emitter.speed);
    const float orbit = dice.roll(emitter.orbit);

    const auto placeAt = [&](float time) {
        // Drag makes the speed fade exponentially. With a drag of 0.1, 10 frames carry the
        // particle as far as about 6.3 frames at full speed, and it never gets further than 10
        // such frames would take it.
        const float flight = emitter.drag > 0 ? -std::expm1(-emitter.drag * time) / emitter.drag : time;
        const Vec2 own = engine::rotated(heading * (radius + speed * flight) + scatter, orbit * time);
        return own * emitter.squash + emitter.drift * time + emitter.gravity * (time * time / 2);
    };
    const Vec2 place = placeAt(age);

    float angle = dice.roll(emitter.rotation) + sampleCurve(emitter.turn, progress);
    angle += dice.roll(emitter.spin) * age;
    if (emitter.facesTravel) {
        // The direction of travel is measured over the next half frame, which takes in orbit,
        // gravity and drag together. A particle that hardly moves has no usable direction, so its
        // heading stands in.
        const Vec2 step = placeAt(age + 0.5f) - place;
        const Vec2 travel = glm::dot(step, step) > 1e-6f ? step : heading;
        angle += glm::degrees(std::atan2(travel.x, travel.y));
    }
    const Vec2 size = emitter.size * dice.roll(emitter.sizeFactor) * sampleCurve(emitter.scale, progress, Vec2(1));
    // The path is read at the frame of birth, so a particle does not follow the emitter
    // afterwards, while `offset` changes through its life.
    const Vec2 position = sampleCurve(emitter.path, birth) + place + sampleCurve(emitter.offset, progress);
    return Particle{progress, engine::planarTransform(position, 0, emitter.flatten) *
                                  engine::planarTransform({0, 0}, angle, size)};
}

void drawParticle(const Emitter& emitter, const ModelFile& shape, const Particle& particle, float opacity,
                  const engine::Mat4& transform, const TriangleSink& sink)
{
    const float alpha = std::min(sampleCurve(emitter.alpha, particle.progress, 1.f) * opacity, 1.f);
    if (alpha < FaintestAlpha)
        return;
    const Vec3 color = glm::clamp(sampleCurve(emitter.color, particle.progress, Vec3(1)), 0.f, 1.f);
    const Vec4 tint(color * alpha, emitter.blend == Blend::Additive ? 0 : alpha);

    const int stills = emitter.columns * emitter.rows;
    // With 4 columns, 2 rows and a progress of 0.7, this is still 5, in column 1 of row 1, so its
    // corner is at (0.25, 0.5). The limit covers a product that rounds up to `stills`.
    const int still = std::min(int(particle.progress * stills), stills - 1);
    const Vec2 grid(emitter.columns, emitter.rows);
    const Vec2 uvOrigin =
        Vec2(still % emitter.columns, still / emitter.columns) / grid + sampleCurve(emitter.scroll, particle.progress);

    // Shared by all calls and overwritten by the next particle, so the sink has to use or copy the
    // vertices before it returns. The triangle indices count from this particle's first vertex.
    static std::vector<engine::Vertex> vertices;
    vertices.clear();
    const engine::Mat4 toWorld = transform * particle.placement;
    for (const ModelVertex& vertex : shape.vertices) {
        const engine::Rgba own = vertex.color.premultiplied();
        const Vec4 shade = tint * Vec4(own.r, own.g, own.b, own.a) + 0.5f;
        vertices.push_back({engine::transformPoint(toWorld, Vec3(vertex.position - emitter.pivot, 0)),
                            engine::Rgba(shade.r, shade.g, shade.b, shade.a), uvOrigin + vertex.uv / grid});
    }
    sink(vertices, shape.triangles);
}

float birthDelay(const Emitter& emitter, int index)
{
    // With a duration of 20 and 4 particles, births fall at 0, 5, 10 and 15. None falls at 20,
    // where a next round with a period of 20 begins.
    return emitter.duration * index / emitter.count;
}

} // namespace

double lengthOf(const EffectFile& effect)
{
    double length = 0;
    for (const Emitter& emitter : effect.emitters) {
        if (emitter.period > 0)
            return std::numeric_limits<double>::infinity();
        // A start of 10, a last birth at 15 and a longest life of 30 give 55.
        length = std::max(length, double(emitter.start) + birthDelay(emitter, emitter.count - 1) + emitter.life.max);
    }
    return length;
}

void emitParticles(const Emitter& emitter, const ModelFile* model, double frame, uint32_t seed,
                   const engine::Mat4& transform, const TriangleSink& sink)
{
    const double elapsed = frame - emitter.start;
    if (elapsed < 0)
        return;
    const float opacity = sampleCurve(emitter.opacity, float(frame), 1.f);
    const auto roundAt = [&](double time) {
        // Without a period there is only round 0. The limits rule out negative rounds and keep the
        // conversion to an integer within range.
        return emitter.period > 0 ? int64_t(std::clamp(time / emitter.period, 0.0, 1e15)) : 0;
    };

    // Starts at the earliest round that may still have a living particle. With a period of 40, a
    // duration of 20, a longest life of 30 and 100 frames elapsed, rounds 1 and 2 are visited;
    // those of round 0 were dead by frame 50.
    for (int64_t round = roundAt(elapsed - emitter.duration - emitter.life.max); round <= roundAt(elapsed); ++round)
        for (int index = 0; index < emitter.count; ++index) {
            const double birth = double(round) * emitter.period + birthDelay(emitter, index);
            // Births rise with the index, so the rest of the round is not born yet either.
            if (birth > elapsed)
                break;
            const Dice dice(seed, uint32_t(round * emitter.count + index));
            if (const auto particle =
                    particleAt(emitter, index, float(emitter.start + birth), float(elapsed - birth), dice))
                drawParticle(emitter, model ? *model : unitQuad(), *particle, opacity, transform, sink);
        }
}

} // namespace effects
