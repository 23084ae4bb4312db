/*
 * Runs the evolution screen, from the chosen piece and its materials to the request and the
 * animation. Loading is a chain of callbacks: `_load` checks the target, `setTargetHunterEquipId`
 * finds its evolution and materials, gender and zeny follow, and `updateViewParam` turns all of it
 * into `_param`, which `updateView` hands to the layer. The order matters, as the last step reads
 * what the earlier ones stored. Neighbouring scenes replace this one, so target and back callback
 * travel in copies from which a new top scene is built.
 */
#include "game/features/equipment/evolution/EquipEvolutionTopScene.h"

#include "game/features/equipment/evolution/EquipEvolutionScenes.h"
#include "game/features/equipment/evolution/EquipEvolutionSelectScene.h"
#include "game/features/equipment/material/MaterialScenes.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/tables/master/EquipEvolutionLinesModel.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/master/SkillsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/records/ItemId.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/backgrounds/Backgrounds.h"

namespace QVN {

using namespace Model;
namespace Formula = HunterFormulaHelper;
using StatusParam = View::EvolutionStatusView::Param;

namespace {

constexpr engine::Rgba Black{0, 0, 0, 255};
constexpr const char* NoSkill = "スキルなし";

// Null when the id has no row. The pointer leads into the model's own table, so use it at once and
// do not store it.
const Dto::SkillDto* skillOf(uint32_t skillId)
{
    bool isNewest = false;
    const auto& skills = SkillsModel::getInstance()->GetSkills(isNewest);
    const auto found = skills.find(skillId);
    return found == skills.end() ? nullptr : &found->second;
}

/// What a status panel shows of a master row, whatever the piece's own state.
void fillKinds(StatusParam& status, const Dto::EquipDto& row, uint32_t gender)
{
    status.element = Dto::toElementType(row.element_id);
    status.weaponType = row.weapon_type;
    status.equipType = row.type;
    status.rarity = View::RarityStarView::Param{row.rarity};
    // Clears what an earlier fill left in the thumbnail. `fill` therefore sets `unidentified` only
    // after this call, which would otherwise wipe it.
    status.thumbnail = {};
    status.thumbnail.equipId = row.id;
    status.thumbnail.gender = gender;
}

// A deleted piece can still have its row, so finding the id is not enough.
bool isOwned(const HunterEquipsModel::Rows& owned, unsigned id)
{
    const auto found = owned.find(id);
    return found != owned.end() && found->second.state != Dto::HunterEquipDto::Deleted;
}

} // namespace

EquipEvolutionTopScene::EquipEvolutionTopScene() = default;
EquipEvolutionTopScene::~EquipEvolutionTopScene() = default;

bool EquipEvolutionTopScene::_init(const std::optional<unsigned>& target, const Back& back)
{
    if (!BaseMenuScene::init(nullptr))
        return false;
    addBGLayer(View::Common::BgCommonBasicLayer::createFromWidgetReader());
    _back = back;
    // The title belongs to this scene, so the screen passed to the handler is an
    // `EquipEvolutionTopScene` and the downcast holds.
    setTitle("装備進化",
             [back](BaseMenuScene* screen) { Maybe::call(back, static_cast<EquipEvolutionTopScene*>(screen)); });
    // The layer is built at the end of the chain, so its first update shows loaded data.
    _load(target, [this] { _buildContentLayer(); });
    return true;
}

void EquipEvolutionTopScene::_load(const std::optional<unsigned>& target, Callback then)
{
    beginShortLoading();
    HunterEquipsModel::getInstance()->GetHunterEquips(
        weakly(this, [this, target, then](const HunterEquipsModel::Rows& owned) {
            endShortLoading();
            // A piece sold, fed away or evolved meanwhile is simply no longer the target.
            const std::optional<unsigned> kept = target && isOwned(owned, *target) ? target : std::nullopt;
            // Each step starts when the one before has answered. `updateViewParam` has to be last:
            // it reads the slots, the gender and the zeny that the others store.
            setTargetHunterEquipId(kept, [this, then] {
                updateHunterGender([this, then] { updateCurrentZeny([this, then] { updateViewParam(then); }); });
            });
        }));
}

void EquipEvolutionTopScene::setTargetHunterEquipId(const std::optional<unsigned>& target, Callback then)
{
    // What was derived from the old target is dropped with it, so a piece without an evolution
    // line does not show the materials of the last one.
    _target = target;
    _evolvedEquipId.reset();
    _slots = {};
    beginShortLoading();
    HunterMaterialsModel::getInstance()->GetHunterMaterials(
        weakly(this, [this, then](const HunterMaterialsModel::Rows& materials) {
            // The materials are copied into the inner callback, because the reference is only good
            // for the outer one.
            HunterEquipsModel::getInstance()->GetHunterEquips(
                weakly(this, [this, then, materials](const HunterEquipsModel::Rows& owned) {
                    endShortLoading();
                    // `then` runs without a target too; otherwise the chain would stop and the
                    // screen would never be built.
                    if (!_target)
                        return then();
                    bool isNewest = false;
                    const auto& lines = EquipEvolutionLinesModel::getInstance()->GetEvolutionLinesByEquipId(isNewest);
                    Formula::doIfDataExists(
                        *_target, owned, EquipsModel::getInstance()->GetEquips(isNewest),
                        RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest),
                        [&](const Dto::HunterEquipDto&, const Dto::EquipDto& row, const Dto::RarityDto&) {
                            // The return below leaves only the lambda. `_evolvedEquipId` stays
                            // empty and `then` still runs, so a piece without a line ends in blank
                            // panels.
                            const auto line = lines.find(row.evolution_id);
                            if (line == lines.end())
                                return;
                            _evolvedEquipId = line->second.equip_id;
                            // A line of more than ten materials shows and checks the first ten.
                            for (size_t slot = 0; slot < SlotCount && slot < line->second.materials.size(); ++slot) {
                                const auto& needed = line->second.materials[slot];
                                // A material without a row counts as 0 owned. With 5 needed the
                                // slot then holds 0 owned and 5 required, and `updateViewParam`
                                // marks it as not enough because 5 <= 0 is false.
                                uint32_t have = 0;
                                for (const auto& [id, material] : materials) {
                                    if (material.material_id == needed.material_id) {
                                        have = material.quantity;
                                        break;
                                    }
                                }
                                _slots[slot] = {true, needed.material_id, have, needed.quantity};
                            }
                        });
                    then();
                }));
        }));
}

