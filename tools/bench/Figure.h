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

/// What `trial` takes over what `yardstick` takes, each returning its own seconds. They take turns, and a round is
/// one of each: the figure is the median ratio of the rounds whose two sides both ran within 15 % of their own
/// best, so that the two are set against each other at one pace of the machine.
double ratioOf(const std::function<double()>& trial, const std::function<double()>& yardstick, int rounds = 7);

} // namespace bench
