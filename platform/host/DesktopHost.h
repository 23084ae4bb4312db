// The host on a desktop. It keeps its files in "host/" below the engine's writable path.
//
// Its store takes no money, but asks as a store would: its sheet names the product and its price, and only a tap on
// buy has the server credit the product through a hook. It answers every purchase request once, when the player has
// cancelled, or once the server has answered and the sheet has said so. A credit that the server has not confirmed,
// as a real store keeps a purchase that it has not finished, is kept in the save and sent again, as the same
// transaction, each time the game asks to retry its purchases, until the server answers it.
#pragma once

#include "platform/host/Host.h"
#include "platform/host/StoreSheet.h"

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace host {

class DesktopHost : public Host {
public:
    /// What became of a credit.
    struct Credit {
        enum class Outcome {
            Made,
            Refused,
            Unconfirmed ///< No answer came: it may have been made, and it is kept to be sent again.
        };
        Outcome outcome = Outcome::Made;
        /// Why it was refused, or what the player should know of one unconfirmed.
        std::string text;
    };

    struct Hooks {
        using Credited = std::function<void(const Credit& credit)>;
        /// Has the server credit a sale to the current hunter, once for each transaction. Without it, the store refuses
        /// every purchase.
        std::function<void(const std::string& productId, const std::string& transaction, Credited done)> creditProduct;
        /// What the store shows of a product; nothing for one that it does not sell.
        std::function<std::optional<StoreProduct>(const std::string& productId)> describeProduct;
        /// Replaces the desktop's browser and mail program.
        std::function<void(const std::string& url)> open;
    };

    DesktopHost() = default;
    explicit DesktopHost(Hooks hooks) : _hooks(std::move(hooks)) {}

    std::string genUUID() override;
    std::string getVersionCode() override;
    std::string getDeviceId() override;
    std::string getDeviceModelName() override;
    std::string getOSVersion() override;

    bool saveClientHash(const std::string& bytes) override;
    std::optional<std::string> loadClientHash() override;
    void cacheClear() override;

    void sendClipBoard(const std::string& text) override;
    /// Opens web and mail addresses only, because the text comes from a server.
    void openURL(const std::string& url) override;
    void sendMailToIntent(const std::string& address) override;
    void sendMail(const std::string& text) override;

    void RecieveCppMessage(const std::string& json) override;

private:
    void purchase(const std::string& productId);
    void buy(const std::string& productId);
    /// Once the server has credited a transaction: the game is told and finishes it.
    void credited(const std::string& productId, const std::string& identifier);

    /// The unfinished credits, by transaction identifier: their product.
    std::map<std::string, std::string> keptCredits() const;
    void keepCredits(const std::map<std::string, std::string>& credits) const;
    void keepCredit(const std::string& identifier, const std::string& productId) const;
    void forgetCredit(const std::string& identifier) const;
    /// Sends each kept credit again that is not on its way.
    void resendKeptCredits();

    Hooks _hooks;
    /// Open while the player decides and the server credits; one purchase at a time.
    std::unique_ptr<StoreSheet> _sheet;
    /// The answers of purchases that the game has not finished yet, by transaction identifier.
    std::map<std::string, std::string> _openPurchases;
    /// The credits on their way to the server.
    std::set<std::string> _resending;
    /// A server's answer may come after this host has been replaced.
    std::shared_ptr<int> _alive = std::make_shared<int>();
};

} // namespace host
