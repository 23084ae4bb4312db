// Plays the banners between the phases of a battle. A banner's layout drives the battle: it ends in the frame event
// "complete", and its other events are the game logic's cues.
#pragma once

#include "game/features/battle/logic/stage/StateBanners.h"
#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

#include <map>

namespace QVN {

class GameLogic;

/// Each state has a banner of its own.
class QuestStateLayer : public engine::Layer, public StateBanners, public HoldsLayout<QuestStateLayer> {
public:
    static QuestStateLayer* create() { return engine::make<QuestStateLayer>(); }
    bool init() override;

    void show(GameLogicState state, const Callback& done = {}) override;
    void showQuestStart(const std::string& title, const Callback& done) override;
    void showWarning(GameLogicState state, int monsterId, const Callback& done) override;
    void showReadyStart(GameLogicState state, const Callback& done) override;
    void showEnemyIndex(GameLogicState state, int current, int total, int monsterId, const Callback& done);
    /// The warning for the last wave, else the wave's number.
    void showBattleInit(int current, int total, int monsterId, const Callback& done);

    void insertEventMap(const std::string& name, const Callback& callback) override { _events[name] = callback; }
    void removeEventMap(const std::string& name) { _events.erase(name); }

    /// A developer's panel that jumps `logic` to any state.
    void showDebugLayer(GameLogic* logic);

private:
    /// The banner; null when its layout is missing. A state keeps only its latest `done`.
    engine::Node* _play(GameLogicState state, const std::string& layout, const Callback& done);
    void _onFrameEvent(GameLogicState state, engine::Node* banner, const std::string& name);

    engine::Node* _container = nullptr;
    std::map<GameLogicState, Callback> _completions;
    std::map<std::string, Callback> _events;
};

} // namespace QVN
