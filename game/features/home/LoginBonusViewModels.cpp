/*
 * Turns today's round into the parameters of the login bonus popups. The round gives the day
 * reached and today's gift, and its id finds the bonus and the gifts of its days in the master
 * tables. gridOf serves the two popups with a grid, while the total bonus picks out the next gift
 * instead. Results are not kept, so each call reads the tables again.
 */
#include "game/features/home/LoginBonusViewModels.h"

#include "game/base/TimeHelper.h"
#include "game/model/tables/master/LoginBonusIncentiveModel.h"
#include "game/model/tables/master/LoginBonusModel.h"

namespace QVN::ViewModel {
namespace {

using namespace Model::Dto;

// The table fills the bonus and tells by its return value whether it found one; the isNewest flag
// is not looked at here.
std::optional<LoginBonusDto> bonusOf(const LoginBonusRoundDto& round)
{
    bool isNewest = false;
    LoginBonusDto bonus;
    return Model::LoginBonusModel::getInstance()->GetLoginBonuse(round.id, isNewest, bonus) ? std::optional(bonus)
                                                                                            : std::nullopt;
}

/// By day, and by id within a day.
std::vector<LoginBonusIncentiveDto> giftsOf(const LoginBonusRoundDto& round)
{
    bool isNewest = false;
    std::map<unsigned, LoginBonusIncentiveDto> byId;
    Model::LoginBonusIncentiveModel::getInstance()->GetLoginBonusIncentivesById(isNewest, round.id, byId);
    std::vector<LoginBonusIncentiveDto> gifts;
    for (const auto& [id, gift] : byId)
        gifts.push_back(gift);
    // The map yields the gifts by id, and a stable sort keeps that order within a day: ids 3, 5, 7
    // on days 2, 1, 2 come out as 5, 3, 7.
    std::ranges::stable_sort(gifts, {}, &LoginBonusIncentiveDto::count);
    return gifts;
}

View::LoginBonusGift shown(const LoginBonusIncentiveDto& gift)
{
    return {static_cast<InventoryType>(gift.inventory_type), gift.incentive_id, gift.incentive_quantity,
            static_cast<int>(gift.count)};
}

View::BaseLoginBonusView::Heading headingOf(const LoginBonusRoundDto& round, const LoginBonusDto& bonus)
{
    // Only the value 1 shows a part of the heading; other values hide it.
    return {round.incentives.count, bonus.round_display == 1, bonus.days_display == 1, bonus.term_display == 1};
}

View::GridLoginBonusView::Param gridOf(const LoginBonusRoundDto& round, bool dayVisible)
{
    const auto bonus = bonusOf(round);
    // Without a master row the popup gets empty parameters: no tiles, and a heading with its parts
    // hidden.
    if (!bonus)
        return {};
    const auto date = [](unsigned time) { return Helper::TimeHelper::Strftime(time, "%y/%m/%d"); };
    View::GridLoginBonusView::Param param{headingOf(round, *bonus)};
    param.roundText = std::to_string(round.round) + "周目";
    param.periodText = "開催期間 " + date(bonus->term_from) + "〜" + date(bonus->term_to);
    const LoginBonusIncentiveDto& today = round.incentives;
    // Today's tile is drawn from the round instead of the master row. Days up to and including
    // today count as received: on day 3, tiles 1 to 3 are marked and 4 is not.
    for (const LoginBonusIncentiveDto& gift : giftsOf(round))
        param.items.push_back({shown(gift.id == today.id ? today : gift), gift.count <= today.count, dayVisible});
    return param;
}

} // namespace

View::LoginBonusView::Param LoginBonusViewModel::createViewParam() const
{
    return gridOf(_today, _dayVisible);
}

View::LimitedTimeLoginBonusView::Param LimitedTimeLoginBonusViewModel::createViewParam() const
{
    return gridOf(_today, true);
}

View::TotalLoginBonusView::ParamTotal TotalLoginBonusViewModel::createViewParamTotal() const
{
    View::TotalLoginBonusView::ParamTotal param{headingOf(_today, bonusOf(_today).value_or(LoginBonusDto()))};
    param.today = shown(_today.incentives);
    const auto gifts = giftsOf(_today);
    // Relies on giftsOf sorting by day. With gifts on days 1, 5 and 10 and today 5, the next is
    // day 10 with 5 days left; on day 10 none follows, and next keeps item id 0.
    const auto next = std::ranges::upper_bound(gifts, _today.incentives.count, {}, &LoginBonusIncentiveDto::count);
    if (next != gifts.end()) {
        param.next = shown(*next);
        param.daysLeft = param.next.day - param.today.day;
    }
    return param;
}

} // namespace QVN::ViewModel
