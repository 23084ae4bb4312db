#include "tools/bench/Figure.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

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
    double bestTrial = std::numeric_limits<double>::infinity();
    double bestYardstick = bestTrial;
    for (int round = 0; round < rounds; ++round) {
        bestTrial = std::min(bestTrial, trial());
        bestYardstick = std::min(bestYardstick, yardstick());
    }
    return bestTrial / bestYardstick;
}

} // namespace bench
