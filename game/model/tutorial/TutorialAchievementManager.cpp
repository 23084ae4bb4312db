/*
 * Keeps a local set of tutorial steps in line with the hunter's record on the server. `achieve`
 * and the queries run the same chain on the main thread: merge the record's steps once, correct
 * the set from the account and a fresh hunter, then send the steps that the record lacks.
 * `achieve` adds its step before the chain starts, and the queries answer from the set after it.
 * Each stage goes on only when its reads succeed.
 */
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

void achieve_on_server(uint32_t hunterId, Enum step, std::function<void(bool)> answered)
{
    Model::API::HunterTutorialUpdateRequest(hunterId).send(
        {step}, [step, answered = std::move(answered)](bool ok, const Model::Dto::ErrorCodeDto&) {
            // The event waits for the server to accept the last step, so a refused attempt is not
            // counted and a later one can be.
            if (ok && step == Complete)
                Helper::Platform::sendPartyTrackEvent("tutorial");
            answered(ok);
        });
}

} // namespace

void TutorialAchievementManager::achieve(Enum step)
{
    _steps.insert(step);
    sync({}, {});
}

void TutorialAchievementManager::isAchieved(Enum step, std::function<void(bool)> done, Failure failed)
{
    sync([this, step, done = std::move(done)] { Maybe::call(done, isAchieved_untrusted(step)); }, std::move(failed));
}

void TutorialAchievementManager::getAchieved(std::function<void(const Steps&)> done, Failure failed)
{
    sync([this, done = std::move(done)] { Maybe::call(done, _steps); }, std::move(failed));
}

void TutorialAchievementManager::sync(Next done, Failure failed)
{
    // Without `failed`, a read that fails waits through the table's retries.
    const Next push = [this, done = std::move(done), failed] { sync_to_server(done, failed); };
    // The chain is built backwards, since each stage must hold its successor. It runs as
    // initialize_once, pull, push and then `done`.
    const Next pull = [this, push, failed] { sync_from_server(push, failed); };
    engine::runOnMainThread([this, pull, failed] { initialize_once(pull, failed); });
}

void TutorialAchievementManager::initialize_once(Next next, const Failure& failed)
{
    if (_merged)
        return next();
    // Merging again is harmless, so a read that failed is simply made again by the next synchronisation.
    HunterModel::getInstance()->GetHunter(
        [this, next](const HunterDto& hunter) {
            for (const uint32_t step : hunter.achieved_tutorial_ids)
                _steps.insert(Enum(step));
            _merged = true;
            next();
        },
        failed);
}

void TutorialAchievementManager::sync_from_server(Next next, const Failure& failed)
{
    Model::UserModel::getInstance()->GetUser(
        [this, next, failed](const Model::Dto::UserDto& user) {
            if (user.state < StateWithHunter) {
                // Without a hunter there is nothing for steps to belong to, so the whole set is
                // dropped, even a step that `achieve` has just added.
                _steps.clear();
                return next();
            }
            _steps.insert(HunterCreated);
            // Drops the held revision, so that the read below waits for the current record instead
            // of answering from the old one.
            HunterModel::getInstance()->ForceFetch();
            HunterModel::getInstance()->GetHunter(
                [this, next](const HunterDto& hunter) {
                    // For this step the record decides in both directions: one that was only added
                    // locally is erased here, before the push could send it.
                    if (hasAchieved(hunter, FirstDraw))
                        _steps.insert(FirstDraw);
                    else
                        _steps.erase(FirstDraw);
                    next();
                },
                failed);
        },
        failed);
}

void TutorialAchievementManager::sync_to_server(Next next, const Failure& failed)
{
    HunterModel::getInstance()->GetHunter(
        [this, next](const HunterDto& hunter) {
            for (const Enum step : _steps) {
                // A record read before the answer came still lacks the step, and the finish must be counted once.
                const std::pair sent{hunter.id, step};
                // The pair is stored only if the record lacks the step, and a pair already stored
                // is not sent again. The first run for hunter 7 stores {7, HunterCreated} and
                // sends it, and a second run before the answer skips it. Another hunter id makes a
                // new pair.
                if (hasAchieved(hunter, step) || !_sent.insert(sent).second)
                    continue;
                achieve_on_server(hunter.id, step, [this, sent](bool ok) {
                    // Forgetting the pair lets the next synchronisation send the step again.
                    if (!ok)
                        _sent.erase(sent);
                });
            }
            // This does not wait for the server's answers to the steps just sent. `achieve` passes
            // an empty `done`, so the call has to go through Maybe.
            Maybe::call(next);
        },
        failed);
}

} // namespace QVN
