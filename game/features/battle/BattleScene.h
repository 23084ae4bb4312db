// What the quest's battle and the tutorial's share: the touch layer, the game view and the controller, one frame of
// them, and putting the battle's process-wide state back when the scene is left.
#pragma once

#include "platform/engine/scene/Scene.h"

#include <memory>

namespace QVN {

class GameController;
class GameView;
class TouchLayer;

class BattleScene : public engine::Scene {
public:
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    /// Empties everything that a battle keeps outside its scene, and leaves the room.
    static void releaseBattleState();

protected:
    /// Builds the battle. The battle manager must have its logic, and the models their hunters and waves.
    void initBattle();
    /// Undoes `initBattle`.
    void endBattle();

    GameController& controller() { return *_controller; }
    GameView& gameView() { return *_gameView; }

private:
    TouchLayer* _touchLayer = nullptr;
    GameView* _gameView = nullptr;
    std::shared_ptr<GameController> _controller;
};

} // namespace QVN
