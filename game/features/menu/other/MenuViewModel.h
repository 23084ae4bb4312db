// The address of the community portal, which carries a one-time token. The address is a secret: it is opened, never
// logged or shown.
#pragma once

#include "game/ui/viewmodel/BaseViewModel.h"

#include <string>

namespace QVN::ViewModel {

class MenuViewModel : public BaseViewModel,
                      public Helper::CreateSharedHelper<MenuViewModel>,
                      public Helper::enable_smartptr_from_this<MenuViewModel> {
public:
    /// Empty when no token could be had.
    void GetCommunityURL(std::function<void(const std::string& address)> done);

private:
    std::string _token;
};

} // namespace QVN::ViewModel
