/*
 * Gathers everything the detail view shows about one owned piece into a single record, then hands
 * that record to whichever view is attached. The constructor does all the table lookups, so later
 * redraws cost no reads but also show no new data. Lock changes take two steps: `setLock` or
 * `readLock` alters the record, and `updateTargetView` makes it visible. The lock requests only
 * report their outcome to the caller.
 */
#include "game/features/equipment/list/EquipDetailViewModel.h"

#include "game/model/api/EquipRequests.h"
#include "game/model/equipment/EquipItemDataHelper.h"
#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/status/HunterStatusParams.h"

namespace QVN::ViewModel {

using namespace Model;
namespace Formula = HunterFormulaHelper;

namespace {

/// The summary's element counts from the first element after the neutral one; anything else shows as the first.
Dto::ElementType::ElementType summaryElement(unsigned elementId)
{
    // Id 2 becomes value 1 and id 8 becomes value 7, while 0, 1 and 9 all give value 0. The lower
    // bound also keeps the unsigned subtraction from wrapping for id 0.
    return elementId >= 2 && elementId <= 8 ? Dto::ElementType::ElementType(elementId - 1)
                                            : Dto::ElementType::ElementType{};
}

} // namespace

EquipDetailViewModel::EquipDetailViewModel(unsigned hunterEquipId) : _hunterEquipId(hunterEquipId)
{
    bool newest = false;
    const auto& owned = HunterEquipsModel::getInstance()->GetHunterEquips(newest);
    const auto& equips = EquipsModel::getInstance()->GetEquips(newest);
    const auto& lines = EquipEvolutionLinesModel::getInstance()->GetEvolutionLinesByEquipId(newest);
    const auto& rarities = RaritiesModel::getInstance()->GetRaritiesByIdType(newest);
    const auto& skills = SkillsModel::getInstance()->GetSkills(newest);
    const Dto::HunterDto& hunter = HunterModel::getInstance()->GetHunter(newest);

    // The lookups form a chain in which a missing piece gives a null `equip`, and a null `equip`
    // gives a null `rarity`. The single test of `rarity` therefore covers all three rows, and
    // `piece->second` may be used only after it.
    const auto piece = owned.find(hunterEquipId);
    const Dto::EquipDto* equip =
        piece == owned.end() ? nullptr : Formula::getValueByKey(equips, piece->second.equip_id);
    const Dto::RarityDto* rarity = equip ? Formula::rarityOf(*equip, rarities) : nullptr;
    if (!rarity)
        return;
    const Dto::HunterEquipDto& row = piece->second;
    // The skill has no part in the early return above, so a piece whose skill is not found still
    // gets a full record.
    const Dto::SkillDto* skill = Formula::getValueByKey(skills, equip->skill_id);

    _param.name = EquipLogic::getHunterEquipName(row, *equip, hunter);
    _param.maxLevel = Formula::calcCurrentMaxLevel(row, *equip, *rarity);
    _param.level = int(row.level);
    const int needed = Formula::calcExpToNextLevelFromExp0(row, *equip, *rarity);
    // With 200 needed and 50 gained, 150 is left; with 260 gained the result is 0. The cast to int
    // comes before the subtraction, so a surplus turns negative and is clamped instead of wrapping
    // as unsigned.
    _param.expLeft = needed > 0 ? std::max(needed - int(row.exp), 0) : 0;
    _param.expRatio = needed > 0 ? std::min(float(row.exp) / float(needed), 100.0f) : 100.0f;
    _param.durability = Formula::calcDurableValue(row, *equip);
    _param.imagePath =
        "equips/e_" +
        ResourceConstants::getEquipBasePath(row.equip_id, equip->gender, static_cast<unsigned>(hunter.gender)) + ".png";
    _param.rarity.rarity = equip->rarity;
    _param.locked = EquipLogic::isLocked(row);
    _param.present = true;
    _param.upgradable = EquipLogic::ableToUpgrade(row, *equip, *rarity, skill);
    // An evolution id with no entry among the lines means the piece cannot evolve, so the end test
    // has to come before the line is read.
    const auto line = lines.find(equip->evolution_id);
    _param.evolvable = line != lines.end() && Formula::isEvolutable(line->second);
    _param.repairable = EquipLogic::ableToRepair(row, *equip);
    _param.summary = {EquipLogic::getEquipStory(*equip, hunter), equip->type, equip->weapon_type,
                      summaryElement(equip->element_id)};
    _param.status = QVN::Helper::HunterStatusViewMiniHelper::createParam(row, *equip, *rarity, skill);
    if (const auto named = Formula::calcSkillNameAndStoryByHunterEquip(row, equips, skills))
        _param.skill = {named->first, named->second};
    else
        _param.skill = {"スキルなし", ""};
    // Filled only when all rows were found. `_hunterEquipId` is set in either case, and that is
    // the one `readLock` searches with.
    _param.hunterEquipId = hunterEquipId;
    _param.state = row.state;
}

void EquipDetailViewModel::setTargetView(View::EquipDetailView* view)
{
    // Attaching draws at once, so the caller needs no separate `updateTargetView` for the first
    // picture.
    _view.reset(view);
    updateTargetView();
}

void EquipDetailViewModel::updateTargetView()
{
    if (_view)
        _view->updateView(_param);
}

// Changes the record alone, so the caller has to redraw afterwards. If the piece is no longer
// stored, the last known lock stays.
void EquipDetailViewModel::readLock()
{
    bool newest = false;
    const auto& owned = HunterEquipsModel::getInstance()->GetHunterEquips(newest);
    if (const auto piece = owned.find(_hunterEquipId); piece != owned.end())
        _param.locked = EquipLogic::isLocked(piece->second);
}

// The ids are the caller's choice and `_hunterEquipId` is not consulted, so a request can cover
// pieces other than the one shown. `done` is captured by value because the answer may arrive after
// this call has returned.
void EquipDetailViewModel::sendLock(Done done, std::vector<unsigned> ids, SystemEvent onSystemEvent)
{
    API::HunterEquipLockRequest({std::move(ids)})
        .send(weakly(this, [done](bool ok, const Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }),
              std::move(onSystemEvent));
}

// Works like `sendLock` with the opposite request; success and failure both arrive through `done`,
// told apart by `ok`.
void EquipDetailViewModel::sendUnlock(Done done, std::vector<unsigned> ids, SystemEvent onSystemEvent)
{
    API::HunterEquipUnlockRequest({std::move(ids)})
        .send(weakly(this, [done](bool ok, const Dto::ErrorCodeDto& error) { Maybe::call(done, ok, error); }),
              std::move(onSystemEvent));
}

} // namespace QVN::ViewModel
