/*
 * Turns a quest result into laps of the experience bar, one per level, and running sums of base
 * experience and bonuses. The constructor works both out, and the other methods read figures from
 * them. Only takePassedBonuses changes state, so its calls must follow the bar forwards.
 */
#include "game/features/quest/result/ExpRun.h"

#include "game/records/QuestResultDto.h"

#include <algorithm>

namespace QVN::View {
namespace {

constexpr float Full = 100;

float percentOf(int part, int span)
{
    // A span of 0, as at the highest level, gives an empty bar instead of a division by zero.
    return span > 0 ? std::clamp(float(part) * Full / float(span), 0.f, Full) : 0;
}

} // namespace

ExpRun::ExpRun(const Model::Dto::QuestResultDto& result) : _marks{int(result.exp)}
{
    for (const auto& each : result.exp_bonuses)
        _marks.push_back(_total() + int(each.bonus));

    const auto& exp = result.before_hunter.exp;
    const int held = exp.current - exp.prev;
    // With 40 of 100 held, the first lap fills after 60 gained. A next level of 150 then fills at
    // 210, so a total of 150 ends at (150 - 60) / 150, or 60 percent.
    _laps = {{result.before_hunter.level, exp.next, exp.next - held}};
    for (const auto& reached : result.level_up)
        _laps.push_back({reached.level, int(reached.next_exp), _laps.back().threshold + int(reached.next_exp)});

    const Lap& last = _laps.back();
    _startPercent = percentOf(held, exp.next);
    _endPercent = percentOf(_total() - (last.threshold - last.span), last.span);
}

float ExpRun::endPercentOf(int lap) const
{
    return lap < levelUps() ? Full : _endPercent;
}

ExpRun::Figures ExpRun::before() const
{
    return {0, std::max(0, _laps.front().threshold)};
}

ExpRun::Figures ExpRun::after() const
{
    return {_total(), std::max(0, _laps.back().threshold - _total())};
}

ExpRun::Figures ExpRun::at(int lap, float percent) const
{
    const Lap& current = _laps[std::min(lap, levelUps())];
    const auto span = float(current.span);
    const int gained = int(float(current.threshold - current.span) + span * percent / Full);
    return {std::clamp(gained, 0, _total()), std::max(0, int(span * (Full - percent) / Full))};
}

std::vector<ExpRun::Figures> ExpRun::takePassedBonuses(int lap, int gained)
{
    std::vector<Figures> passed;
    // The last mark is the total, where no bonus begins, so it is not reported. Marks 100, 120,
    // 150 with 110 gained yield 100 once.
    for (; _nextMark + 1 < _marks.size() && _marks[_nextMark] < gained; ++_nextMark)
        passed.push_back({_marks[_nextMark], thresholdOf(std::min(lap, levelUps())) - _marks[_nextMark]});
    return passed;
}

} // namespace QVN::View
