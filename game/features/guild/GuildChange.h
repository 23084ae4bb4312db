// A change of the guild sent from one of its screens, which then shows the guild as the server has it.
#pragma once

#include "game/ui/scenes/BaseScene.h"

#include <functional>

namespace QVN::Guild {

using ChangeDone = std::function<void(bool ok, const Model::Dto::ErrorCodeDto& error)>;

/// Sends `change` through the screen's one retry and runs `reread` once it is made, and also once it is given up,
/// when it may still have been made.
template <class Screen>
void changeThenRead(Screen* screen, std::function<void(const ChangeDone& done)> change, void (Screen::*reread)())
{
    const std::function<void()> read = weakly(screen, reread);
    screen->sendRequest(
        [change = std::move(change), read](const RequestEnd& end) {
            change([end, read](bool ok, const Model::Dto::ErrorCodeDto& error) {
                if (end(ok, error))
                    read();
            });
        },
        read);
}

} // namespace QVN::Guild
