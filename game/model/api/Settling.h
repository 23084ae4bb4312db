// What becomes of the changing requests that a screen gives up on. One whose answer never came may well have been
// carried out, so before the player acts on the screen again the game learns what the server did: a read reports
// every table's revision, the stale tables fetch their differences, and the header and the screens redraw from them.
// Nothing is sent from the tables as they were meanwhile.
#pragma once

#include <functional>

namespace QVN::Model::API {

/// Settles the changing requests that the screens sent and whose outcome is still open, then calls `settled`, at once
/// where there are none. Once every table of the player's is as new as the server says, they are forgotten, so that
/// the player's next tap is a new request. Where that cannot be learnt (the server does not answer) they are kept:
/// the same tap is then the very same request, which the server answers as it did the first time. `settled` is
/// called once, after a time-out at the latest, and may be empty.
void settleGivenUp(std::function<void()> settled);

/// Calls `next` once no settle is under way, at once where none is.
void afterSettling(std::function<void()> next);

} // namespace QVN::Model::API
