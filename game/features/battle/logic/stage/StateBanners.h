#pragma once

#include "game/features/battle/logic/GameLogicState.h"

#include <functional>

namespace QVN {

/// The full-screen banners between the phases of a battle. `done` runs when the banner has played to its end.
class StateBanners {
public:
    using Callback = std::function<void(GameLogicState)>;

    virtual ~StateBanners() = default;

    /// Replaces whatever is showing. A state without a banner shows nothing and never calls `done`.
    virtual void show(GameLogicState state, const Callback& done = {}) = 0;
    virtual void showQuestStart(const std::string& title, const Callback& done) = 0;
    virtual void showWarning(GameLogicState state, int monsterId, const Callback& done) = 0;
    virtual void showReadyStart(GameLogicState state, const Callback& done) = 0;
    /// `callback` runs whenever a banner passes a frame event of this name.
    virtual void insertEventMap(const std::string& name, const Callback& callback) = 0;
};

} // namespace QVN
