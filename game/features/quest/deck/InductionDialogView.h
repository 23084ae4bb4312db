#pragma once

#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// Says that an inventory is full, and leads to its list so that something can be sold.
class InductionDialogView : public LayoutView<InductionDialogView> {
public:
    static constexpr const char* Layout = "QuestMap/InductionDialogView.csb";
    std::function<void(InductionDialogView*)> onPressOk;

    void updateView(bool equipHasSpace, bool materialHasSpace);
    void _onPressOk() { Maybe::call(onPressOk, this); }
};

} // namespace QVN::View
