#include "tools/bench/Figure.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ranges>
#include <vector>

namespace bench {

Figure::Figure(std::string name, double limit, std::function<double()> measure)
    : name(std::move(name)), limit(limit), measure(std::move(measure))
{
    all().push_back(this);
}

std::vector<const Figure*>& Figure::all()
{
    static std::vector<const Figure*> figures;
    return figures;
}

double timeOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double workOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

double ratioOf(const std::function<double()>& trial, const std::function<double()>& yardstick, int rounds)
{
    struct Round {
        double trial, yardstick;
    };
    std::vector<Round> taken;
    for (int round = 0; round < rounds; ++round) {
        const double trialSeconds = trial();
        taken.push_back({trialSeconds, yardstick()});
    }
    const auto fastest = [&](double Round::*side) {
        return std::ranges::min(taken | std::views::transform([side](const Round& round) { return round.*side; }));
    };
    const double fastestTrial = fastest(&Round::trial), fastestYardstick = fastest(&Round::yardstick);
    // How far the slower side of a round lagged behind its own best.
    const auto lag = [&](const Round& round) {
        return std::max(round.trial / fastestTrial, round.yardstick / fastestYardstick);
    };
    // This machine runs the same work at up to half its pace for a second or more at a time, and slows each kind of
    // work a little differently: the best of each side alone could come from two paces, and table_sync read 1.20 to
    // 1.71 on a quiet machine so. Should no round have both sides near their best, the closest counts.
    constexpr double AtFullPace = 1.15;
    std::vector<double> ratios;
    for (const Round& round : taken) {
        if (lag(round) <= AtFullPace)
            ratios.push_back(round.trial / round.yardstick);
    }
    if (ratios.empty()) {
        const Round& closest = std::ranges::min(taken, {}, lag);
        ratios.push_back(closest.trial / closest.yardstick);
    }
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
}

} // namespace bench
