// What the equipment and monster encyclopedias share: every listed master row, in order, with what the hunter's
// records say of it, the grid and the layer of two grids (all, or the recorded only) that show it, and the view model
// that fills them. The two lists are twins, so both are made from the templates below.
#pragma once

#include "game/base/Maybe.h"
#include "game/base/ScopedRef.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/binding/LayoutView.h"
#include "game/ui/buttons/ButtonView.h"
#include "game/ui/buttons/ToggleButtonView.h"
#include "game/ui/lists/UIListView.h"
#include "game/ui/viewmodel/BaseViewModel.h"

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

/// A cell whose look is a `Thumbnail`: `Self::show(thumbnail, entry, grid)` draws a known or an unknown entry on it.
template <class Self, class Thumbnail, class GridParam>
class LibraryThumbnailCell : public LibraryIconView {
public:
    static Self* create() { return engine::make<Self>(); }

    bool init() override
    {
        if (!ButtonView::init())
            return false;
        _thumbnail = Thumbnail::create();
        return initWith(_thumbnail);
    }

    void fill(const LibraryIconParam& entry, const GridParam& grid)
    {
        Self::show(*_thumbnail, entry, grid);
        fillButton(entry, _thumbnail);
    }

private:
    Thumbnail* _thumbnail = nullptr;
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

/// A list's view model: its entries, what the hunter's records say of them, and the layer that shows both.
/// `Self::fillParam(param)` gives the layer what it needs beyond the entries.
template <class Self, class Layer>
class LibraryListViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<Self> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    using RecordState = LibraryEntries::RecordState;

    /// Only stores the layer: it is filled once the records have arrived.
    void setTargetView(Layer* layer) { _layer.reset(layer); }

    void updateTargetView()
    {
        if (_layer)
            _layer->updateView(_param);
    }

    void updateViewParam()
    {
        _param = {};
        static_cast<Self*>(this)->fillParam(_param);
        _entries.build(_param.normal.items, _param.neat.items,
                       [this](uint32_t id) { return weakly(this, &LibraryListViewModel::onOpenDetail, unsigned(id)); });
    }

    /// Clears the entry's badge; a known entry then opens its detail.
    void onOpenDetail(unsigned id)
    {
        const bool known = _entries.tap(id);
        updateViewParam();
        if (known)
            Maybe::call(openDetailCallback, id);
    }

    const typename Layer::Param& getParam() const { return _param; }
    const RecordState& recordState(unsigned id) const { return _entries.state(id); }

    std::function<void(unsigned id)> openDetailCallback;

protected:
    /// Lists every row whose state is 1, by its order number.
    template <class Rows>
    explicit LibraryListViewModel(const Rows& rows) : _entries(rows)
    {
    }

    /// Applies the records that `request` brings, each to the entry that its `id` names, then fills the layer, and
    /// calls `done` whatever came back, unless this is gone.
    template <class Request, class Record>
    void requestRecords(const Request& request, uint32_t Record::*id, const Done& done)
    {
        request.send(weakly(
            this, [this, id, done](bool ok, std::vector<Record>& records, const Model::Dto::ErrorCodeDto& error) {
                if (ok) {
                    for (const Record& record : records)
                        _entries.record(record.*id, record.badge != 0);
                    updateViewParam();
                    updateTargetView();
                }
                Maybe::call(done, ok, error);
            }));
    }

private:
    Helper::ScopedRef<Layer> _layer;
    typename Layer::Param _param;
    LibraryEntries _entries;
};

} // namespace ViewModel
} // namespace QVN
