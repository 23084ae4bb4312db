#pragma once

namespace engine {
class Node;
}

namespace QVN {

/// The countdown, cut-ins and attacks of a burst, as its logic drives them. `View::BurstLayer` is the view.
class BurstShow {
public:
    virtual ~BurstShow() = default;

    /// The view itself, to place and to retain.
    virtual engine::Node* node() = 0;
};

} // namespace QVN
