#pragma once

#include "platform/engine/widgets/ScrollView.h"

namespace engine {

enum class ListEvent {
    SelectionStarted = 0, ///< A touch began on a touch-enabled widget in an item.
    SelectionEnded = 1    ///< It was released there without having scrolled.
};

/// Stacks its children, the items, from the top or from the left. Call `requestLayout` after resizing one.
class ListView : public ScrollView {
public:
    /// Where items sit across the list. Start is left in a vertical list and bottom in a horizontal one.
    enum class Gravity { Start, Center, End };

    static ListView* create() { return make<ListView>(); }

    void pushBackItem(Node* item) { addChild(item); }
    void removeAllItems() { removeAllChildren(); }
    const std::vector<Node*>& getItems() const { return getChildren(); }
    /// Null outside the items.
    Node* getItem(size_t index) const;

    void setItemSpacing(float spacing);
    float getItemSpacing() const { return _spacing; }
    void setGravity(Gravity gravity);

    /// Brings the item's middle as near to the view's middle as the content allows. An unknown index does nothing.
    void jumpToItem(size_t index) { scrollToItem(index, 0); }
    void scrollToItem(size_t index, float seconds);

    void setSelectionListener(std::function<void(ListView*, ListEvent)> listener)
    {
        _onSelection = std::move(listener);
    }
    /// The item touched last; -1 when there is none.
    int getSelectedIndex() const;

protected:
    void observeTouch(TouchPhase phase, Widget& touched, Touch& touch) override;
    void layOutContent() override;
    std::pair<size_t, size_t> childrenNearView() const override;

private:
    int indexOfItemHolding(const Node* node) const;
    void report(ListEvent event);

    float _spacing = 0;
    Gravity _gravity = Gravity::Start;
    int _selected = -1;
    Ref<Touch> _selectingTouch;
    std::function<void(ListView*, ListEvent)> _onSelection;
    mutable std::pair<size_t, size_t> _nearHint; ///< The children near the view when last asked.
};

} // namespace engine
