// What the mission dialogs show of one master row and the player's progress on it.
#pragma once

#include "game/features/home/missions/MissionViews.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

// Fills the accepted dialog. Call setTargetView first: updateTargetView without a view does
// nothing.
class MissionAcceptedDialogViewModel : public BaseViewModel,
                                       public Helper::enable_smartptr_from_this<MissionAcceptedDialogViewModel> {
public:
    void setTargetView(View::MissionAcceptedDialogView* view) { _view.reset(view); }
    void updateTargetView(unsigned missionId, bool daily);
    // Needs no view and takes the time as an argument, so the same tables and `now` give the same
    // Param.
    static View::MissionAcceptedDialogView::Param describe(unsigned missionId, bool daily, unsigned now);

private:
    Helper::ScopedRef<View::MissionAcceptedDialogView> _view;
};

// Fills the dialog for a reward just received, with the same order of calls; it uses neither the
// time nor the player's progress.
class MissionReceivedDialogViewModel : public BaseViewModel,
                                       public Helper::enable_smartptr_from_this<MissionReceivedDialogViewModel> {
public:
    void setTargetView(View::MissionReceivedDialogView* view) { _view.reset(view); }
    void updateTargetView(unsigned missionId, bool daily);
    static View::MissionReceivedDialogView::Param describe(unsigned missionId, bool daily);

private:
    Helper::ScopedRef<View::MissionReceivedDialogView> _view;
};

} // namespace QVN::ViewModel
