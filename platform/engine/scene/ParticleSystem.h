// Quad particles described by a property list (io/PropertyList.h).
//
// Keys; any number but the first three may come with a "<key>Variance", by which it varies either way:
//   texture      picture, relative to the file's folder or to the search paths
//   maxParticles, duration (seconds; negative is endless), emissionRate (per second; default maxParticles / life)
//   additive     true or false
//   mode         "gravity" (default) or "radius"
//   life, angle (degrees, counter-clockwise from +x), x, y, startSize, endSize, startSpin, endSpin
//   startRed, startGreen, startBlue, startAlpha, endRed, endGreen, endBlue, endAlpha (0..1; default 1)
//   gravity mode: speed, gravityX, gravityY, radialAcceleration, tangentialAcceleration
//   radius mode:  startRadius, endRadius, degreesPerSecond
#pragma once

#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    /// Free particles stay where they were born when the system moves; grouped ones move with it.
    enum class PositionType { Free, Grouped };

    /// A system whose file is missing or malformed emits nothing.
    static ParticleSystem* create(const std::string& file);
    ParticleSystem();
    ~ParticleSystem() override;
    bool load(const std::string& file);

    /// Removes all particles and emits from the start.
    void resetSystem();
    /// Stops emitting; living particles finish.
    void stopSystem() { _emitting = false; }
    bool isActive() const { return _emitting; }
    size_t getParticleCount() const;
    void setDuration(float seconds) { _duration = seconds; }
    void setAutoRemoveOnFinish(bool enabled) { _removesItself = enabled; }
    void setPositionType(PositionType type) { _positionType = type; }

    void onEnter() override;
    void update(float seconds) override;
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    struct Recipe;
    struct Particle;

    void emit();

    std::shared_ptr<const Recipe> _recipe;
    std::vector<Particle> _particles;
    PositionType _positionType = PositionType::Free;
    float _duration = 0, _elapsed = 0, _owed = 0;
    bool _emitting = false, _removesItself = false;
};

} // namespace engine
