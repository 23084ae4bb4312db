// The present box's layer, list and rows, its two dialogs and the history of what was taken out.
#pragma once

#include "game/records/InventoryItemDto.h"
#include "game/ui/lists/UIListView.h"

#include <optional>

#include <vector>

namespace QVN::View {

// Only a pointer to it is used below, so the declaration is enough and its header is needed just
// in the source file.
class ButtonView;

// One row, which draws a present but does not know its stock id. The list keeps the id beside this
// data and handles the tap.
class PresentBoxItemView : public LayoutView<PresentBoxItemView> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxItemView.csb";

    struct Param {
        std::string dateText;
        std::string description;
        std::string title;
        unsigned itemId = 0;
        unsigned gender = 0;
        Model::Dto::InventoryType type = Model::Dto::InventoryType::Item;
        // Not drawn by updateView. The list does not sort by it either: rows appear in the order
        // in which the items are handed over.
        unsigned sortTime = 0;
        // Converted to int for the count label, so it has to fit in an int.
        unsigned quantity = 0;
    };

    void updateView(const Param& param);
};

/// A list of presents; the box's and the history's differ only in their file.
class PresentListBase : public UIListView {
public:
    // Keeps the id next to what the row shows, so that a tap can be traced back to its present.
    struct ItemParam {
        unsigned stockId = 0;
        PresentBoxItemView::Param item;
    };
    using Param = std::vector<ItemParam>;

    // Receives the stock id of the tapped row, not its position. It is read at the time of the
    // tap, so it may be set after the list is bound.
    std::function<void(unsigned stockId)> onTap;
    /// Also jumps to the top.
    void updateView(const Param& items);

protected:
    void bind() override;

private:
    // The list's own copy. Rows are filled from it later as well, when the caller's vector may be
    // gone.
    Param _items;
};

class PresentBoxListView : public LayoutView<PresentBoxListView, PresentListBase> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxListView.csb";
};

class PresentBoxReceivedHistoryListView : public LayoutView<PresentBoxReceivedHistoryListView, PresentListBase> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxReceivedHistoryListView.csb";
};

class PresentBoxLayer : public LayoutView<PresentBoxLayer> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxLayer.csb";
    using Action = std::function<void(PresentBoxLayer*)>;

    // Both texts arrive finished. The layer works out one thing itself: whether items is empty,
    // which decides what is visible and where the count stands.
    struct Param {
        PresentListBase::Param items;
        std::string countText;
        std::string pageText;
    };

    // Each handler is given the layer it belongs to, so it needs no pointer of its own to it.
    Action onPressPageLeft, onHoldPageLeft, onPressPageRight, onHoldPageRight;
    Action onPressHistory, onHoldHistory, onPressReceiveAll, onHoldReceiveAll;
    std::function<void(PresentBoxLayer*, unsigned stockId)> onTapPresent;

    void updateView(const Param& param);
    ButtonView* getSecondRightButton();
    void playSlideOut();
    void onEnter() override;

private:
    void bind() override;
    // With slideOut set, both the press and the hold play the closing clip before their handler is
    // called.
    void _forward(const char* name, Action PresentBoxLayer::*onPress, Action PresentBoxLayer::*onHold,
                  bool slideOut = false);
};

class PresentBoxReceiveAllDialog : public LayoutView<PresentBoxReceiveAllDialog> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxReceiveAllDialog.csb";
    struct Param {};
    using Action = std::function<void(PresentBoxReceiveAllDialog*)>;

    Action onPressOk, onHoldOk, onPressCancel, onHoldCancel;
    // Nothing in this dialog depends on data, so Param is empty and this does nothing.
    void updateView(const Param&) {}

private:
    void bind() override;
};

class PresentBoxReceiveResultDialog : public LayoutView<PresentBoxReceiveResultDialog> {
public:
    static constexpr const char* Layout = "Menu/PresentBoxReceiveResultDialog.csb";
    struct Param {
        std::optional<unsigned> itemId; ///< None when the present was not found.
        std::string message;
        // Used together with type to create the thumbnail, and ignored when itemId is empty.
        unsigned gender = 0;
        Model::Dto::InventoryType type = Model::Dto::InventoryType::Item;
    };

    std::function<void(PresentBoxReceiveResultDialog*)> onPressOk, onHoldOk;
    void updateView(const Param& param);

private:
    void bind() override;
};

class PresentBoxReceivedHistoryView : public LayoutView<PresentBoxReceivedHistoryView> {
public:
    // The same type as the list's, so the items pass through to it unconverted.
    static constexpr const char* Layout = "Menu/PresentBoxReceivedHistoryView.csb";
    using Param = PresentListBase::Param;

    std::function<void(PresentBoxReceivedHistoryView*)> onPressReceive, onHoldReceive;
    void updateView(const Param& items);
    void playSlideOut();
    void onEnter() override;

private:
    void bind() override;
};

} // namespace QVN::View
