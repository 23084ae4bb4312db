// Turns the player's play records and login days into the texts of the play-record view. Nothing is requested: the
// texts come from the hunter and account tables as they stand.
#pragma once

#include "game/features/menu/records/PlayInfoView.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::Model::Dto {
struct HunterDto;
struct UserDto;
} // namespace QVN::Model::Dto

namespace QVN::ViewModel {

class PlayInfoViewModel : public BaseViewModel, public Helper::CreateSharedHelper<PlayInfoViewModel> {
public:
    /// Fills the view at once.
    void setTargetView(View::PlayInfoView* view);
    void updateTargetView();

    /// `now` is the server's time, for the time since the hunter was made.
    static View::PlayInfoView::Param makeParam(const Model::Dto::UserDto& user, const Model::Dto::HunterDto& hunter,
                                               uint32_t now);
    /// `part` of `whole` in whole per cent, from 0 to 100; 0 when `whole` is.
    static unsigned percent(uint64_t part, uint64_t whole);

private:
    engine::Ref<View::PlayInfoView> _view;
};

} // namespace QVN::ViewModel