void EquipEvolutionTopScene::updateHunterGender(Callback then)
{
    beginShortLoading();
    HunterModel::getInstance()->GetHunter(weakly(this, [this, then](const Dto::HunterDto& hunter) {
        endShortLoading();
        // Kept for the names and thumbnails in `fill` and for the image paths of the animation.
        _gender = static_cast<uint32_t>(hunter.gender);
        then();
    }));
}

void EquipEvolutionTopScene::updateCurrentZeny(Callback then)
{
    beginShortLoading();
    HunterItemsModel::getInstance()->GetHunterItems(weakly(this, [this, then](const HunterItemsModel::Rows& items) {
        endShortLoading();
        // Zeny is kept as an item row. Starting from 0 covers a hunter without that row and drops
        // the amount of an earlier load.
        _zeny = 0;
        for (const auto& [id, item] : items) {
            if (item.item_id == ItemId::Zeny) {
                _zeny = int32_t(item.quantity);
                break;
            }
        }
        then();
    }));
}

// Fills the panels from its arguments and returns whether the piece can evolve now. The slots in
// `param` must have their `visible` and `enough` set beforehand, since the result depends on them.
bool EquipEvolutionTopScene::fill(View::EvolutionTopContentLayer::Param& param, const Dto::HunterEquipDto& owned,
                                  const Dto::EquipDto& row, const Dto::RarityDto& rarity, const Dto::EquipDto* evolved,
                                  uint32_t gender, int32_t zeny)
{
    bool isNewest = false;
    const Dto::SkillDto* skill = skillOf(row.skill_id);
    const uint32_t cost =
        Formula::calcEvolutionCostZeny(row, RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest)).value_or(0);
    // True once the level has reached the piece's present maximum: with a maximum of 40, level 40
    // gives 40 <= 40 and passes, level 39 does not.
    const bool atCap = Formula::calcCurrentMaxLevel(owned, row, rarity) <= int(owned.level);

    StatusParam& before = param.statusBefore;
    before.equipName = EquipLogic::getHunterEquipName(owned, row, gender);
    before.skillName = skill ? Formula::calcSkillNameByHunterEquip(owned, *skill) : NoSkill;
    before.levelText = std::to_string(owned.level);
    before.levelOutlineColor = Black;
    fillKinds(before, row, gender);

    auto& resource = param.resource;
    resource.zenyCost = int32_t(cost);
    // The subtraction wraps as unsigned and its sign is read afterwards. 500 zeny against a cost
    // of 800 gives 4294966996, read as -300, so not enough; 800 against 800 gives 0, enough. This
    // holds as long as the difference fits a signed 32-bit number.
    resource.zenyEnough = int32_t(uint32_t(zeny) - cost) >= 0;
    resource.currentLimitBreaks = int32_t(owned.limit_breakthrough_count);
    resource.requiredLimitBreaks = Formula::requiredLimitBreakCount(rarity);
    resource.enabled = true;

    bool materialsEnough = true;
    // A hidden slot never blocks: a line of three materials is judged by three slots, and a line
    // without materials passes.
    for (const auto& slot : resource.resources)
        materialsEnough = materialsEnough && (!slot.visible || slot.enough);
    // All four conditions must hold. A piece at its maximum level with zeny and materials enough,
    // but 3 limit breaks where 4 are required, gives false.
    const bool evolvable =
        atCap && resource.zenyEnough && resource.currentLimitBreaks >= resource.requiredLimitBreaks && materialsEnough;

    if (evolved) {
        StatusParam& after = param.statusAfter;
        after.equipName = EquipLogic::getHunterEquipName(owned, *evolved, gender);
        after.levelOutlineColor = Black;
        fillKinds(after, *evolved, gender);
        // Only the level decides whether the preview is revealed. At the maximum level, skill and
        // level of the evolved piece show even while zeny or materials are short; below it, its
        // name, kinds and rarity show but skill and level stay question marks.
        if (atCap) {
            const Dto::SkillDto* evolvedSkill = skillOf(evolved->skill_id);
            // The piece's present skill goes into the name as well, and it may be null here.
            after.skillName =
                evolvedSkill ? Formula::calcSkillNameAfterEvolution(owned, skill, *evolvedSkill) : NoSkill;
            after.levelText = "1";
            after.thumbnail.unidentified = false;
            after.enabled = true;
        } else {
            after.skillName = "？？？？？";
            after.levelText = "？";
            after.thumbnail.unidentified = true;
            after.enabled = false;
        }
    }
    return evolvable;
}

