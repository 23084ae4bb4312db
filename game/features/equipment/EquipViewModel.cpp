/*
 * Edits a local copy of the hunter, draws it on the layer and sends it when its pieces differ from
 * the stored hunter's. An edit is drawn first and synced afterwards, so the screen changes before
 * the server answers. Sync has three ways out: equal sets succeed without a request, a set without
 * a weapon is replaced by the stored one, and any other set is sent. A failure that is given up
 * puts the stored hunter back into the copy. The free functions compare two sets and choose the
 * strongest pieces.
 */
#include "game/features/equipment/EquipViewModel.h"

#include "game/features/equipment/EquipViews.h"
#include "game/model/GlobalContext.h"
#include "game/model/api/EquipRequests.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/master/RaritiesModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/InventoryModels.h"
#include "game/rules/HunterFormulaHelper.h"
#include "game/ui/status/HunterStatusParams.h"

#include <map>
#include <set>

namespace QVN::ViewModel {

using namespace Model;
using Dto::EquipType;
using Dto::HunterDto;
using Dto::HunterEquipDto;

namespace EquipSet {

bool sameIds(const Dto::EquipsListDto& a, const Dto::EquipsListDto& b)
{
    for (const EquipType type : EquipLogic::MainSlots) {
        if (a.hunterEquipDtoByEquipType(type)->id != b.hunterEquipDtoByEquipType(type)->id)
            return false;
    }
    // Length and order both count: subs with ids 5, 9 differ from 9, 5, so a mere swap is still
    // sent.
    const auto sameList = [](const std::vector<HunterEquipDto>& x, const std::vector<HunterEquipDto>& y) {
        return std::ranges::equal(x, y, {}, &HunterEquipDto::id, &HunterEquipDto::id);
    };
    return sameList(a.subs, b.subs) && sameList(a.companions, b.companions);
}

void equipStrongest(HunterDto& hunter, const HunterEquipMap& owned, const EquipMap& equips, const RarityMap& rarities)
{
    Dto::EquipsListDto& set = hunter.hunter_equips;
    EquipLogic::setNoneAllMain(set);

    // A piece worn as a sub is kept out of the candidates, so the same owned piece cannot also
    // land in a main slot. Empty entries are skipped before their id is read.
    std::set<unsigned> subs;
    for (const HunterEquipDto& sub : set.subs) {
        if (EquipLogic::isExists(sub))
            subs.insert(*sub.id);
    }

    std::map<EquipType, std::vector<std::pair<int32_t, unsigned>>> candidates;
    for (const auto& [id, piece] : owned) {
        // A sold piece stays in the table as deleted: it is no candidate.
        if (!EquipLogic::isVisible(piece) || subs.contains(id) || EquipLogic::isRepairing(piece))
            continue;
        // A piece whose status cannot be calculated is no candidate. A type therefore gets an
        // entry only together with its first piece, and its list below is never empty.
        if (const auto status = HunterFormulaHelper::calcEquipStatus(piece, equips, rarities))
            candidates[piece.equip_type].emplace_back(status->total, id);
    }

    for (auto& [type, pairs] : candidates) {
        // Pairs sort by total and then by id, and the last one wins. With (480, 3), (500, 7) and
        // (500, 12), piece 12 is worn: on equal totals the higher id is taken.
        std::ranges::stable_sort(pairs);
        const HunterEquipDto& best = owned.at(pairs.back().second);
        if (type == EquipType::Sub || type == EquipType::Companion) {
            auto& list = type == EquipType::Sub ? set.subs : set.companions;
            // Nothing to replace in an empty list; the sub-equipment dialog fills lists.
            if (!list.empty())
                list.front() = best;
        } else if (HunterEquipDto* slot = set.hunterEquipDtoByEquipType(type)) {
            *slot = best;
        }
    }

    // With no weapon worn, or none found in the master table, the former weapon type stays.
    if (const Dto::EquipDto* weapon = HunterFormulaHelper::getValueByKey(equips, std::optional(set.weapon.equip_id));
        weapon && set.weapon.exists())
        hunter.weapon_type = weapon->weapon_type;
}

} // namespace EquipSet

// With a hunter given, done runs before this method returns, so a caller must be ready for it
// already.
void EquipViewModel::create(const std::optional<HunterDto>& hunter,
                            const std::function<void(std::shared_ptr<EquipViewModel>)>& done)
{
    if (hunter)
        return done(std::make_shared<EquipViewModel>(*hunter));
    HunterModel::getInstance()->GetHunter(
        [done](const HunterDto& stored) { done(std::make_shared<EquipViewModel>(stored)); });
}

EquipViewModel::EquipViewModel(const HunterDto& hunter) : _local(hunter) {}

EquipViewModel::~EquipViewModel() = default;

void EquipViewModel::setTargetView(View::EquipLayer* layer)
{
    // The layer has to be set first, since the update draws nothing without one.
    _layer.reset(layer);
    updateTargetView();
}

void EquipViewModel::updateTargetView()
{
    auto* layer = static_cast<View::EquipLayer*>(_layer.get());
    if (!layer)
        return;
    bool isNewest = false;
    const EquipMap& equips = EquipsModel::getInstance()->GetEquips(isNewest);
    const RarityMap& rarities = RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest);

