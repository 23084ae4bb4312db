#include "desktop/Installation.h"

#include "game/model/DeploymentSettings.h"
#include "game/model/api/ShopRequests.h"
#include "game/model/tables/master/CrystalsModel.h"
#include "game/records/Deployment.h"
#include "platform/engine/core/Clock.h"
#include "platform/engine/core/FreeMemory.h"
#include "platform/engine/io/FileSystem.h"
#include "platform/engine/scene/Scheduler.h"
#include "platform/host/DesktopHost.h"

#include <stdexcept>

namespace desktop {

namespace {

constexpr const char* Encrypted = "https://";

/// How long the store goes on sending a credit that the server has not answered.
constexpr int64_t LongestCredit = 60;
/// Between two sends of it.
constexpr float CreditPause = 1.5f;

std::string refusalOf(const QVN::Model::Dto::ErrorCodeDto& result)
{
    return result.message_body.empty() ? "購入を完了できませんでした。" : result.message_body;
}

/// Sends a credit until the server answers it. One whose answer was lost may have been made, so it is sent again as
/// the very same request, which the server answers as it did the first time, and it is never reported failed; after a
/// minute without an answer it is left unconfirmed, for the store to send again later.
void creditUntilAnswered(const std::string& product, const std::string& transaction, int64_t since,
                         const host::DesktopHost::Hooks::Credited& done)
{
    using Outcome = host::DesktopHost::Credit::Outcome;
    const auto answered = [=](const QVN::Model::Dto::ErrorCodeDto& result) {
        // Done before, and its answer no longer kept: it was made.
        if (result.succeeded() || result.alreadyDone())
            return done({Outcome::Made});
        if (result.isOutcome())
            return done({Outcome::Refused, refusalOf(result)});
        if (engine::unixTime() - since >= LongestCredit)
            return done({Outcome::Unconfirmed, "購入の結果を確認できませんでした。\n"
                                               "通信が回復したのち、購入の手続きを自動で続けます。"});
        static const int target = 0;
        engine::scheduler().scheduleOnce(&target, "credit " + transaction, CreditPause,
                                         [=] { creditUntilAnswered(product, transaction, since, done); });
    };
    // A notice that stops the game brings its own dialog; the store still answers, so that the wait ends, and keeps
    // the credit, which the server has not carried out.
    QVN::Model::API::StoreSaleCreditRequest(product, transaction)
        .send([answered](bool, const auto& result) { answered(result); },
              [done](const auto& result) {
                  done({Outcome::Unconfirmed, refusalOf(result)});
              });
}

/// The game sends its token, and the portal its own, to another's server only over TLS: a file that says otherwise may
/// come from a stranger.
void refuseUnencrypted(const QVN::Deployment& joined, const std::string& file)
{
    for (const auto& [key, protocol] : {std::pair{"api_protocol", &joined.api_protocol},
                                        std::pair{"community_protocol", &joined.community_protocol}}) {
        if (*protocol != Encrypted)
            throw std::runtime_error(file + ": " + key + " is \"" + *protocol + "\", and a server is joined over " +
                                     Encrypted + " only");
    }
}

} // namespace

Installation::Installation(Options options)
{
    engine::returnLargeBlocksAtOnce();
    std::optional<QVN::Deployment> joined;
    if (!options.joinFile.empty()) {
        joined = QVN::Deployment::fromFile(options.joinFile);
        refuseUnencrypted(*joined, options.joinFile);
    }
    _folder.emplace(SaveFolder::choose(options.dataFolder, joined ? &*joined : nullptr));
    const std::string& folder = _folder->path();
    engine::files().setWritablePath(folder);

    if (joined) {
        QVN::SetDeployment(std::move(*joined));
    } else {
        options.server.dataFolder = folder + "server";
        _serverOptions = options.server;
        _server.emplace(std::move(options.server));
        QVN::SetDeployment(_server->deployment());
    }

    // The store takes no money: it only tells the server, which keeps the monthly limit.
    const auto credit = [](const std::string& product, const std::string& transaction,
                           host::DesktopHost::Hooks::Credited done) {
        creditUntilAnswered(product, transaction, engine::unixTime(), done);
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

void Installation::restartServer()
{
    if (!_server)
        return;
    server::LocalServer::Options options = _serverOptions;
    const QVN::Deployment& running = _server->deployment();
    const std::string& host = running.api_host;
    options.port = static_cast<uint16_t>(std::stoi(host.substr(host.rfind(':') + 1)));
    options.roomPort = static_cast<uint16_t>(running.room_port);
    _server.reset();
    _server.emplace(std::move(options));
}

Installation::~Installation()
{
    host::install(std::make_unique<host::DesktopHost>());
}

} // namespace desktop
