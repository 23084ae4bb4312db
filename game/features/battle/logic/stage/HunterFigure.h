#pragma once

namespace engine {
class Node;
}

namespace QVN {

/// A hunter on the field, as its logic drives it. `QuestAvatarView` is the view.
class HunterFigure {
public:
    virtual ~HunterFigure() = default;

    /// The view itself, to place and to retain.
    virtual engine::Node* node() = 0;
};

} // namespace QVN
