// The layers of the battlefield that are more than a parent.
#pragma once

#include "game/features/battle/logic/BattleEvents.h"
#include "platform/engine/scene/Layer.h"

namespace QVN {

class MonsterFigure;

/// Holds the hunters and the monster, and decides who is drawn over whom.
class EntityLayer : public engine::Layer, public System::EventListener {
public:
    static EntityLayer* create() { return engine::make<EntityLayer>(); }
    bool init() override;

    /// Null for a hunter that has not announced its view.
    HunterFigure* getAvatarView(int index) const;
    void setAvatarsVisible(bool visible);
    void setEnemyView(MonsterFigure* view) { _enemyView = view; }
    MonsterFigure* getEnemyView() const { return _enemyView; }
    /// Between the hunters and the monster, in either order.
    engine::Node* getVezuBurstNode() const { return _vezuBurstNode; }

    /// The hunters over the monster.
    void resetZOrder() { _setZOrders(2, 0); }
    /// The monster over the hunters.
    void changeZOrderForBurst() { _setZOrders(0, 2); }

    bool HandleEvent(const std::shared_ptr<const System::Event>& event) override;

private:
    void _setZOrders(int hunters, int monster);

    std::map<int, HunterFigure*> _avatarViews;
    MonsterFigure* _enemyView = nullptr;
    engine::Node* _vezuBurstNode = nullptr;
    BattleEvent::Subscription _events{this, {BattleEvent::HunterViewCreated}};
};

/// In front of the entities, in their 3D space: the hunters' gauges and marks.
class FrontPartsLayer : public engine::Layer, public System::EventListener {
public:
    static FrontPartsLayer* create() { return engine::make<FrontPartsLayer>(); }
    bool HandleEvent(const std::shared_ptr<const System::Event>&) override { return true; }
};

/// Transparent, except while it flashes.
class EffectLayer : public engine::ColorLayer {
public:
    static EffectLayer* create() { return engine::make<EffectLayer>(); }
    bool init() override;

    void changeLayerColorTemporarily(engine::Color color, float duration, float opacityPercent);
};

} // namespace QVN