void EquipEvolutionTopScene::updateViewParam(Callback then)
{
    beginShortLoading();
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, then](const HunterEquipsModel::Rows& owned) {
        endShortLoading();
        auto& resources = _param.resource.resources;
        // The fields are written one by one and not as a whole slot, so the `pressCallback` that
        // `_buildContentLayer` put there survives each refresh.
        for (unsigned slot = 0; slot < SlotCount; ++slot) {
            resources[slot].visible = _slots[slot].present;
            if (!_slots[slot].present)
                continue;
            // Exactly the required number is enough: 7 needed and 7 owned passes.
            resources[slot].enough = _slots[slot].required <= _slots[slot].owned;
            resources[slot].thumbnail = {_slots[slot].materialId, _slots[slot].owned, _slots[slot].required};
        }
        _param.statusBefore.enabled = true;

        // Two separate answers: a piece that lacks materials is filled but not evolvable, and only
        // a piece that could not be filled leads to blank panels.
        bool filled = false;
        bool evolvable = false;
        if (_target && _evolvedEquipId) {
            bool isNewest = false;
            const auto& equips = EquipsModel::getInstance()->GetEquips(isNewest);
            Formula::doIfDataExists(
                *_target, owned, equips, RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest),
                [&](const Dto::HunterEquipDto& piece, const Dto::EquipDto& row, const Dto::RarityDto& rarity) {
                    const auto evolved = equips.find(*_evolvedEquipId);
                    evolvable = fill(_param, piece, row, rarity, evolved == equips.end() ? nullptr : &evolved->second,
                                     _gender, _zeny);
                    filled = true;
                });
        }
        // `_param` lives on between refreshes, so each shown value is emptied here; otherwise the
        // panels would go on showing the last piece. Reached without a target, without an
        // evolution line, or when the target's rows are missing.
        if (!filled) {
            for (StatusParam* status : {&_param.statusBefore, &_param.statusAfter}) {
                status->equipName = status->skillName = status->levelText = {};
                status->levelOutlineColor = Black;
                status->element.reset();
                status->weaponType.reset();
                status->equipType.reset();
                status->rarity.reset();
            }
            _param.statusBefore.thumbnail = View::Common::EquipThumbnailViewParam::createBlank();
            _param.statusAfter.thumbnail = {};
            _param.statusAfter.enabled = false;
            _param.resource.zenyCost = 0;
            // The cost is 0 here, so the zeny counts as enough, while the resource panel as a
            // whole is disabled.
            _param.resource.zenyEnough = true;
            _param.resource.enabled = false;
        }
        // Still false when nothing was filled, so the evolve button is off on the blank screen.
        _param.evolveEnabled = evolvable;
        then();
    }));
}

