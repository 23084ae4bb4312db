// A quest's battle without a room: fixed hunters and a fixed monster, the tutorial's logic, and its overlay on top.
#pragma once

#include "game/features/battle/BattleScene.h"

namespace QVN {

class TutorialBattleScene : public BattleScene {
public:
    /// Needs what the loading screen has loaded.
    static TutorialBattleScene* createScene() { return engine::make<TutorialBattleScene>(); }
    /// The loading screen that leads into the battle.
    static engine::Scene* createSelfLoadingScene();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    static void initData();
    static void initHunterData();
    static void initMonsterData();
    static void initMonsterLoadingData();

private:
    void _initOverlay();
    void _showClosingTips();
};

} // namespace QVN
