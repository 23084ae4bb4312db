// What the equipment encyclopedia shows: every listed piece with what the hunter's records say of it, and the detail
// of one piece at its final state.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/library/EquipsLibraryViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/records/RankingDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class EquipsLibraryViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<EquipsLibraryViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    using RecordState = LibraryEntries::RecordState;

    /// Lists every piece whose state is 1, by its order number.
    EquipsLibraryViewModel();

    /// Only stores the layer: it is filled once the records have arrived.
    void setTargetView(View::EquipsLibraryLayer* layer) { _layer.reset(layer); }
    void updateTargetView();
    /// Applies the hunter's records, then fills the layer, and calls `done` whatever came back, unless this is gone.
    void requestEquipsLibrary(const Done& done);
    void updateViewParam();
    /// Clears the entry's badge; a known entry then opens its detail.
    void onOpenDetail(unsigned equipId);

    const View::EquipsLibraryLayer::Param& getParam() const { return _param; }
    const RecordState& recordState(unsigned equipId) const { return _entries.state(equipId); }

    std::function<void(unsigned equipId)> openDetailCallback;

private:
    void _applyRecords(const std::vector<Model::Dto::EquipRecordsDto>& records);

    Helper::ScopedRef<View::EquipsLibraryLayer> _layer;
    View::EquipsLibraryLayer::Param _param;
    LibraryEntries _entries;
};

class EquipLibraryDetailViewModel : public BaseViewModel,
                                    public Helper::enable_smartptr_from_this<EquipLibraryDetailViewModel> {
public:
    /// A missing piece or rarity leaves the empty record.
    explicit EquipLibraryDetailViewModel(unsigned equipId);

    void setTargetView(View::EquipsLibraryDetailLayer* layer);
    void updateTargetView();
    void updateViewParam();
    const View::EquipsLibraryDetailLayer::Param& getParam() const { return _param; }

private:
    unsigned _equipId;
    Helper::ScopedRef<View::EquipsLibraryDetailLayer> _layer;
    View::EquipsLibraryDetailLayer::Param _param;
};

} // namespace QVN::ViewModel
