#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace content {

/// Runs `step` for every index below `count` on all cores. Gives the messages of what was thrown, by index.
inline std::vector<std::string> inParallel(size_t count, const std::function<void(size_t)>& step)
{
    std::vector<std::string> errors(count);
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t index; (index = next++) < count;) {
            try {
                step(index);
            } catch (const std::exception& error) {
                errors[index] = error.what();
            }
        }
    };
    std::vector<std::jthread> workers;
    for (unsigned core = 0; core < std::max(1u, std::thread::hardware_concurrency()); ++core)
        workers.emplace_back(work);
    workers.clear();
    std::erase(errors, "");
    return errors;
}

} // namespace content
