#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace QVN {

namespace Model::Dto {
struct HunterLiteDto;
}

/// What a menu screen needs of the world and guild chat that it carries. The chat feature's controller is one.
class MenuChat {
public:
    enum Category { World, Guild };

    virtual ~MenuChat() = default;

    /// Null when there is none.
    virtual engine::Node* getChatNode() const = 0;
    virtual void setChatCategory(Category category) = 0;
    virtual void requestUpdateMessage() = 0;
    virtual void update(float seconds) = 0;

    /// The player leaves the chat, or taps a hunter in it.
    std::function<void(engine::Node* window)> onBackCallback;
    std::function<void(const Model::Dto::HunterLiteDto&)> onPressHunterDetailCallback;
};

} // namespace QVN
