/*
 * Formats the account and hunter records as display texts and passes them to the view. Setting the
 * view fills it once; nothing here watches the tables, so later changes show only after another
 * updateTargetView(). The formatting itself works from its arguments alone.
 */
#include "game/features/menu/records/PlayInfoViewModel.h"

#include "game/base/TimeHelper.h"
#include "game/model/GlobalContext.h"
#include "game/model/tables/user/HunterModel.h"
#include "game/model/tables/user/UserModel.h"

#include <algorithm>

namespace QVN::ViewModel {

namespace {

constexpr uint32_t Day = 86400, Hour = 3600, Minute = 60;

std::string times(uint32_t count)
{
    return std::to_string(count) + "回";
}

} // namespace

// Cuts the fraction off instead of rounding: 2 of 3 gives 66. A part larger than the whole is held
// at 100, so 5 of 4 gives 100.
unsigned PlayInfoViewModel::percent(uint64_t part, uint64_t whole)
{
    // Without this, 0 of 0 would become NaN, which has no defined conversion to unsigned.
    if (whole == 0)
        return 0;
    const double share = double(part) / double(whole) * 100.0;
    return unsigned(std::clamp(share, 0.0, 100.0));
}

View::PlayInfoView::Param PlayInfoViewModel::makeParam(const Model::Dto::UserDto& user,
                                                       const Model::Dto::HunterDto& hunter, uint32_t now)
{
    const Model::Dto::PlayRecordsDto& records = hunter.play_records;
    // The subtraction is unsigned and would wrap to a huge age if the hunter's creation time lay
    // ahead of `now`; such an age counts as 0. An age of 93784 seconds reads as 1 day, 2 hours and
    // 3 minutes, with the last 4 seconds dropped.
    const uint32_t age = now > hunter.created_at ? now - hunter.created_at : 0;
    const Model::Dto::WeaponUseCountDto& weapons = records.weapon_use_count;
    // The base of both guard rates. With 80 hits, 30 guards and 10 just guards, the first shows
    // 50% because it counts both kinds, and the second 12%.
    const uint64_t hits = records.incoming_damage_count;
    return {{
        Helper::TimeHelper::Strftime(hunter.created_at, "ハンター作成日時 : %y/%m/%d %H:%M:%S"),
        "（作成から " + std::to_string(age / Day) + "日 " + std::to_string(age / Hour % 24) + "時間 " +
            std::to_string(age / Minute % 60) + "分 経過）",
        std::to_string(user.total_login_days) + "日",
        std::to_string(user.max_continuous_login_days) + "日",
        times(records.quest_clear_count),
        times(records.quest_failure_count),
        std::to_string(records.max_damage),
        std::to_string(records.max_combo) + "コンボ",
        std::to_string(percent(uint64_t(records.guard_count) + records.just_guard_count, hits)) + "%",
        std::to_string(percent(records.just_guard_count, hits)) + "%",
        times(records.skill_use_count),
        times(records.burst_count),
        std::to_string(weapons.sword),
        std::to_string(weapons.gun),
        std::to_string(weapons.magic),
        std::to_string(weapons.long_sword),
        std::to_string(weapons.bow),
        std::to_string(weapons.orb),
    }};
}

void PlayInfoViewModel::setTargetView(View::PlayInfoView* view)
{
    _view = view;
    updateTargetView();
}

void PlayInfoViewModel::updateTargetView()
{
    if (!_view)
        return;
    // Needed for the call only; the records are shown whatever it says.
    bool isNewest = false;
    const auto& user = Model::UserModel::getInstance()->GetUser(isNewest);
    const auto& hunter = Model::HunterModel::getInstance()->GetHunter();
    _view->updateView(makeParam(user, hunter, Model::context().currentServerTime()));
}

} // namespace QVN::ViewModel
