// What the monster encyclopedia shows: every listed monster with what the hunter's records say of it, and the detail
// of one monster with the areas it appears in, as far as the hunter's progress reveals them.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/library/MonsterLibraryViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/records/RankingDtos.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class MonsterLibraryViewModel : public BaseViewModel,
                                public Helper::enable_smartptr_from_this<MonsterLibraryViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    using RecordState = LibraryEntries::RecordState;

    MonsterLibraryViewModel();

    void setTargetView(View::MonsterLibraryLayer* layer) { _layer.reset(layer); }
    void updateTargetView();
    /// Applies the hunter's records, then fills the layer, and calls `done` whatever came back, unless this is gone.
    void requestMonsterLibrary(const Done& done);
    void updateViewParam();
    void onOpenDetail(unsigned monsterId);

    const View::MonsterLibraryLayer::Param& getParam() const { return _param; }
    const RecordState& recordState(unsigned monsterId) const { return _entries.state(monsterId); }

    std::function<void(unsigned monsterId)> openDetailCallback;

private:
    Helper::ScopedRef<View::MonsterLibraryLayer> _layer;
    View::MonsterLibraryLayer::Param _param;
    LibraryEntries _entries;
};

class MonsterLibraryDetailViewModel : public BaseViewModel,
                                      public Helper::enable_smartptr_from_this<MonsterLibraryDetailViewModel> {
public:
    explicit MonsterLibraryDetailViewModel(unsigned monsterId);

    void setTargetView(View::MonsterLibraryDetailLayer* layer);
    void updateTargetView();
    void updateViewParam();
    const View::MonsterLibraryDetailLayer::Param& getParam() const { return _param; }

private:
    unsigned _monsterId;
    Helper::ScopedRef<View::MonsterLibraryDetailLayer> _layer;
    View::MonsterLibraryDetailLayer::Param _param;
};

} // namespace QVN::ViewModel
