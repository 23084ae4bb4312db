#pragma once

namespace engine {
class Node;
}

namespace QVN {

/// The monster on the field, as its logic drives it. `QuestEnemyView` is the view.
class MonsterFigure {
public:
    virtual ~MonsterFigure() = default;

    /// The view itself, to place and to retain.
    virtual engine::Node* node() = 0;
};

} // namespace QVN
