// Loads the hunters with whom the player has private messages, and clears the new-message mark.
#pragma once

#include "game/features/menu/messages/MessageViews.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class MessageViewModel : public BaseViewModel,
                         public Helper::CreateSharedHelper<MessageViewModel>,
                         public Helper::enable_smartptr_from_this<MessageViewModel> {
public:
    void setTargetView(View::MessageLayer* layer) { _layer = layer; }
    /// Sends the reset and does not wait for it.
    void resetMessageArrival();
    /// Shows the server's first page. `done` follows every end, also a failure, so that an indicator never stays.
    void updateTargetView(std::function<void()> done);

private:
    engine::Ref<View::MessageLayer> _layer;
};

} // namespace QVN::ViewModel