void EquipEvolutionTopScene::updateView()
{
    if (_layer)
        _layer->updateView(_param);
}

void EquipEvolutionTopScene::_buildContentLayer()
{
    // On a later call the layer and its callbacks are in place and only the values need
    // refreshing.
    if (_layer)
        return updateView();
    View::EvolutionTopContentLayer* layer = View::EvolutionTopContentLayer::create();
    if (!layer)
        return;
    layer->evolveButtonPressCallback = weakly(this, &EquipEvolutionTopScene::onPressEvolutionButton);
    layer->baseSelectButtonPressCallback = weakly(this, &EquipEvolutionTopScene::gotoSelectTargetScene);
    // The callback is bound to the slot's index and not to a material, so it need not be set again
    // when the target changes.
    for (unsigned slot = 0; slot < SlotCount; ++slot)
        _param.resource.resources[slot].pressCallback =
            weakly(this, &EquipEvolutionTopScene::gotoMaterialDetailScene, slot);
    for (StatusParam* status : {&_param.statusBefore, &_param.statusAfter}) {
        status->equipIconActive = false;
        status->equipIconPressCallback = status->equipIconHoldCallback = nullptr;
    }
    // Stored before `updateView`, which does nothing while `_layer` is null.
    _layer = layer;
    addContentLayer(layer);
    updateView();
}

void EquipEvolutionTopScene::onPressEvolutionButton()
{
    if (!first(OneTouchKey))
        return;
    // Fetched once and captured by the `pop` helper, which both answers of the dialog share.
    SubDirector* director = getManagingSubDirector();
    const auto pop = [director] { director->popSubScene(); };
    director->pushSubScene(EquipEvolutionConfirmDialogScene::createSubScene(
        director,
        weakly(this,
               [this, pop] {
                   // This scene stays under the dialog and has used up its key by opening it. The
                   // key must be free again before the request, because
                   // `gotoEvolutionAnimationScene` asks for it and would otherwise return without
                   // doing anything.
                   resetFirst(OneTouchKey);
                   pop();
                   evolveRequest(weakly(this,
                                        [this](const Dto::HunterEquipDto& before, const Dto::HunterEquipDto& after) {
                                            // Has to come before `resetHunterEquips`: it reads the
                                            // material slots, which that call empties.
                                            updateAnimationParam(before, after);
                                            resetHunterEquips();
                                            gotoEvolutionAnimationScene();
                                        }),
                                 // Given up on, it may still have been made: the piece, its materials and the
                                 // zeny are shown as the tables have them.
                                 weakly(this, [this] { _load(_target, [this] { updateView(); }); }));
               }),
        weakly(this, [this, pop] {
            // Gives the key back, so that the buttons answer again after a cancelled question.
            resetFirst(OneTouchKey);
            pop();
        })));
}

void EquipEvolutionTopScene::evolveRequest(Evolved onSuccess, Callback onFailure)
{
    // Without a target nothing is sent, and neither callback runs.
    if (!_target)
        return;
    // Copied, so the request keeps the id it was started with even if `_target` changes before it
    // is sent.
    const unsigned target = *_target;
    sendRequest(
        [this, target, onSuccess](const RequestEnd& end) {
            // `end` gets each answer first, and the evolved records are passed on only when it
            // returns true.
            const auto answered = [end, onSuccess](bool ok, const Dto::EquipEvolveRequestResponseDto& answer,
                                                   const Dto::ErrorCodeDto& result) {
                if (end(ok, result))
                    onSuccess(answer.base_hunter_equip, answer.evolved_hunter_equip);
            };
            API::EquipEvolveRequest(Dto::EquipEvolveRequestDto{target}).send(weakly(this, answered), end);
        },
        std::move(onFailure));
}

