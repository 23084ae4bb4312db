/*
 * Keeps the state behind the quest result screen and issues its requests. A successful
 * fetchResult() stores the result and then builds the table of friend offers from the hunters in
 * the battle context, so the reward, level and offer queries have their data only after that. The
 * offer table starts with nothing sent; setHelperOfferId() marks one hunter as asked and
 * isAllOfferSent() reads the marks. Sending a friend request doesn't touch the table, so marking
 * is a separate call.
 */
#include "game/features/quest/result/QuestResultViewModel.h"

#include "game/base/Maybe.h"
#include "game/base/host/Platform.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/FriendRequests.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/api/QuestRequests.h"
#include "game/model/assets/AssetHelper.h"
#include "game/model/contexts/QuestBattleContext.h"
#include "game/model/tables/master/EquipsModel.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/SocialModels.h"
#include "game/render/avatar/AvatarTextureParam.h"
#include "game/ui/thumbnails/ThumbnailPaths.h"
#include "platform/engine/scene/Node.h"

#include <algorithm>
#include <ranges>

namespace QVN::ViewModel {

using namespace Model;
using Dto::ErrorCodeDto;
using Dto::HunterLiteDto;

namespace {

// Ids up to and including this one belong to computer hunters: 99999 counts as a computer, 100000
// as a player.
constexpr uint32_t LastComputerHunterId = 99999;

/// The player comes first.
const std::vector<HunterLiteDto>& party()
{
    return QuestBattleContext::Get()->getHunters();
}

} // namespace

void QuestResultViewModel::fetchResult(Callback onLoaded, Callback onFailed, Callback onDone)
{
    const API::QuestResultRequest request(Helper::AccountHelper::getInstance()->getClientHash(), _roomId,
                                          std::to_string(GetGlobalContext()->hunterId));
    // State changes only if both the transport flag and the error code report success. On failure
    // the former result and review flag stay as they were.
    request.send(weakly(this, [=, this](bool ok, const ErrorCodeDto& error, Dto::QuestResultDto& result, bool appeal) {
        if (ok && error.succeeded()) {
            _result = std::move(result);
            _needReview = appeal;
            // Must come before onLoaded, because a callback that asks isAllOfferSent() would
            // otherwise see the table of an earlier quest, or an empty one, which counts as all
            // sent.
            initHelperOffer();
            Maybe::call(onLoaded);
        } else {
            Maybe::call(onFailed);
        }
        Maybe::call(onDone);
    }));
}

const Dto::HunterDto& QuestResultViewModel::getSelfHunterDto() const
{
    return HunterModel::getInstance()->GetHunter();
}

void QuestResultViewModel::sendPartyTrackLevelAchievement() const
{
    // One event goes out for each entry of level_up, so a rise over several listed levels reports
    // them one by one.
    for (const auto& reached : _result.level_up)
        Helper::Platform::sendPartyTrackLevelAchievement(reached.level);
}

void QuestResultViewModel::fetchItemTexture(Callback onReady, Callback onFailed)
{
    std::vector<std::string> paths;
    for (const auto& equip : _result.equipments)
        paths.push_back(getEquipPath(equip.id));
    for (const auto& material : _result.materials)
        paths.push_back(getMaterialPath(material.id));
    if (paths.empty())
        return Maybe::call(onReady);

    // Shared by the callbacks, which outlive this call. It holds the full count before the first
    // check starts, so an early answer can't bring it to zero too soon.
    const auto awaited = std::make_shared<size_t>(paths.size());
    // With three paths the count runs 3, 2, 1, 0 and the last answer calls onReady. The test for
    // zero comes first because the count is unsigned and would wrap if an answer arrived after a
    // failure.
    const auto onPresent = [=](const std::string&) {
        if (*awaited > 0 && --*awaited == 0)
            Maybe::call(onReady);
    };
    // The first failure sets the count to zero, which silences later successes and failures alike.
    const auto onError = [=](auto) {
        if (std::exchange(*awaited, 0) > 0)
            Maybe::call(onFailed);
    };
    for (const std::string& path : paths)
        Assets::AssetHelper::checkFile(path, onPresent, onError);
}

std::string QuestResultViewModel::getEquipPath(unsigned equipId) const
{
    const Dto::EquipDto* equip = EquipsModel::getInstance()->findRow(equipId);
    if (!equip)
        return {};
    // The path depends on the player's gender as well as the equipment's own, so the same id can
    // lead to different pictures for different players.
    return View::ThumbnailPaths::equip(
        ResourceConstants::getEquipBasePath(equipId, unsigned(equip->gender), unsigned(getSelfHunterDto().gender)));
}

std::string QuestResultViewModel::getMaterialPath(unsigned materialId) const
{
    return View::ThumbnailPaths::material(materialId);
}

std::vector<std::string> QuestResultViewModel::getRewardPath(const Dto::QuestResultDto& result) const
{
    std::vector<std::string> paths;
    // Repeats the path by amount: an entry of amount 3 adds three equal paths, one of amount 0
    // adds none. Equipment comes before materials.
    for (const auto& equip : result.equipments)
        paths.insert(paths.end(), equip.amount, getEquipPath(equip.id));
    for (const auto& material : result.materials)
        paths.insert(paths.end(), material.amount, getMaterialPath(material.id));
    return paths;
}

bool QuestResultViewModel::_isStranger(const HunterLiteDto& hunter) const
{
    // IsFriended() needs this argument, but its value plays no part in the answer.
    bool isNewest = false;
    return hunter.id != getSelfHunterDto().id && !HunterFriendsModel::getInstance()->IsFriended(hunter.id, isNewest);
}

bool QuestResultViewModel::hasGoneAlone() const
{
    // Also true for an empty party.
    return std::ranges::all_of(party(), [this](const auto& hunter) { return hunter.id == getSelfHunterDto().id; });
}

bool QuestResultViewModel::isAllFriendOrNpc() const
{
    // The player passes too, since _isStranger() is false for their own id.
    return std::ranges::none_of(
        party(), [this](const auto& hunter) { return hunter.id > LastComputerHunterId && _isStranger(hunter); });
}

void QuestResultViewModel::initHelperOffer()
{
    _helperOffers.clear();
    for (const HunterLiteDto& hunter : party()) {
        if (_isStranger(hunter))
            _helperOffers.emplace(hunter.id, false);
    }
}

bool QuestResultViewModel::isAllOfferSent() const
{
    return std::ranges::all_of(_helperOffers, [](const auto& offer) { return offer.second; });
}

void QuestResultViewModel::sendFriendRequest(const HunterLiteDto& partner, const Answer& done, engine::Node* owner)
{
    _requestFriends({partner.id}, done, owner);
}

void QuestResultViewModel::sendAllFriendRequest(const Answer& done, engine::Node* owner)
{
    std::vector<uint32_t> ids;
    // Skips the first entry, which is the player. An empty party simply gives an empty list.
    for (const HunterLiteDto& partner : party() | std::views::drop(1))
        ids.push_back(partner.id);
    _requestFriends(ids, done, owner);
}

void QuestResultViewModel::_requestFriends(const std::vector<uint32_t>& ids, const Answer& done, engine::Node* owner)
{
    // The owner must still be running when the answer comes, because done may work on nodes of
    // that screen. The outer wrapper ties the same callback to this view model as well.
    const auto report = weakly(owner, [owner, done](const ErrorCodeDto& error) {
        if (owner->isRunning())
            Maybe::call(done, error.succeeded(), error);
    });
    API::FriendRequestCreateRequest(getSelfHunterDto().id, ids).send(weakly(this, report));
}

void QuestResultViewModel::sendReviewUserActionRequest(ReviewRequestUserActionType type, const Answer& done)
{
    API::HunterReviewUserActionRequest(std::to_string(HunterModel::getInstance()->GetHunterId()), {type}).send(done);
}

} // namespace QVN::ViewModel
