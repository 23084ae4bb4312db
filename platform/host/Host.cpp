#include "platform/host/Host.h"

#include "platform/host/DesktopHost.h"

namespace host {
namespace {

std::unique_ptr<Host>& installed()
{
    // Never destroyed: singletons of the game may call it while the process exits.
    static auto* host = new std::unique_ptr<Host>(std::make_unique<DesktopHost>());
    return *host;
}

} // namespace

Host* current()
{
    return installed().get();
}

void install(std::unique_ptr<Host> host)
{
    installed() = std::move(host);
}

EntryPoints& entryPoints()
{
    static EntryPoints points;
    return points;
}

} // namespace host
