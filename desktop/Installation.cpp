#include "desktop/Installation.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/GlobalContext.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/host/DesktopHost.h"

#include <unistd.h>

#include <stdexcept>

namespace desktop {

Installation::Installation(Options options)
{
    if (!options.dataFolder.empty())
        engine::files().setWritablePath(std::filesystem::absolute(options.dataFolder).string());
    const std::string folder = engine::files().writablePath();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to the save folder " + folder);

    if (!options.joinFile.empty()) {
        QVN::SetDeployment(QVN::Deployment::fromFile(options.joinFile));
        return;
    }
    options.server.dataFolder = folder + "server";
    _server.emplace(std::move(options.server));
    QVN::SetDeployment(_server->deployment());

    // The store takes no money, so it sells only on a server of the player's own.
    const auto credit = [this](const std::string& product) {
        return _server->creditProduct(QVN::Model::context().hunterId, product);
    };
    host::install(std::make_unique<host::DesktopHost>(host::DesktopHost::Hooks{.creditProduct = credit}));
}

Installation::~Installation()
{
    host::install(std::make_unique<host::DesktopHost>());
}

} // namespace desktop
