/*
 * Emits, moves and draws textured quads from a recipe read out of a property list. `load` builds
 * the recipe and restarts through `resetSystem`; `update` then emits what is owed, moves the
 * living particles and drops the dead, and `draw` blends size, spin and color by the share of life
 * spent. A particle's position is an offset from its birthplace, which `draw` turns into a place
 * in the node. `_recipe` may be null, but then nothing is emitting and no particle exists, so
 * neither loop reads it.
 */
#include "platform/engine/scene/ParticleSystem.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/io/PropertyList.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds the capacity whatever the list asks for: a `maxParticles` of 50000 gives 10000.
constexpr float MostParticles = 10000;

struct Range {
    float middle = 0, variance = 0;

    Range() = default;
    Range(const PropertyList& list, const std::string& key, float fallback = 0)
        : middle(list.number(key, fallback)), variance(list.number(key + "Variance"))
    {
    }
    float pick() const { return variance == 0 ? middle : middle + randomFloat(-variance, variance); }
};

struct ColorRange {
    Range red, green, blue, alpha;

    ColorRange(const PropertyList& list, const std::string& prefix)
        : red(list, prefix + "Red", 1), green(list, prefix + "Green", 1), blue(list, prefix + "Blue", 1),
          alpha(list, prefix + "Alpha", 1)
    {
    }
    // Clamped after the variance is applied, so 0.9 varying by 0.3 can reach 1 but not 1.2.
    Vec4 pick() const { return glm::clamp(Vec4{red.pick(), green.pick(), blue.pick(), alpha.pick()}, 0.f, 1.f); }
};

Vec2 direction(float degrees)
{
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
}

} // namespace

struct ParticleSystem::Recipe {
    // Members are initialized in the order of their declaration, so `capacity` and `life` must
    // stay above `rate`, and `startSize` above `endSize`, whose defaults read them. With 100
    // particles living 2 s the default rate is 50 per second; the floor of 0.01 keeps a life of
    // zero from dividing by zero.
    Recipe(const PropertyList& list, Texture* texture)
        : texture(texture), additive(list.string("additive") == "true"), circles(list.string("mode") == "radius"),
          capacity(std::clamp(list.number("maxParticles"), 0.f, MostParticles)), life(list, "life", 1),
          rate(list.number("emissionRate", capacity / std::max(life.middle, 0.01f))), angle(list, "angle"),
          x(list, "x"), y(list, "y"), startSize(list, "startSize"), endSize(list, "endSize", startSize.middle),
          startSpin(list, "startSpin"), endSpin(list, "endSpin"), startColor(list, "start"), endColor(list, "end"),
          speed(list, "speed"), gravity(list.number("gravityX"), list.number("gravityY")),
          radialAcceleration(list, "radialAcceleration"), tangentialAcceleration(list, "tangentialAcceleration"),
          startRadius(list, "startRadius"), endRadius(list, "endRadius"), degreesPerSecond(list, "degreesPerSecond")
    {
    }

    Ref<Texture> texture;
    bool additive, circles;
    size_t capacity;
    Range life;
    float rate;
    Range angle, x, y, startSize, endSize, startSpin, endSpin;
    ColorRange startColor, endColor;
    Range speed;
    Vec2 gravity;
    Range radialAcceleration, tangentialAcceleration, startRadius, endRadius, degreesPerSecond;
};

/// The pairs hold a value at birth and at death.
struct ParticleSystem::Particle {
    Vec2 birthplace; ///< The system's origin in the world, at birth.
    // Both are relative to the birthplace. Radius mode rewrites the position each step and leaves
    // the velocity unread.
    Vec2 position, velocity;
    float age, life, angle, angularSpeed, radialAcceleration, tangentialAcceleration;
    Vec2 size, spin, radius;
    Vec4 startColor, endColor;

    // `emit` keeps `life` at 0.01 or more, so the division holds. At age 1 of a life of 4, the
    // pair (10, 30) gives 15.
    float along(Vec2 pair) const { return glm::mix(pair.x, pair.y, age / life); }
};

ParticleSystem* ParticleSystem::create(const std::string& file)
{
    auto* system = make<ParticleSystem>();
    system->load(file);
    return system;
}

ParticleSystem::ParticleSystem() = default;
// Defaulted here because the vector's destructor needs `Particle` complete, and the header only
// declares it.
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::load(const std::string& file)
{
    const auto list = PropertyList::load(file);
    if (!list)
        return false;
    const std::string picture = list->string("texture");
    // Without a slash `rfind` returns npos, which wraps to 0 when 1 is added, so the prefix is
    // empty.
    const std::string beside = file.substr(0, file.rfind('/') + 1) + picture;
    _recipe = std::make_shared<Recipe>(*list, textures().load(files().exists(beside) ? beside : picture));
    _duration = list->number("duration", -1);
    // Old particles must go with the old recipe, or they would be moved and drawn by the new one's
    // mode and texture.
    resetSystem();
    return true;
}

