// One burst: a window in which hunters whose gauge is ready join, then their attacks and a link attack, which every
// player watches to the end. The rest of the fight stands still meanwhile.
#pragma once

#include "server/rooms/battle/Arena.h"

#include <set>

namespace server::rooms {

class Burst {
public:
    /// The starter's gauge must be full.
    Burst(Arena& arena, Hunter& starter);

    void join(Hunter& hunter);
    /// The player has seen the attacks.
    void finish(const Hunter& hunter);
    /// False once the end has been sent.
    bool update(float dt);

private:
    bool _canJoin(const Hunter& hunter) const;
    void _updateWindow();
    void _attack();
    Receive::BurstResult _result(uint32_t type, const std::vector<Hunter*>& participants, float power);
    void _tell(int phase, int sender, std::vector<Receive::BurstResult> results = {});

    Arena& _arena;
    std::vector<Hunter*> _joined;
    std::set<int> _finished;
    bool _isOpen = true;
    float _timeLeft;
    float _sinceLastJoin = 0;
};

} // namespace server::rooms
