#pragma once

#include "game/base/Singleton.h"
#include "game/base/TimeHelper.h"

#include <optional>

namespace QVN {

/// Whether PvP is open, as the latest reply says.
class PvPStateManager : public Helper::Singleton<PvPStateManager> {
public:
    /// A change from before the last one is dropped, so that a slow reply cannot undo a newer one.
    void setEnable(bool enable, std::optional<unsigned> at = std::nullopt)
    {
        const unsigned time = at.value_or(Helper::TimeHelper::GetUnixTimestamp());
        if (enable == _enabled || time < _changedAt)
            return;
        _enabled = enable;
        _changedAt = time;
    }

    bool pvpIsEnable() const { return _enabled; }

private:
    bool _enabled = true;
    unsigned _changedAt = 0;
};

} // namespace QVN