void ParticleSystem::resetSystem()
{
    _particles.clear();
    _elapsed = _owed = 0;
    _emitting = _recipe != nullptr;
}

size_t ParticleSystem::getParticleCount() const
{
    return _particles.size();
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    // Priority 1 runs after the default 0, so nodes that move this system in such an update have
    // done so before it emits.
    scheduleUpdate(1);
}

void ParticleSystem::emit()
{
    const Recipe& recipe = *_recipe;
    const float angle = recipe.angle.pick();
    _particles.push_back({.birthplace = convertToWorldSpace({0, 0}),
                          .position = {recipe.x.pick(), recipe.y.pick()},
                          .velocity = direction(angle) * recipe.speed.pick(),
                          .age = 0,
                          .life = std::max(recipe.life.pick(), 0.01f),
                          .angle = angle,
                          .angularSpeed = recipe.degreesPerSecond.pick(),
                          .radialAcceleration = recipe.radialAcceleration.pick(),
                          .tangentialAcceleration = recipe.tangentialAcceleration.pick(),
                          .size = glm::max(Vec2{recipe.startSize.pick(), recipe.endSize.pick()}, 0.f),
                          .spin = {recipe.startSpin.pick(), recipe.endSpin.pick()},
                          .radius = {recipe.startRadius.pick(), recipe.endRadius.pick()},
                          .startColor = recipe.startColor.pick(),
                          .endColor = recipe.endColor.pick()});
}

void ParticleSystem::update(float seconds)
{
    if (_emitting) {
        // Fractions carry over: 50 per second over 0.05 s owes 2.5, so two are born and 0.5 waits.
        _owed += _recipe->rate * seconds;
        for (; _owed >= 1 && _particles.size() < _recipe->capacity; --_owed)
            emit();
        // While the system is full the debt would grow without end and come out as a burst once
        // places are free.
        _owed = std::min(_owed, 1.f);
        _elapsed += seconds;
        // Tested after emitting, so a duration of 0 still gives one update's worth of particles.
        _emitting = _duration < 0 || _elapsed < _duration;
    }
    for (Particle& particle : _particles) {
        particle.age += seconds;
        if (_recipe->circles) {
            particle.angle += particle.angularSpeed * seconds;
            particle.position = direction(particle.angle) * particle.along(particle.radius);
            continue;
        }
        // Normalizing a zero vector gives NaN, and a particle often starts exactly at its
        // birthplace.
        const Vec2 outward = particle.position == Vec2(0) ? Vec2(0) : glm::normalize(particle.position);
        particle.velocity += seconds * (_recipe->gravity + outward * particle.radialAcceleration +
                                        Vec2(-outward.y, outward.x) * particle.tangentialAcceleration);
        particle.position += particle.velocity * seconds;
    }
    // Runs after the moves, so `draw` meets only ages below `life` and its blends stay between the
    // two ends.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.life; });
    // Kept last, since leaving the parent may give up a reference to this node.
    if (_removesItself && !_emitting && _particles.empty())
        removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Mat4& transform)
{
    if (!renderer.isPainting())
        return;
    for (const Particle& particle : _particles) {
        const Vec4 tint = glm::mix(particle.startColor, particle.endColor, particle.age / particle.life) * 255.f;
        // The node's opacity fades the particles, but its color does not tint them.
        const Rgba color(tint.r, tint.g, tint.b, tint.a * getDisplayedOpacity() / 255);
        const float size = particle.along(particle.size);
        // For free particles the birthplace is mapped back each time: if an unscaled, unrotated
        // system has moved 30 to the right since the birth, it lies at x = -30, which cancels the
        // move.
        const Vec2 center = particle.position +
                            (_positionType == PositionType::Free ? convertToNodeSpace(particle.birthplace) : Vec2(0));
        // Negated because `direction` turns counter-clockwise and spin is clockwise: a spin of 90
        // points the quad's right side down.
        const Vec2 right = direction(-particle.along(particle.spin));
        const Mat4 place(Vec4(right, 0, 0), Vec4(-right.y, right.x, 0, 0), Vec4(0, 0, 1, 0), Vec4(center, 0, 1));
        renderer.drawQuad({_recipe->texture, _recipe->additive ? BlendFunc::Additive : BlendFunc::Premultiplied},
                          Quad::of({-size / 2, -size / 2, size, size}, {0, 0, 1, 1}, color.premultiplied()),
                          transform * place, getGlobalZOrder());
    }
}

} // namespace engine
