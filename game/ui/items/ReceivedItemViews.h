// Sets of received items, as thumbnails.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

namespace zadurodi {
class GridLayoutView;
}

namespace QVN::View {

class UIGridLayoutView;

namespace Common {

/// The result of a draw: thumbnails that stay hidden until they are told to appear.
class GetItemSequenceShowView : public engine::ColorLayer, public HoldsLayout<GetItemSequenceShowView> {
public:
    /// One thumbnail's frame, with the clip that makes it appear.
    static constexpr const char* Layout = "QuestResult/QuestResultDropItem.csb";
    struct Param {
        std::vector<unsigned> equipIds, materialIds;
    };

    /// The count is only a hint; the grid takes what `updateView` gives it.
    static GetItemSequenceShowView* create(int count, engine::Size gridSize);
    void setGridContentSize(engine::Size size);

    void updateView(const Param& param);
    void showGetItemAnimation();
    /// Puts every item in its final pose.
    void skipShowAnimation();
    /// Whether every item has begun to appear.
    bool isAnimationCompleted() const { return _animationCompleted; }

private:
    void createGetItemViews(engine::Size gridSize);
    void _addItem(engine::Node* thumbnail);

    zadurodi::GridLayoutView* _grid = nullptr;
    bool _animationCompleted = false;
};

} // namespace Common

/// What a quest has dropped.
class GetResultDropItemGridView : public LayoutView<GetResultDropItemGridView> {
public:
    static constexpr const char* Layout = "QuestResult/GetResultDropItemGridView.csb";

    /// 0 is none. Equipment wins over a material.
    struct IconParam {
        unsigned equipId = 0, materialId = 0;
    };
    struct Param {
        std::vector<IconParam> items;
    };

    void updateView(const Param& param);

private:
    void bind() override;

    std::vector<IconParam> _items;
    UIGridLayoutView* _grid = nullptr;
};

} // namespace QVN::View
