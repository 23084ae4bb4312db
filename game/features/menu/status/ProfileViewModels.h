// The own hunter's profile editor and its title picker: what they show, and the requests that save them.
#pragma once

#include "game/features/menu/status/ProfileViews.h"
#include "game/model/api/BaseAPIRequest.h"
#include "game/ui/viewmodel/BaseViewModel.h"

namespace QVN::ViewModel {

class ProfileViewModel : public BaseViewModel, public Helper::enable_smartptr_from_this<ProfileViewModel> {
public:
    using Done = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;
    using SystemEvent = Model::API::BaseAPIRequest::SystemEventCompletion;

    /// Starts from the own hunter's record.
    ProfileViewModel();

    View::ProfileLayer::Param getViewParam() const;
    void setHunterName(const std::string& text) { _name = text; }
    void setComment(const std::string& text) { _comment = text; }
    void setDesination(unsigned titleId) { _titleId = titleId; }
    unsigned getDesination() const { return _titleId; }
    /// Whether the hunter as the tables hold them has this profile, as once it is saved.
    bool isStored() const;

    bool hasPlatformDependentCharsInHunterName() const;
    bool hasPlatformDependentCharsInComment() const;

    void requestGetHunterProfile(Done done, SystemEvent onEvent = {});
    /// Name, title and comment, always all three.
    void requestUpdateHunterProfile(Done done, SystemEvent onEvent = {});

private:
    std::string _name, _code;
    unsigned _titleId = 0;
    unsigned _hunterId = 0;
    std::string _comment;
};

class DesignationSelectViewModel : public BaseViewModel {
public:
    void setTargetView(View::DesignationSelectLayer* layer) { _layer = layer; }
    /// Every owned title that has a row, in the order in which the player's titles are stored.
    void updateTargetView();

private:
    engine::Ref<View::DesignationSelectLayer> _layer;
};

} // namespace QVN::ViewModel
