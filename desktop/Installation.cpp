#include "desktop/Installation.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "platform/engine/core/FreeMemory.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/host/DesktopHost.h"

#include <unistd.h>

#include <stdexcept>

namespace desktop {

Installation::Installation(Options options)
{
    engine::returnLargeBlocksAtOnce();
    if (!options.dataFolder.empty())
        engine::files().setWritablePath(std::filesystem::absolute(options.dataFolder).string());
    const std::string folder = engine::files().writablePath();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw std::runtime_error("cannot write to the save folder " + folder);

    if (!options.joinFile.empty()) {
        QVN::SetDeployment(QVN::Deployment::fromFile(options.joinFile));
    } else {
        options.server.dataFolder = folder + "server";
        _server.emplace(std::move(options.server));
        QVN::SetDeployment(_server->deployment());
    }

    // The store takes no money: it only tells the server, which keeps the monthly limit.
    const auto credit = [](const std::string& product, const std::string& transaction,
                           host::DesktopHost::Hooks::Credited done) {
        const auto refusal = [](const QVN::Model::Dto::ErrorCodeDto& result) -> std::string {
            return result.message_body.empty() ? "購入を完了できませんでした。" : result.message_body;
        };
        // A notice that stops the game brings its own dialog; the store still answers, so that the wait ends.
        QVN::Model::API::StoreSaleCreditRequest(product, transaction)
            .send([done, refusal](bool ok, const auto& result) { done(ok ? "" : refusal(result)); },
                  [done, refusal](const auto& result) { done(refusal(result)); });
    };
    // The store's catalogue is the crystals table that the game shows too.
    const auto describe = [](const std::string& product) -> std::optional<host::StoreProduct> {
        bool isNewest = false;
        for (const auto& [id, pack] : QVN::Model::CrystalsModel::getInstance()->GetCrystals(isNewest))
            if (pack.product_id == product)
                return host::StoreProduct{pack.display_name, pack.post_tax_price_android};
        return std::nullopt;
    };
    host::install(std::make_unique<host::DesktopHost>(
        host::DesktopHost::Hooks{.creditProduct = credit, .describeProduct = describe}));
}

Installation::~Installation()
{
    host::install(std::make_unique<host::DesktopHost>());
}

} // namespace desktop