    View::EquipLayer::Param param;
    param.status = Helper::HunterStatusViewHelper::createParam(_local.max_hp, _local.hunter_equips);
    // When no status can be calculated, the graph keeps its default values.
    if (const auto status =
            HunterFormulaHelper::calcHunterStatus(_local.max_hp, _local.hunter_equips, equips, rarities))
        param.graph = {status->hp, status->atk, status->guard, status->luck};
    param.deck.gender = static_cast<unsigned>(_local.gender);
    // Deck position n shows the piece of MainSlots[n], so both must keep the same order.
    for (size_t slot = 0; slot < View::MainSlotCount; ++slot)
        param.deck.slots[slot] = EquipLogic::getValidHunterEquipDto(
            *_local.hunter_equips.hunterEquipDtoByEquipType(EquipLogic::MainSlots[slot]));
    param.deck.showAddMark = true;
    layer->updateView(param, _local.weapon_type);

    View::AvatarViewParam avatar;
    avatar.updateWeaponParam(_local.weapon_type);
    avatar.updateTextureParam(static_cast<unsigned>(_local.gender), _local.appearance, _local.hunter_equips);
    layer->updateAvatarView(avatar);
}

void EquipViewModel::setLocalHunterDto(const HunterDto& hunter, const Callback& done)
{
    _local = hunter;
    updateTargetView();
    // The same callback serves success and failure. It redraws because a failure may have replaced
    // the local copy in the meantime.
    const auto after = weakly(this, [this, done] {
        updateTargetView();
        Maybe::call(done);
    });
    sync(after, after);
}

void EquipViewModel::setEquipAuto(const Callback& done)
{
    // The choice starts from all owned pieces and writes straight into the local copy. If no
    // weapon qualifies, the weapon slot stays empty and sync brings the stored set back.
    HunterEquipsModel::getInstance()->GetHunterEquips(weakly(this, [this, done](const HunterEquipMap& owned) {
        bool isNewest = false;
        EquipSet::equipStrongest(_local, owned, EquipsModel::getInstance()->GetEquips(isNewest),
                                 RaritiesModel::getInstance()->GetRaritiesByIdType(isNewest));
        updateTargetView();
        const auto after = weakly(this, [this, done] {
            updateTargetView();
            Maybe::call(done);
        });
        sync(after, after);
    }));
}

void EquipViewModel::sync(const Callback& onSuccess, const Callback& onFailure)
{
    HunterModel::getInstance()->GetHunter(weakly(this, [this, onSuccess, onFailure](const HunterDto& stored) {
        // This test must come before the weapon test. Putting the stored set back runs sync a
        // second time, and that pass ends here because both sets are then equal, even if the
        // stored one has no weapon.
        if (EquipSet::sameIds(_local.hunter_equips, stored.hunter_equips))
            return Maybe::call(onSuccess);
        // A set without a weapon cannot be worn: nothing is sent, and the stored set comes back.
        if (!EquipLogic::isExists(_local.hunter_equips.weapon))
            return setLocalHunterDto(stored, onFailure);
        _send(onSuccess, onFailure);
    }));
}

void EquipViewModel::_send(const Callback& onSuccess, const Callback& onFailure)
{
    // The stored hunter is read after the give-up, whose settle has brought what a lost update did: putting back
    // the set from before it would send that set anew.
    const auto shown = weakly(this, [this, onFailure](const HunterDto& stored) {
        _local = stored;
        updateTargetView();
        Maybe::call(onFailure);
    });
    // Where the server cannot say, the set that the device holds.
    const auto giveUp = [shown] {
        HunterModel::getInstance()->GetHunter(
            shown, [shown](const Dto::ErrorCodeDto&) { shown(HunterModel::getInstance()->GetHunter()); });
    };
    // The request body is copied from the hunter now, so a retry sends the same set even if the
    // local copy has changed since.
    const BaseScene::RequestStep step = [body = Dto::HunterEquipUpdateRequestDto(_local),
                                         succeeded = weakly(this, onSuccess)](const RequestEnd& end) {
        // An app-wide notice shows its own dialog; the set then goes back to the stored one.
        API::HunterEquipUpdateRequest(std::to_string(context().hunterId), body)
            .send(
                [end, succeeded](bool ok, const Dto::ErrorCodeDto& error) {
                    // The end decides whether the answer counts as a success; onSuccess runs only
                    // when it returns true.
                    if (end(ok, error))
                        succeeded();
                },
                end);
    };
    if (sender)
        return sender(step, giveUp);
    // Without a sender there is no retry: a failed answer gives up at once, and the result is
    // passed on unchanged.
    step(RequestEnd([giveUp](bool ok, const Dto::ErrorCodeDto&) {
        if (!ok)
            giveUp();
        return ok;
    }));
}

} // namespace QVN::ViewModel
