#pragma once

namespace engine {
class Scene;
}

namespace QVN {

/// The screen that a player returns to after a quest: where they chose it, or else the home.
engine::Scene* createQuestChoice();

} // namespace QVN
