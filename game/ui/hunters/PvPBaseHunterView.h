// A hunter's card with its standing in duels. Under "container" it may have "rank", "pvp_score", "rank_suffix" and,
// for a hidden hunter, "rank_suffix_within".
#pragma once

#include "game/ui/hunters/BaseHunterView.h"

namespace QVN::Model::Dto {
struct PvPHunterDto;
}

namespace QVN::View {

/// A round number, drawn at random, that is no better than `rank` and at least 10: what an opponent gets to see.
int blurRank(int rank);

class PvPBaseHunterView : public LayoutView<PvPBaseHunterView, BaseHunterView> {
public:
    void setHunter(const Model::Dto::HunterLiteDto* hunter);
    /// Also looks the rank up. Without an id the rank stays.
    void setHunterId(std::optional<unsigned> hunterId);
    /// Voids the lookup that is under way. Null changes nothing else.
    void setPvPHunter(const Model::Dto::PvPHunterDto* standing);
    void setRank(std::optional<int> rank);
    void setPvPScore(std::optional<int> score);

    void onUpdatedEnabledHideHunterInfomation() override;

private:
    void _showRank();

    unsigned _lookupSerial = 0;
    std::optional<int> _rank, _blurredRank, _score;
};

} // namespace QVN::View
