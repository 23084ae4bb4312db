// What the equipment and monster encyclopedias share: every listed master row, in order, with what the hunter's
// records say of it, and the grid and the layer of two grids (all, or the recorded only) that show it.
#pragma once

#include "game/ui/binding/LayoutView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "game/ui/lists/UIListView.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {
class Text;
}

namespace QVN {
namespace View {

struct LibraryIconParam {
    uint32_t id = 0;
    /// The hunter has a record: the thumbnail is shown and a tap opens the detail.
    bool known = false;
    /// The record's new mark; the cell does not show it.
    bool badge = false;
    std::function<void()> onTap;
};

/// A cell: a button whose look is the thumbnail. A dragged touch cancels it, so the grid scrolls.
class LibraryIconView : public ButtonView {
public:
    /// Every cell's thumbnail has this size; the cell is laid out smaller, so neighbours overlap a little.
    static const engine::Size& getContentSize(const LibraryIconParam& entry);
    using ButtonView::getContentSize;

protected:
    bool initWith(engine::Node* thumbnail);
    /// Clears the label and takes the entry's tap.
    void fillButton(const LibraryIconParam& entry, engine::Node* thumbnail);

private:
    engine::Text* _label = nullptr;
};

/// `Cell::fill(entry, param)` draws one entry; `Param` has the `items`.
template <class Self, class Cell, class Param>
class LibraryGridView : public LayoutView<Self> {
public:
    static constexpr engine::Size CellSize{96, 96};

    void updateView(const Param& param)
    {
        this->lazyInit();
        _param = param;
        if (!_grid)
            return;
        _grid->resetAllItem();
        _grid->updateView(true);
    }

    void jumpTop()
    {
        this->lazyInit();
        if (_grid)
            _grid->jumpToTop();
    }

    UIGridLayoutView* getGrid() const
    {
        this->lazyInit();
        return _grid;
    }

private:
    void bind() override
    {
        _grid = this->template child<UIGridLayoutView>("grid");
        if (_grid)
            _grid->template reuseItems<Cell>(CellSize, _param.items,
                                             [this](Cell* cell, unsigned i) { cell->fill(_param.items[i], _param); });
    }

    UIGridLayoutView* _grid = nullptr;
    Param _param;
};

/// The full grid and the grid of recorded entries, one shown at a time by "button_switch".
template <class Self, class Grid>
class LibraryListLayer : public LayoutView<Self> {
public:
    struct Param {
        typename Grid::Param normal, neat;
    };

    void updateView(const Param& param)
    {
        this->lazyInit();
        if (_normal)
            _normal->updateView(param.normal);
        if (_neat) {
            _neat->updateView(param.neat);
            _neat->setVisible(false);
        }
        if (auto* toggle = this->template child<ToggleButtonView>("button_switch")) {
            toggle->setEnableSelectStateOn(false);
            toggle->setSwallowsTouch(true);
            toggle->pressAction = weakly(this, [this](ToggleButtonView*, bool checked) { _showNeat(checked); });
        }
    }

private:
    void bind() override
    {
        _normal = this->template child<Grid>("grid_normal");
        _neat = this->template child<Grid>("grid_neat");
    }

    void _showNeat(bool neat)
    {
        Maybe::setVisible(_normal, !neat);
        Maybe::setVisible(_neat, neat);
        if (Grid* shown = neat ? _neat : _normal)
            shown->jumpTop();
    }

    Grid* _normal = nullptr;
    Grid* _neat = nullptr;
};

} // namespace View

namespace ViewModel {

/// The listed rows of a master and the hunter's records of them.
class LibraryEntries {
public:
    struct RecordState {
        bool known = false;
        bool badge = false;
    };

    /// Keeps every row whose state is 1, ordered by `seq`; equal ones in no fixed order.
    template <class Rows>
    explicit LibraryEntries(const Rows& rows)
    {
        for (const auto& [id, row] : rows) {
            if (row.state != 1)
                continue;
            _states.try_emplace(row.id);
            _entries.emplace_back(row.id, row.seq);
        }
        std::sort(_entries.begin(), _entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    }

    /// Also remembers ids that are not listed; they are shown nowhere.
    void record(uint32_t id, bool badge);
    /// Clears the mark. True when the entry is known.
    bool tap(uint32_t id);
    /// Fills the full and the recorded-only lists, in order.
    void build(std::vector<View::LibraryIconParam>& normal, std::vector<View::LibraryIconParam>& neat,
               const std::function<std::function<void()>(uint32_t id)>& tapOf) const;

    const std::vector<std::pair<uint32_t, uint32_t>>& entries() const { return _entries; }
    const RecordState& state(uint32_t id) const { return _states.at(id); }

private:
    /// Id and order number.
    std::vector<std::pair<uint32_t, uint32_t>> _entries;
    std::unordered_map<uint32_t, RecordState> _states;
    std::set<uint32_t> _recordedIds;
};

} // namespace ViewModel
} // namespace QVN
