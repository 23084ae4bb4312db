// What the monster encyclopedia shows: every listed monster with what the hunter's records say of it, and the detail
// of one monster with the areas it appears in, as far as the hunter's progress reveals them.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/library/MonsterLibraryViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class MonsterLibraryViewModel : public LibraryListViewModel<MonsterLibraryViewModel, View::MonsterLibraryLayer> {
public:
    MonsterLibraryViewModel();

    void requestMonsterLibrary(const Done& done);
    static void fillParam(View::MonsterLibraryLayer::Param&) {}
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
