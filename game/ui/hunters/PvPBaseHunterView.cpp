/*
 * Adds a PvP rank and score to the hunter's card. The rank has a lookup of its own, counted by
 * _lookupSerial apart from the base class's. setRank keeps the true rank beside a blurred one, and
 * _showRank picks one of them by whether the hunter is hidden.
 */
#include "game/ui/hunters/PvPBaseHunterView.h"

#include "game/base/Random.h"
#include "game/model/caches/PvPHunterDtoCache.h"
#include "platform/engine/text/BitmapText.h"
#include "platform/engine/widgets/Text.h"

#include <limits>

namespace QVN::View {
namespace {

using Model::Dto::PvPHunterDto;

constexpr unsigned StandingMaxAge = 300;

std::string numberOrDashes(std::optional<int> number)
{
    return number ? std::to_string(*number) : "----";
}

} // namespace

// Gives a random round bound that is no better than the rank, and at least 10. For 37, no step
// fits at scale 1; at scale 10 leading is 4, so 50 is taken with a chance of 0.5, then 100 with
// 0.55. Each refusal makes the next bound likelier.
int blurRank(int rank)
{
    // 64 bits are needed because step * scale can reach 10,000,000,000; the clamp brings it back
    // into an int.
    constexpr int64_t Best = 10, Worst = std::numeric_limits<int>::max();
    float refusal = 0.5f;
    int64_t leading = rank;
    for (int64_t scale = 1; scale < Worst; scale *= 10, leading = (leading + 9) / 10) {
        for (const int step : {1, 2, 3, 5, 10}) {
            if (step < leading)
                continue;
            if (Utils::randFloatInRange(0, 1) > refusal)
                return static_cast<int>(std::clamp(step * scale, Best, Worst));
            refusal *= 0.9f;
        }
    }
    return Worst;
}

void PvPBaseHunterView::setHunter(const Model::Dto::HunterLiteDto* hunter)
{
    BaseHunterView::setHunter(hunter);
    if (hunter)
        setPvPScore(hunter->pvp_score);
}

void PvPBaseHunterView::setHunterId(std::optional<unsigned> hunterId)
{
    BaseHunterView::setHunterId(hunterId);
    const auto found = weakly(this, [this, serial = ++_lookupSerial](const PvPHunterDto& standing) {
        if (serial == _lookupSerial)
            setRank(standing.rank);
    });
    // The serial has risen even without an id, so an earlier answer is void in that case too.
    if (hunterId)
        PvPHunterDtoCache::getInstance()->get(*hunterId, found, {}, StandingMaxAge);
}

void PvPBaseHunterView::setPvPHunter(const PvPHunterDto* standing)
{
    ++_lookupSerial;
    if (standing)
        setRank(standing->rank);
}

void PvPBaseHunterView::setRank(std::optional<int> rank)
{
    lazyInit();
    // An unchanged rank keeps its blurred value, which would otherwise jump with each update.
    if (std::exchange(_rank, rank) == rank)
        return;
    _blurredRank = rank ? std::optional(blurRank(*rank)) : std::nullopt;
    _showRank();
}

void PvPBaseHunterView::setPvPScore(std::optional<int> score)
{
    lazyInit();
    if (std::exchange(_score, score) != score)
        Maybe::setString(_part<engine::Text>("pvp_score"), numberOrDashes(score));
}

void PvPBaseHunterView::onUpdatedEnabledHideHunterInfomation()
{
    BaseHunterView::onUpdatedEnabledHideHunterInfomation();
    // The blurred rank is an upper bound, so it takes the other suffix.
    Maybe::setVisible(_part("rank_suffix"), !isEnabledHideHunterInfomation());
    Maybe::setVisible(_part("rank_suffix_within"), isEnabledHideHunterInfomation());
    _showRank();
}

void PvPBaseHunterView::_showRank()
{
    Maybe::setString(_part<engine::BitmapText>("rank"),
                     numberOrDashes(isEnabledHideHunterInfomation() ? _blurredRank : _rank));
}

} // namespace QVN::View
