#include "game/model/tutorial/TutorialAchievementManager.h"

#include "game/base/Maybe.h"
#include "game/base/host/Platform.h"
#include "game/model/api/HunterRequests.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/UserModel.h"
#include "platform/engine/core/MainThread.h"

#include <algorithm>

namespace QVN {

using namespace TutorialAchivementId;
using Model::HunterModel;
using Model::Dto::HunterDto;

namespace {

/// The lowest state of an account that has a hunter.
constexpr uint32_t StateWithHunter = 2;

bool hasAchieved(const HunterDto& hunter, Enum step)
{
    return std::ranges::count(hunter.achieved_tutorial_ids, step) > 0;
}

void achieve_on_server(uint32_t hunterId, Enum step)
{
    Model::API::HunterTutorialUpdateRequest(hunterId).send({step}, [step](bool ok, const Model::Dto::ErrorCodeDto&) {
        if (ok && step == Complete)
            Helper::Platform::sendPartyTrackEvent("tutorial");
    });
}

} // namespace

void TutorialAchievementManager::achieve(Enum step)
{
    _steps.insert(step);
    sync({});
}

void TutorialAchievementManager::isAchieved(Enum step, std::function<void(bool)> done)
{
    sync([this, step, done = std::move(done)] { Maybe::call(done, isAchieved_untrusted(step)); });
}

void TutorialAchievementManager::getAchieved(std::function<void(const Steps&)> done)
{
    sync([this, done = std::move(done)] { Maybe::call(done, _steps); });
}

void TutorialAchievementManager::sync(Next done)
{
    const Next push = [this, done = std::move(done)] { sync_to_server(done); };
    const Next pull = [this, push] { sync_from_server(push); };
    engine::runOnMainThread([this, pull] { initialize_once(pull); });
}

void TutorialAchievementManager::initialize_once(Next next)
{
    if (std::exchange(_mergeBegun, true))
        return next();
    HunterModel::getInstance()->GetHunter([this, next](const HunterDto& hunter) {
        for (const uint32_t step : hunter.achieved_tutorial_ids)
            _steps.insert(Enum(step));
        next();
    });
}

void TutorialAchievementManager::sync_from_server(Next next)
{
    Model::UserModel::getInstance()->GetUser([this, next](const Model::Dto::UserDto& user) {
        if (user.state < StateWithHunter) {
            _steps.clear();
            return next();
        }
        _steps.insert(HunterCreated);
        HunterModel::getInstance()->ForceFetch();
        HunterModel::getInstance()->GetHunter([this, next](const HunterDto& hunter) {
            if (hasAchieved(hunter, FirstDraw))
                _steps.insert(FirstDraw);
            else
                _steps.erase(FirstDraw);
            next();
        });
    });
}

void TutorialAchievementManager::sync_to_server(Next next)
{
    HunterModel::getInstance()->GetHunter([this, next](const HunterDto& hunter) {
        for (const Enum step : _steps) {
            if (!hasAchieved(hunter, step))
                achieve_on_server(hunter.id, step);
        }
        Maybe::call(next);
    });
}

} // namespace QVN
