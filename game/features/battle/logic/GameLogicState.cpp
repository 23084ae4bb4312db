/*
 * Turns a battle state into its name by using the enum value as an index into a fixed table.
 */
#include "game/features/battle/logic/GameLogicState.h"

#include <array>

namespace QVN {

std::string toString(GameLogicState state)
{
    static constexpr std::array Names{"QuestStart",      "QuestBattleInit",  "QuestBattleReady", "QuestBattleStart",
                                      "QuestBattle",     "QuestBattleBurst", "QuestBattleEnd",   "QuestBattleWin",
                                      "QuestBattleLose", "QuestBattleNext",  "QuestContinue",    "QuestGiveUp",
                                      "QuestGameOver",   "QuestClear",       "QuestEnd"};
    const auto index = static_cast<size_t>(state);
    // A negative value becomes a huge index in the cast, so it gives the empty string too.
    return index < Names.size() ? Names[index] : "";
}

} // namespace QVN
