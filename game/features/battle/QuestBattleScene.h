#pragma once

#include "game/features/battle/BattleScene.h"
#include "game/ui/download/TutorialModalViewType.h"

namespace QVN {

/// A quest's battle, fought in a room. It is entered through its loading screen.
class QuestBattleScene : public BattleScene {
public:
    static QuestBattleScene* createScene() { return engine::make<QuestBattleScene>(); }
    /// Loads, builds the battle, and shows it once the room says that every player has loaded.
    static engine::Scene* createSelfLoadingScene();
    /// With the tip that the loading screen shows.
    static engine::Scene* createSelfLoadingScene(const View::TutorialModalViewType& tip);

    bool init() override;
    void onEnter() override;
    void onExit() override;

private:
    class Entry;
};

} // namespace QVN
