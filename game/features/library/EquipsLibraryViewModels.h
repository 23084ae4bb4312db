// What the equipment encyclopedia shows: every listed piece with what the hunter's records say of it, and the detail
// of one piece at its final state.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/features/library/EquipsLibraryViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class EquipsLibraryViewModel : public LibraryListViewModel<EquipsLibraryViewModel, View::EquipsLibraryLayer> {
public:
    EquipsLibraryViewModel();

    void requestEquipsLibrary(const Done& done);
    /// The thumbnails show the hunter's variant.
    static void fillParam(View::EquipsLibraryLayer::Param& param);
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
