// The way of the hunter's experience bar through one result: a lap for each level, and the figures beside it.
#pragma once

#include <vector>

namespace QVN::Model::Dto {
struct QuestResultDto;
}

namespace QVN::View {

class ExpRun {
public:
    struct Figures {
        int gained = 0;
        int left = 0; ///< To the next level.
        bool operator==(const Figures&) const = default;
    };

    ExpRun() = default;
    explicit ExpRun(const Model::Dto::QuestResultDto& result);

    int levelUps() const { return int(_laps.size()) - 1; }
    bool hasBonus() const { return _marks.size() > 1; }
    float startPercent() const { return _startPercent; }
    float endPercent() const { return _endPercent; }
    /// Where the bar stops, or wraps, in that lap.
    float endPercentOf(int lap) const;
    unsigned levelOf(int lap) const { return _laps[lap].level; }
    /// What has been gained when that lap's bar is full.
    int thresholdOf(int lap) const { return _laps[lap].threshold; }

    Figures before() const;
    Figures after() const;
    Figures at(int lap, float percent) const;
    /// The points at which a bonus begins that `gained` has passed since the last call.
    std::vector<Figures> takePassedBonuses(int lap, int gained);

private:
    struct Lap {
        unsigned level = 0;
        int span = 0; ///< 0 at the highest level.
        int threshold = 0;
    };

    int _total() const { return _marks.back(); }

    std::vector<Lap> _laps{Lap{}};
    /// The sums after the base experience and after each bonus.
    std::vector<int> _marks{0};
    size_t _nextMark = 0;
    float _startPercent = 0, _endPercent = 0;
};

} // namespace QVN::View
