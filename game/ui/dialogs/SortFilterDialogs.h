// The two pages on which the player orders and filters an equipment list. Their holder fills them, reads the choice
// back and acts on their buttons; they keep nothing but what their toggles show.
#pragma once

#include "game/model/contexts/SortFilterContext.h"
#include "game/ui/binding/LayoutView.h"

namespace QVN::View {

/// The buttons that both pages have. `Self` is the page.
template <class Self>
class SortFilterPage : public LayoutView<Self> {
public:
    using Callback = std::function<void(Self*)>;

    Callback onClose, onCloseHold, onReset, onResetHold, onCancel, onCancelHold;
    Callback onOk, onOkHold, onSort, onSortHold, onFilter, onFilterHold;

protected:
    void bindButtons();
};

class SortDialogLayer : public SortFilterPage<SortDialogLayer> {
public:
    static constexpr const char* Layout = "Common/SortDialogLayer.csb";

    struct Param {
        int sortType = 0;
    };

    /// A sort type that the page does not offer shows as newest first.
    void updateView(const Param& param);
    int getSortType() const;

private:
    void bind() override;
    void selectSortKey(size_t key);
    void setAscending(bool ascending);

    size_t _sortKey = 0;
    bool _ascending = false;
};

class FilterDialogLayer : public SortFilterPage<FilterDialogLayer> {
public:
    static constexpr const char* Layout = "Common/FilterDialogLayer.csb";

    using Param = Model::FilterParam;

    void updateView(const Param& param);
    Model::FilterParam getFilterParam() const;

private:
    void bind() override { bindButtons(); }
    /// Calls `visit(toggle, the set of its category, its value)`.
    void forEachToggle(auto& param, auto visit) const;
};

} // namespace QVN::View
