// The button of one item that can be brought to the quest. It wraps a node of the room's layout.
#pragma once

#include "platform/engine/scene/Node.h"

namespace QVN {

namespace View {
class ButtonView;
class QuestColorMappingView;
} // namespace View

struct QuestDopingItemData {
    enum Currency { NotForSale = -1, Zeny, Crystal };

    int itemId = 0;
    std::string name;
    int price = 0;
    Currency currency = NotForSale;
    std::string description;
};

class QuestDopingItemView : public engine::Node {
public:
    /// The flag is the view's own, and lasts as long as the view.
    using OnDoping = std::function<void(int itemId, bool& chosen, const QuestDopingItemData&)>;
    using RoomPosition = std::optional<int>;

    OnDoping onDoping;

    static QuestDopingItemView* create(engine::Node* node, const QuestDopingItemData& data, RoomPosition own);
    using Node::init;
    bool init(engine::Node* node, const QuestDopingItemData& data, RoomPosition own);

    void setSelfRoomPositionNo(RoomPosition own);
    /// An item that another member has chosen is locked.
    void selected(RoomPosition chooser);
    void resetButton() { selected(std::nullopt); }
    const QuestDopingItemData& data() const { return _data; }

private:
    void _update();

    QuestDopingItemData _data;
    RoomPosition _own, _chooser;
    bool _chosen = false;
    View::ButtonView* _button = nullptr;
    View::QuestColorMappingView* _ownMark = nullptr;
    View::QuestColorMappingView* _otherMark = nullptr;
};

} // namespace QVN
