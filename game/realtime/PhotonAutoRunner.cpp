/*
 * Runs the facade's frame step while a handle is out or a requested disconnect is still being
 * carried through.
 */
#include "game/realtime/PhotonAutoRunner.h"

#include "game/realtime/PhotonManager.h"

namespace QVN {

void PhotonAutoRunner::run(float dt)
{
    // The runner's own _core counts as one, so 2 or more means that a handle is out.
    const bool isKeptAlive = _core.use_count() > 1;
    if (!isKeptAlive) {
        if (!_autoDisconnectRequested)
            return;
        autoDisconnectProcess();
    }
    PhotonManager::getInstance()->run(dt);
}

void PhotonAutoRunner::autoDisconnectProcess()
{
    PhotonManager* facade = PhotonManager::getInstance();
    if (facade->processing())
        return;
    if (facade->connected())
        facade->disconnect();
    else
        _autoDisconnectRequested = false;
}

} // namespace QVN
