#pragma once

namespace QVN::Model {

/// Where the hunter stands on the quest map and what it chose to play there, remembered between visits for the rest
/// of the game, in memory only; -1 until a screen has chosen. The home shows the same area.
struct QuestMapPosition {
    int areaId = -1;
    int nodeId = -1;
    /// The quest mode that was last selected.
    int difficultyMode = -1;
    /// Whether the hunter, ahead of its progress, may step on to the next node once the map opens again.
    bool movesToNextNode = false;

    /// The game's one, which a new game finds as above.
    static QuestMapPosition& current();
};

} // namespace QVN::Model
