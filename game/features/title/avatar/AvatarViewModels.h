// The requests that create a hunter and change its look. An answer is dropped once `owner` has left the stage.
#pragma once

#include "game/base/SharedHelpers.h"
#include "game/records/AppearanceDto.h"
#include "game/records/ErrorCodeDto.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace engine {
class Node;
}

namespace QVN::ViewModel {

class AvatarMakingViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<AvatarMakingViewModel> {
public:
    using Callback = std::function<void(bool ok, const Model::Dto::ErrorCodeDto&)>;

    void requestHunterAppearances(Callback callback, unsigned hunterId, const Model::Dto::AppearanceDto& appearance,
                                  Model::AvatarGender gender, unsigned isFree, engine::Node* owner);
};

class NameInputViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<NameInputViewModel> {
public:
    using Callback = AvatarMakingViewModel::Callback;

    void requestHunterCreate(Callback callback, const std::string& name, int gender,
                             const Model::Dto::AppearanceDto& appearance, engine::Node* owner);
};

} // namespace QVN::ViewModel
