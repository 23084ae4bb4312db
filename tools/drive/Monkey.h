// The monkey of the journeys: a curious player who taps what is new, remembers where each control led, and goes the
// way it remembers to what was new, while it watches that no two texts lie over each other.
#pragma once

#include <map>
#include <set>
#include <string>

namespace drive {

class Player;

/// What the monkey remembers over the whole script, from one run to the next. A control's identity tells it apart from
/// the others a player has seen (`identityOf`); its kind is its name and class.
struct MonkeyMemory {
    std::set<std::string> screensReached, touched, touchedKinds;
    std::set<std::string> shared;                   ///< The controls that showed on more than one screen.
    std::map<std::string, std::string> firstSeenOn; ///< The front screen, by the control's identity.
    /// Where a control led, by its screen and identity, and whether a screen held nothing new when last seen.
    std::map<std::string, std::map<std::string, std::string>> leadsTo;
    std::map<std::string, bool> exhausted;

    /// By screen: how many known ways away the nearest screen lies that held something new when last seen.
    std::map<std::string, int> distancesToSomethingNew() const;
};

/// Plays for `frameCount` frames with the player's finger, then prints the screens reached. Throws Failure when nothing
/// has taken a touch for a game minute, and when two texts at rest cross on every frame of half a game second.
void playMonkey(Player& player, MonkeyMemory& memory, unsigned seed, int frameCount);

} // namespace drive
