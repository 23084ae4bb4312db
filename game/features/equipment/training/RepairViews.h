// The training slots: the list, its rows (vacant, training with a live countdown, or the extension frame) and the
// dialog that offers to finish a training at once for crystals.
#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

class UIListView;

class RepairListItemView : public LayoutView<RepairListItemView> {
public:
    static constexpr const char* Layout = "Repair/RepairListItemViewV2.csb";
    enum State : int32_t { Vacancy = 0, Training = 1, Extension = 2 };

    struct Param {
        uint32_t hunterEquipId = 0;
        uint32_t endAt = 0;
        std::string name, levelText, nextLevelText;
        uint32_t rarity = 0;
        uint32_t gender = 0;
        int32_t state = Vacancy;
        /// The slot the server knows the row by; the extension row carries the slot it would add.
        uint32_t slotNo = 0;
    };
    using Action = std::function<void(RepairListItemView*)>;
    Action emptyPressCallback, extensionPressCallback, repairPressCallback, completePressCallback;

    void updateView(const Param& param);
    void update(float seconds) override;
    void onEnter() override;
    bool isComplete() const { return _complete; }
    const Param& getParam() const { return _param; }

private:
    void bind() override;
    void _showTimeLeft(uint32_t secondsLeft);

    Param _param;
    bool _complete = false;
};

class RepairListView : public LayoutView<RepairListView> {
public:
    static constexpr const char* Layout = "Repair/RepairListView.csb";
    struct Param {
        std::vector<RepairListItemView::Param> items;
    };
    std::function<void(RepairListView*, unsigned slot)> emptyPressCallback, completePressCallback,
        extensionPressCallback;
    std::function<void(RepairListView*, unsigned slot, unsigned endAt)> repairPressCallback;

    void updateView(const Param& param);

private:
    void bind() override;

    UIListView* _list = nullptr;
    std::vector<RepairListItemView::Param> _items;
};

class RepairShortcutDialogView : public LayoutView<RepairShortcutDialogView> {
public:
    static constexpr const char* Layout = "Repair/RepairShortcutDialogView.csb";
    struct Param {
        uint32_t cost = 0;
    };
    using Action = std::function<void(RepairShortcutDialogView*)>;
    Action okPressCallback, okHoldCallback, cancelPressCallback, cancelHoldCallback;

    void updateView(const Param& param);

private:
    void bind() override;
};

/// Seconds until `endAt` by the server's clock; 0 once it has passed.
uint32_t repairSecondsLeft(uint32_t endAt);

} // namespace QVN::View
