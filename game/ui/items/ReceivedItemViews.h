// Sets of received items, as thumbnails.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "platform/engine/scene/Layer.h"

namespace QVN::View {

class UIGridLayoutView;

namespace Common {

/// The result of a draw: thumbnails that stay hidden until they are told to appear, in rows of five about the middle
/// of the area, each row centred, so that a short last row stands where the player looks, and a lone prize, larger, in
/// the middle.
class GetItemSequenceShowView : public engine::ColorLayer, public HoldsLayout<GetItemSequenceShowView> {
public:
    /// One thumbnail's frame, with the clip that makes it appear.
    static constexpr const char* Layout = "QuestResult/QuestResultDropItem.csb";
    struct Param {
        std::vector<unsigned> equipIds, materialIds;
    };

    /// The count is only a hint; the area takes what `updateView` gives it.
    static GetItemSequenceShowView* create(int count, engine::Size gridSize);
    void setGridContentSize(engine::Size size);
    /// The centre of item `index` of `count` in an area of that size, from its bottom-left corner.
    static engine::Vec2 placeOf(size_t index, size_t count, engine::Size area);

    void updateView(const Param& param);
    void showGetItemAnimation();
    /// Puts every item in its final pose.
    void skipShowAnimation();
    /// Whether every item has begun to appear.
    bool isAnimationCompleted() const { return _animationCompleted; }

private:
    void _addItem(engine::Node* thumbnail);

    std::vector<engine::Ref<engine::Node>> _items;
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
