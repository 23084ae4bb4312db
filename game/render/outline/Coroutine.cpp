#include "game/render/outline/Coroutine.h"

#include <chrono>

namespace QVN::Helper {

bool ICoroutine::workParttimeImpl(float budgetMilliseconds)
{
    using namespace std::chrono;
    const auto start = steady_clock::now();
    for (unsigned long steps = 1; steps > 0;) {
        if (stepImpl(steps))
            return true;
        const float elapsed = float(duration_cast<microseconds>(steady_clock::now() - start).count()) / 1000;
        const float remaining = budgetMilliseconds - elapsed;
        if (remaining <= 0)
            break;
        // As many as fit at the measured cost, but never more than twice the last number.
        const bool roomForDouble = remaining >= 2 * elapsed;
        steps = roomForDouble ? 2 * steps : static_cast<unsigned long>(remaining / elapsed * float(steps));
    }
    return false;
}

} // namespace QVN::Helper
