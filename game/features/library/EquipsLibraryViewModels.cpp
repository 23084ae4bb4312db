/*
 * Supplies the equipment list with master rows and the hunter's records, and computes the detail
 * of a single piece from the master tables. The detail is built in two steps: updateViewParam
 * gathers the data into _param, and updateTargetView hands it to the layer if there is one. The
 * constructor does the first step and setTargetView the second, so a later change of data needs
 * both calls, in that order.
 */
#include "game/features/library/EquipsLibraryViewModels.h"

#include "game/model/GlobalContext.h"
#include "game/model/api/RankingRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/status/HunterStatusParams.h"

namespace QVN::ViewModel {

using namespace Model;

namespace {

// Wraps the getter because it takes a named bool by reference, which the constructor's initializer
// list below could not provide.
const EquipsModel::Rows& equips()
{
    bool newest = false;
    return EquipsModel::getInstance()->GetEquips(newest);
}

} // namespace

EquipsLibraryViewModel::EquipsLibraryViewModel() : LibraryListViewModel(equips()) {}

void EquipsLibraryViewModel::requestEquipsLibrary(const Done& done)
{
    // The member pointer tells the shared code which field of a record holds the id of the piece.
    requestRecords(API::EquipRecordsAllGetRequest(GetGlobalContext()->hunterId), &Dto::EquipRecordsDto::equip_id, done);
}

void EquipsLibraryViewModel::fillParam(View::EquipsLibraryLayer::Param& param)
{
    // Known entries are drawn for this gender, so both sets of grid settings get the same value.
    param.normal.gender = param.neat.gender = static_cast<uint32_t>(HunterModel::getInstance()->GetHunter().gender);
}

// The detail.

EquipLibraryDetailViewModel::EquipLibraryDetailViewModel(unsigned equipId) : _equipId(equipId)
{
    updateViewParam();
}

void EquipLibraryDetailViewModel::setTargetView(View::EquipsLibraryDetailLayer* layer)
{
    _layer.reset(layer);
    updateTargetView();
}

void EquipLibraryDetailViewModel::updateTargetView()
{
    if (_layer)
        _layer->updateView(_param);
}

void EquipLibraryDetailViewModel::updateViewParam()
{
    bool newest = false;
    // The hunter is needed because the name, the story and the picture can depend on who wears the
    // piece.
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter(newest);
    const auto& equips = EquipsModel::getInstance()->GetEquips(newest);
    const auto& rarities = RaritiesModel::getInstance()->GetRaritiesByIdType(newest);
    const auto& skills = SkillsModel::getInstance()->GetSkills(newest);

    View::EquipsLibraryDetailLayer::Param param;
    HunterFormulaHelper::doIfDataExists(
        _equipId, equips, rarities, [&](const Dto::EquipDto& equip, const Dto::RarityDto& rarity) {
            // May be null. The piece is shown all the same, with a placeholder text for the skill
            // further down.
            const Dto::SkillDto* skill = HunterFormulaHelper::getValueByKey(skills, equip.skill_id);
            param.equipId = equip.id;
            param.name = EquipLogic::getEquipName(equip, hunter);
            param.story = EquipLogic::getEquipStory(equip, hunter);
            param.status = QVN::Helper::HunterStatusViewMiniHelper::createFinalParam(equip, rarity, skill);
            param.imagePath =
                "equips/e_" +
                ResourceConstants::getEquipBasePath(equip.id, equip.gender, static_cast<unsigned>(hunter.gender)) +
                ".png";
            param.weaponType = equip.weapon_type;
            // Element ids count from 1 and the enum from 0: id 3 becomes value 2, and id 8 becomes
            // 7. The range check keeps an id of 0 from wrapping around in the subtraction; ids
            // outside 1 to 8 get the default value.
            param.elementType = equip.element_id >= 1 && equip.element_id <= 8
                                    ? Dto::ElementType::ElementType(equip.element_id - 1)
                                    : Dto::ElementType::ElementType{};
            param.equipType = equip.type;
            param.rarity = int32_t(equip.rarity);
            param.skill = skill ? View::SkillDetailItemView::Param{skill->name, skill->story}
                                : View::SkillDetailItemView::Param{"スキルなし", ""};
        });
    // The record is built apart and replaced as a whole, so when a piece or rarity is missing,
    // nothing of an earlier result remains.
    _param = std::move(param);
}

} // namespace QVN::ViewModel