std::string EquipEvolutionTopScene::imagePathOf(const Dto::HunterEquipDto& record, uint32_t gender)
{
    bool isNewest = false;
    const auto& equips = EquipsModel::getInstance()->GetEquips(isNewest);
    // A record whose master row is missing gives an empty path.
    const auto row = equips.find(record.equip_id);
    if (row == equips.end())
        return {};
    return "equips/e_" + ResourceConstants::getEquipBasePath(row->second.id, row->second.gender, gender) + ".png";
}

void EquipEvolutionTopScene::updateAnimationParam(const Dto::HunterEquipDto& before, const Dto::HunterEquipDto& after)
{
    // Starts from an empty value, since the material paths below are appended and would add up
    // over several evolutions.
    _animation = {};
    _animation.type = EquipAnimationParam::Evolution;
    _animation.baseImagePath = imagePathOf(before, _gender);
    _animation.evolvedImagePath = imagePathOf(after, _gender);
    // Paths keep the order of the slots, and empty slots add none. Material 12 gives
    // "thumbnails/materials/t_12.png".
    for (const MaterialSlot& slot : _slots) {
        if (slot.present)
            _animation.materialImagePaths.push_back(
                {"thumbnails/materials/t_" + std::to_string(slot.materialId) + ".png"});
    }
    // Kept for the result scene, which shows both records after the animation.
    _before = before;
    _after = after;
}

void EquipEvolutionTopScene::resetHunterEquips()
{
    // Target, evolved id and slots belong together: the last two are derived from the first, so
    // they are cleared with it.
    _target.reset();
    _evolvedEquipId.reset();
    _slots = {};
}

void EquipEvolutionTopScene::gotoEvolutionAnimationScene()
{
    if (!first(OneTouchKey))
        return;
    // The callbacks below run after this scene has been replaced, so they hold copies and not
    // `this`. The path is animation, then result, then a new top scene without a target but with
    // the same back callback.
    const Dto::HunterEquipDto before = _before, after = _after;
    const Back back = _back;
    createSubSceneAndReplace<EquipAnimationScene>(_animation, [before, after, back](EquipAnimationScene* animation) {
        animation->createSubSceneAndReplace<EquipEvolutionResultScene>(
            before, after, [back](EquipEvolutionResultScene* result) {
                result->createSubSceneAndReplace<EquipEvolutionTopScene>(std::optional<unsigned>(), back);
            });
    });
}

// Serves as the list's select callback. Back from the top scene opens a new list with this same
// function as its callback, so the player can go to and fro any number of times, and back from the
// list still leads where it first did.
void EquipEvolutionTopScene::selectToEvolve(EquipEvolutionSelectScene* list, unsigned ownedId)
{
    // Copied before the replacement, as the callback is needed after this list is gone.
    const EquipEvolutionSelectScene::Back toMenu = list->getBack();
    list->createSubSceneAndReplace<EquipEvolutionTopScene>(ownedId, [toMenu](SubDirectorManaged* top) {
        top->createSubSceneAndReplace<EquipEvolutionSelectScene>(toMenu, &EquipEvolutionTopScene::selectToEvolve);
    });
}

void EquipEvolutionTopScene::gotoSelectTargetScene()
{
    if (!first(OneTouchKey))
        return;
    // Both ways out of the list end in a new top scene with the same back callback: going back
    // restores the target held now, a choice sets the new id.
    const std::optional<unsigned> target = _target;
    const Back back = _back;
    createSubSceneAndReplace<EquipEvolutionSelectScene>(
        [target, back](EquipEvolutionSelectScene* list) {
            list->createSubSceneAndReplace<EquipEvolutionTopScene>(target, back);
        },
        [back](EquipEvolutionSelectScene* list, unsigned id) {
            list->createSubSceneAndReplace<EquipEvolutionTopScene>(id, back);
        });
}

void EquipEvolutionTopScene::gotoMaterialDetailScene(unsigned slotIndex)
{
    // The bound is tested first, so `_slots` is not read beyond its end; a slot without a material
    // leads nowhere.
    if (slotIndex >= SlotCount || !_slots[slotIndex].present)
        return;
    // The target travels along and is checked again by `_load` on return, so a piece no longer
    // owned by then is dropped.
    const std::optional<unsigned> target = _target;
    const Back back = _back;
    createSubSceneAndReplace<MaterialDetailScene>(
        _slots[slotIndex].materialId, [target, back](MaterialDetailScene* detail) {
            detail->createSubSceneAndReplace<EquipEvolutionTopScene>(target, back);
        });
}

} // namespace QVN
