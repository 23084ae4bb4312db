#include "platform/engine/core/ProcessReset.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> forget, open;
};

Resets& resets()
{
    static auto& made = *new Resets;
    return made;
}

/// A reset may make an object of its own, which is new and needs none: the list is copied first.
void runEach(std::vector<std::function<void()>> Resets::*which)
{
    std::vector<std::function<void()>> each;
    {
        const std::lock_guard lock(resets().mutex);
        each = resets().*which;
    }
    for (const auto& reset : each)
        reset();
}

} // namespace

void ProcessReset::add(std::function<void()> forget, std::function<void()> open)
{
    const std::lock_guard lock(resets().mutex);
    resets().forget.push_back(std::move(forget));
    if (open)
        resets().open.push_back(std::move(open));
}

void ProcessReset::forgetTheGame()
{
    runEach(&Resets::forget);
}

void ProcessReset::openTheFolder()
{
    runEach(&Resets::open);
}

} // namespace engine
