// What the detail screen of one owned piece shows, gathered once from the stored rows, and its lock requests.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/ui/status/EquipDetailView.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class EquipDetailViewModel : public BaseViewModel,
                             public Helper::CreateSharedHelper<EquipDetailViewModel>,
                             public Helper::enable_smartptr_from_this<EquipDetailViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;
    using SystemEvent = Model::API::BaseAPIRequest::SystemEventCompletion;

    /// A piece or master row that is missing leaves the blank record, with `present` false.
    explicit EquipDetailViewModel(unsigned hunterEquipId);

    void setTargetView(View::EquipDetailView* view);
    /// Draws the record as it is; nothing is read again.
    void updateTargetView();
    /// Reaches the screen with the next `updateTargetView`.
    void setLock(bool locked) { _param.locked = locked; }
    /// Takes the lock as the stored row holds it now, once a lock request that was given up is settled.
    void readLock();
    const View::EquipDetailView::Param& getParam() const { return _param; }

    /// Neither touches the record: the screen follows a success with `setLock`.
    void sendLock(Done done, std::vector<unsigned> ids, SystemEvent onSystemEvent = {});
    void sendUnlock(Done done, std::vector<unsigned> ids, SystemEvent onSystemEvent = {});

private:
    View::EquipDetailView::Param _param;
    Helper::ScopedRef<View::EquipDetailView> _view;
    unsigned _hunterEquipId;
};

} // namespace QVN::ViewModel
