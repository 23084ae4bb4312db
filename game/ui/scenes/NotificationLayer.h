#pragma once

#include "game/base/Event.h"
#include "platform/engine/input/EventListener.h"
#include "platform/engine/scene/Layer.h"
#include "platform/engine/scene/ParticleSystem.h"

namespace QVN {

class SimpleDialogLayer;

/// Says when it has removed itself, so that it can be used again.
class CustomParticleSystemQuad : public engine::ParticleSystem {
public:
    /// Null when the file is missing or malformed.
    static CustomParticleSystemQuad* create(const std::string& file);

    std::function<void(CustomParticleSystemQuad*)> finishCallback;

    void update(float seconds) override;
};

/// The layer above every scene: it sparkles where the screen is touched, and shows the server's app-wide notices and
/// the failures to save that no screen reports.
class NotificationLayer : public engine::Layer, public System::EventListener {
public:
    static NotificationLayer* create() { return engine::make<NotificationLayer>(); }
    ~NotificationLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

private:
    void _sparkle(engine::Vec2 location);
    void _tellOfSaveFailure();

    std::vector<engine::Ref<CustomParticleSystemQuad>> _particlePool;
    engine::Ref<engine::TouchListener> _touchListener;
    engine::Ref<SimpleDialogLayer> _saveFailure;
    /// The kinds of notice whose dialog is up: requests failing together each raise it, and one dialog says it.
    std::vector<System::EventCategoryId> _noticesShown;
};

} // namespace QVN
