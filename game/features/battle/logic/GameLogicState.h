// Where a battle stands. The game logic writes it; the hunters and the HUD read it.
#pragma once

#include "game/base/Singleton.h"

#include <string>

namespace QVN {

enum class GameLogicState : int {
    QuestStart,
    QuestBattleInit,
    QuestBattleReady,
    QuestBattleStart,
    QuestBattle,
    QuestBattleBurst,
    QuestBattleEnd,
    QuestBattleWin,
    QuestBattleLose,
    QuestBattleNext,
    QuestContinue,
    QuestGiveUp,
    QuestGameOver,
    QuestClear,
    QuestEnd,
};

/// Empty for a value that is no state.
std::string toString(GameLogicState state);

struct GameStateObserver : Helper::Singleton<GameStateObserver> {
    GameLogicState state = GameLogicState::QuestStart;
    bool isBurst = false; ///< From the room's first burst phase to its last, whatever the state.

    std::string getStringState() const { return toString(state); }
};

} // namespace QVN
