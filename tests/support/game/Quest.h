#pragma once

#include "game/features/battle/logic/GameLogicState.h"
#include "tests/support/game/Game.h"

namespace support {

class RoomGuest;

/// The whole game, taken into a quest's battle by the lobby's own calls and against the real room.
///
///     enterBattle(Quest::ThreeWavesAndABoss);
///     waitFor(QVN::GameLogicState::QuestBattle);
///     press("AttackButton");
///     play("shot /tmp/battle.png");
class Quest : public Game {
public:
    static constexpr int OneWave = 1, TwoWaves = 2, ThreeWavesAndABoss = 5;
    /// Where the battle has asked to go: "result", "map" or "home". The fixture answers with an empty scene.
    std::string destination;

    /// Logs in as `account`.
    explicit Quest(const std::string& account = "veteran");

    /// Ends on the battle's loading screen.
    void startQuest(int areaQuestId, int helperCount = 3);
    /// The same as the second player of a room that `host` opens and starts.
    void joinQuest(RoomGuest& host, int areaQuestId);
    /// Ends when the battle's first banner shows.
    void enterBattle(int areaQuestId, int helperCount = 3);

    static QVN::GameLogicState state() { return QVN::GameStateObserver::getInstance()->state; }
    /// Throws when the condition or state does not come about within the game time.
    void waitFor(QVN::GameLogicState wanted, int seconds = 30);
    void waitUntil(const std::function<bool()>& condition, const std::string& what, int seconds = 30);

    /// Touches the centre of the node at `path`. For the round buttons, which claim no touch and so defeat `tap`.
    void press(const std::string& path, int heldFrames = 1);

private:
    void _chooseQuest(int areaQuestId);
    void _loadOnceStarted(std::vector<int> hunterIds);
    /// Serves the room until `_pending` has been counted down that often.
    void _await(const char* what, int answers = 1);

    int _pending = 0;
};

} // namespace support
