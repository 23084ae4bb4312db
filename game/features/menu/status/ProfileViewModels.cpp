/*
 * Keeps the edited copy of the player's profile and lists the titles to choose from. The profile
 * is copied out of the hunter table once, changed by the setters, and sent whole; isStored later
 * compares that copy with the table. The picker's list joins the player's earned rows with the
 * master table that holds the names.
 */
#include "game/features/menu/status/ProfileViewModels.h"

#include "game/base/PlatformDependentCharactersHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/tables/master/CommendsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/ProgressModels.h"

#include <map>

namespace QVN::ViewModel {

using namespace Model;

ProfileViewModel::ProfileViewModel()
{
    // The strings are copied, so edits never touch the table's record.
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter();
    _name = hunter.name;
    _code = hunter.code;
    _titleId = hunter.commend_id;
    _hunterId = static_cast<unsigned>(context().hunterId);
    _comment = hunter.introduction;
}

View::ProfileLayer::Param ProfileViewModel::getViewParam() const
{
    View::ProfileLayer::Param param{.name = _name, .code = _code};
    bool isNewest = false;
    Dto::CommendDto title;
    // For a title that is not in the master table titleName stays empty, while name, code and
    // comment are still shown.
    if (CommendsModel::getInstance()->GetCommend(_titleId, isNewest, title))
        param.titleName = title.name;
    // A title without a row would leave the comment out too, and the editor would then save an empty one.
    param.comment = _comment;
    return param;
}

// Reads the table afresh on each call. If the title was changed from 3 to 7 and the table still
// has 3, the answer is false even though name and comment match. The code is not compared, as it
// cannot be edited here.
bool ProfileViewModel::isStored() const
{
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter();
    return hunter.name == _name && hunter.commend_id == _titleId && hunter.introduction == _comment;
}

bool ProfileViewModel::hasPlatformDependentCharsInHunterName() const
{
    return !Helper::PlatformDependentCharactersHelper::isStringEnabled(_name);
}

bool ProfileViewModel::hasPlatformDependentCharsInComment() const
{
    return !Helper::PlatformDependentCharactersHelper::isStringEnabled(_comment);
}

void ProfileViewModel::requestGetHunterProfile(Done done, SystemEvent onEvent)
{
    // The hunter in the reply is dropped and only the outcome is passed on, so the members keep
    // their values.
    API::HunterGetRequest(_hunterId).send(
        weakly(this, [done](const Dto::ErrorCodeDto& error,
                            const Dto::HunterLiteDto&) { Maybe::call(done, error.succeeded(), error); }),
        onEvent);
}

void ProfileViewModel::requestUpdateHunterProfile(Done done, SystemEvent onEvent)
{
    API::HunterProfileUpdateRequest(_hunterId).send(
        {.name = _name, .commend_id = _titleId, .introduction = _comment},
        weakly(this, [done](const Dto::ErrorCodeDto& error) { Maybe::call(done, error.succeeded(), error); }), onEvent);
}

void DesignationSelectViewModel::updateTargetView()
{
    if (!_layer)
        return;
    View::DesignationSelectLayer::Param param;
    bool isNewest = false;
    // The rows are kept by their id, in the order in which they were earned.
    std::map<unsigned, Dto::HunterCommendDto> owned;
    // The map sorts by the row's id, not by the title's: row 5 with title 40 comes before row 9
    // with title 12.
    for (const auto& [id, row] : HunterCommendsModel::getInstance()->GetHunterCommends(isNewest))
        owned.emplace(id, row);
    for (const auto& [id, earned] : owned) {
        Dto::CommendDto title;
        // The item carries commend_id, not the row's id, since that is what the profile stores. A
        // title without a master row is skipped.
        if (CommendsModel::getInstance()->GetCommend(earned.commend_id, isNewest, title))
            param.items.push_back({earned.commend_id, title.name});
    }
    // Also sent when empty, which lets the list show its no-data state.
    _layer->updateView(param);
}

} // namespace QVN::ViewModel
