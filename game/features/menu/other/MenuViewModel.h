// The address of the community portal, which carries a one-time token. The address is a secret: it is opened, never
// logged or shown.
#pragma once

#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

#include <string>

namespace QVN::ViewModel {

class MenuViewModel : public BaseViewModel,
                      public Helper::CreateSharedHelper<MenuViewModel>,
                      public Helper::enable_smartptr_from_this<MenuViewModel> {
public:
    /// The address is empty when no token could be had; `result` says why. An app-wide notice, which shows its own
    /// dialog, ends it too.
    using Done = std::function<void(const Model::Dto::ErrorCodeDto& result, const std::string& address)>;
    void GetCommunityURL(Done done);

private:
    std::string _token;
};

} // namespace QVN::ViewModel
