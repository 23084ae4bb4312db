#pragma once

#include "game/base/Noncopyable.h"

namespace QVN::Helper {

/// Work that is cut into small units, so that a few milliseconds of it fit into each frame.
class ICoroutine : zadurodi::Noncopyable {
public:
    virtual ~ICoroutine() = default;

    /// Does up to that many units and returns whether the work is finished.
    virtual bool stepImpl(unsigned long steps) = 0;
    virtual bool finishedImpl() = 0;
    virtual void resultImpl() = 0;
    /// Steps until the work is finished, which it returns, or the time is used up.
    virtual bool workParttimeImpl(float budgetMilliseconds);
};

} // namespace QVN::Helper
