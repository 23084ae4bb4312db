// One measured figure and its limit. Each lives in a file of its own and registers itself:
//
//     const bench::Figure figure("table_sync", 2, [] { return ours / bare; });
//
// Every figure is measured in a fresh process, so it may boot the game's singletons as it likes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Figure {
    Figure(std::string name, double limit, std::function<double()> measure);

    static std::vector<const Figure*>& all();

    std::string name;
    double limit;
    std::function<double()> measure;
};

/// The seconds that `work` takes.
double timeOf(const std::function<void()>& work);
/// The seconds of this thread's own work that `work` takes: neither waits nor other threads' work count, nor the
/// time that the machine gives to others.
double workOf(const std::function<void()>& work);

/// The best time of `trial` over the best of `yardstick`. Each returns its own seconds. They take turns, so that a
/// busy machine slows both alike.
double ratioOf(const std::function<double()>& trial, const std::function<double()>& yardstick, int rounds = 7);

} // namespace bench
