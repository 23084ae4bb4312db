/*
 * Runs the dialog for a hunter's sub-equipment: change one slot, look at a piece, fill the slots
 * automatically or clear them. Edits are made to _hunter; updateViewParam turns it into _param,
 * updateView shows that, and closing hands _hunter to the callback given to init. Filling and
 * clearing pass through _confirm, which holds OnceKey from the press to the end of the action. The
 * list of subs is kept without gaps, so setHunterDto has to follow a step that may leave an empty
 * entry.
 */
#include "game/features/equipment/sets/EquipSubDialogScene.h"

#include "game/features/equipment/EquipChangeScene.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/EquipLogic.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/Routes.h"
#include "game/ui/backgrounds/Backgrounds.h"
#include "game/ui/scenes/DialogScenes.h"
#include "platform/engine/scene/Director.h"

namespace QVN {

using Model::Dto::EquipType;
using Model::Dto::HunterDto;
using Model::Dto::HunterEquipDto;
namespace EquipLogic = Model::EquipLogic;

namespace {

constexpr uint32_t OnceKey = BaseScene::OneTouchKey;

} // namespace

// Ranks the owned pieces by total status and returns at most max_subs of them, strongest first;
// fewer candidates give a shorter list and max_subs 0 an empty one. Pieces now worn as subs are
// candidates like the rest, so the result is meant to replace the subs, not to be added to them.
std::vector<HunterEquipDto> EquipSubDialogScene::strongestSubs(const HunterDto& hunter,
                                                               const Model::HunterEquipMap& owned,
                                                               const Model::EquipMap& equips,
                                                               const Model::RarityMap& rarities)
{
    // Keeps a piece worn in a main place from being worn again as a sub. Its own type leads to the
    // one place to compare; for Sub and Companion the answer is no.
    const auto wornInMain = [&](const HunterEquipDto& piece) {
        const HunterEquipDto* slot = hunter.hunter_equips.hunterEquipDtoByEquipType(piece.equip_type);
        return slot && piece.equip_type != EquipType::Sub && piece.equip_type != EquipType::Companion &&
               slot->id == piece.id;
    };
    std::vector<std::pair<int32_t, unsigned>> candidates;
    for (const auto& [id, piece] : owned) {
        // A sold piece stays in the table as deleted: it is no candidate.
        if (!EquipLogic::isVisible(piece) || wornInMain(piece) || EquipLogic::isRepairing(piece))
            continue;
        // A piece for which no status comes back is left out, not ranked as 0.
        if (const auto status = Model::HunterFormulaHelper::calcEquipStatus(piece, equips, rarities))
            candidates.emplace_back(status->total, id);
    }
    // Pairs sort by total and then by id, and the loop walks from the end. With max_subs 2 and the
    // pairs (300, 7), (500, 3) and (500, 9) it picks 9, then 3: on equal totals the higher id
    // wins, whatever the order of the map.
    std::ranges::sort(candidates);
    std::vector<HunterEquipDto> chosen;
    for (auto it = candidates.rbegin(); it != candidates.rend() && chosen.size() < hunter.max_subs; ++it)
        chosen.push_back(owned.at(it->second));
    return chosen;
}

bool EquipSubDialogScene::init(const HunterDto& hunter, const Closed& closed)
{
    if (!BaseScene::init())
        return false;
    _layer = View::EquipSubLayer::create();
    if (!_layer)
        return false;
    _layer->onPressButtonRemoveAll = weakly(this, [this](View::EquipSubLayer*) { showRemoveAllEquipConfirmDialog(); });
    _layer->onPressButtonAuto = weakly(this, [this](View::EquipSubLayer*) { showEquipSubAutoConfirmDialog(); });
    _layer->onPressButtonClose = weakly(this, [this, closed](View::EquipSubLayer*) {
        if (first(OnceKey))
            Maybe::call(closed, this, _hunter);
    });
    getMainLayer()->addChild(_layer, 0);
    // Must come before updateView, which builds the slots from _hunter.
    setHunterDto(hunter);
    addBlackOut(getMainLayer());
    updateView();
    return true;
}

// Drops entries without a piece, and later ones move up: a piece, an empty entry and a piece
// become two pieces in slots 0 and 1. The counter and the add marks rely on this, as they go by
// the size of the list.
void EquipSubDialogScene::setHunterDto(const HunterDto& hunter)
{
    _hunter = hunter;
    std::erase_if(_hunter.hunter_equips.subs, [](const HunterEquipDto& entry) { return !EquipLogic::isExists(entry); });
}

void EquipSubDialogScene::updateViewParam()
{
    const auto& subs = _hunter.hunter_equips.subs;
    const unsigned maxSubs = _hunter.max_subs;
    _param.currentText = std::to_string(subs.size());
    _param.maxText = std::to_string(maxSubs);
    // Wipes the old items, so that no handler, id or mark survives from the last build.
    _param.items.assign(SlotCount, {});
    for (unsigned slot = 0; slot < SlotCount; ++slot) {
        auto& item = _param.items[slot];
        item.gender = static_cast<unsigned>(_hunter.gender);
        item.slotLocked = slot >= maxSubs;
        // With max_subs 4 and two subs, slots 0 and 1 show pieces and take press and hold, 2 and 3
        // show the add mark and take a press alone, and those from 4 on are locked without
        // handlers.
        if (slot < subs.size())
            item.hunterEquipId = subs[slot].id.value_or(0);
        else
            item.showAddMark = slot < maxSubs;
        if (!item.slotLocked)
            item.onPress = weakly(this, [this, slot] { changeSub(slot); });
        if (!item.showAddMark && !item.slotLocked)
            item.onHold = weakly(this, [this, slot] { showDetail(slot); });
    }
}

void EquipSubDialogScene::updateView()
{
    updateViewParam();
    if (_layer)
        _layer->updateView(_param);
}

// Opens the change screen for one slot. OnceKey stays taken until that screen reports back or
// turns out not to have been made.
void EquipSubDialogScene::changeSub(unsigned slot)
{
    if (slot >= _hunter.max_subs || !first(OnceKey))
        return;
    auto& subs = _hunter.hunter_equips.subs;
    // Gives the slot an entry to change: with two subs and slot 3, two empty entries are added.
    // Each way back goes through setHunterDto, which removes those still empty.
    while (subs.size() <= slot)
        subs.push_back({.equip_type = EquipType::Weapon, .weapon_type = Model::Dto::WeaponType::None});
    SubDirector* director = getManagingSubDirector();
    const auto decided = weakly(this, [this](EquipChangeScene*, const HunterDto& hunter) {
        resetFirst(OnceKey);
        setHunterDto(hunter);
        updateView();
        getManagingSubDirector()->popSubScene();
    });
    // No updateView here: the added entries were never shown, so without them _hunter matches the
    // slots on display again.
    const auto back = weakly(this, [this](EquipChangeScene*) {
        resetFirst(OnceKey);
        // The entry grown for the slot holds nothing; handed on, it would make a set that cannot be worn.
        setHunterDto(HunterDto(_hunter));
        getManagingSubDirector()->popSubScene();
    });
    if (SubScene* change = EquipChangeScene::createSubScene(
            director, EquipType::Sub, slot, _hunter, EquipChangeScene::Decided(decided), EquipChangeScene::Back(back)))
        director->pushSubScene(change);
    else {
        setHunterDto(HunterDto(_hunter));
        resetFirst(OnceKey);
    }
}

void EquipSubDialogScene::showDetail(unsigned slot)
{
    const auto& subs = _hunter.hunter_equips.subs;
    // The key is taken last, so a refused hold does not block the buttons, and isExists comes
    // before the id is dereferenced below.
    if (slot >= subs.size() || !EquipLogic::isExists(subs[slot]) || !first(OnceKey))
        return;
    SubDirector* director = getManagingSubDirector();
    SubScene* detail = Routes::equipDetail(director, *subs[slot].id, weakly(this, [this] {
                                               resetFirst(OnceKey);
                                               getManagingSubDirector()->popSubScene();
                                           }));
    if (detail)
        director->pushSubScene(detail);
    else
        resetFirst(OnceKey);
}

// After OK the key stays taken until `action` calls `done`; an action that left it out would keep
// the dialog locked under its loading. Cancel, or a dialog that could not be made, frees the key
// at once.
void EquipSubDialogScene::_confirm(const std::string& message, const std::function<void(const Callback& done)>& action)
{
    if (!first(OnceKey))
        return;
    const auto answered = weakly(this, [this, action](SimpleDialogScene*, DialogButtonType button) {
        getManagingSubDirector()->popSubScene();
        if (button != SimpleDialogLayer::ButtonOk)
            return void(resetFirst(OnceKey));
        startShortLoading();
        action(weakly(this, [this] {
            resetFirst(OnceKey);
            stopShortLoading();
        }));
    });
    if (SubScene* dialog =
            SimpleDialogScene::createSubScene(getManagingSubDirector(), SimpleDialogLayer::TypeOkCancel, "確認",
                                              message, SimpleDialogScene::ButtonFunction(answered)))
        getManagingSubDirector()->pushSubScene(dialog);
    else
        resetFirst(OnceKey);
}

void EquipSubDialogScene::showEquipSubAutoConfirmDialog()
{
    _confirm("総合力の高い装備を自動で装備します。\nよろしいですか？",
             weakly(this, [this](const Callback& done) { setEquipSubAuto(done); }));
}

void EquipSubDialogScene::showRemoveAllEquipConfirmDialog()
{
    _confirm("サブ装備を全て外します。\nよろしいですか？",
             weakly(this, [this](const Callback& done) { removeAllEquip(done); }));
}

// Replaces the subs once the owned pieces have arrived, and judges what is worn in the main places
// by _hunter as it is then.
void EquipSubDialogScene::setEquipSubAuto(const Callback& done)
{
    Model::HunterEquipsModel::getInstance()->GetHunterEquips(
        weakly(this, [this, done](const Model::HunterEquipMap& owned) {
            bool isNewest = false;
            _hunter.hunter_equips.subs =
                strongestSubs(_hunter, owned, Model::EquipsModel::getInstance()->GetEquips(isNewest),
                              Model::RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest));
            updateView();
            Maybe::call(done);
        }));
}

// Calls `done` before returning. That works because _confirm starts the loading before it runs the
// action, so the stop in `done` comes after the start.
void EquipSubDialogScene::removeAllEquip(const Callback& done)
{
    _hunter.hunter_equips.subs.clear();
    updateView();
    Maybe::call(done);
}

} // namespace QVN
