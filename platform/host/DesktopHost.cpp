#include "platform/host/DesktopHost.h"

#include "platform/engine/core/Clock.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <rapidjson/writer.h>
#include <sys/utsname.h>

namespace host {
namespace {

using engine::FileSystem;

constexpr const char* VersionCode = "1";
constexpr const char* GameDataFolder = "qvn_data/";
constexpr const char* PurchaseEvent = "PurchaseResponseCallBack";
constexpr const char* PurchaseSucceeded = "1";
constexpr const char* PurchaseFailed = "2";
constexpr const char* PurchaseCancelled = "3";
constexpr const char* UnfinishedCredits = "unfinished_credits";

std::string ownFile(const char* name)
{
    return engine::files().writablePath() + "host/" + name;
}

utsname systemNames()
{
    utsname names{};
    uname(&names);
    return names;
}

std::string textAt(const rapidjson::Value& root, const char* pointer)
{
    const rapidjson::Value* value = rapidjson::Pointer(pointer).Get(root);
    return value && value->IsString() ? value->GetString() : "";
}

std::string eventText(const char* name, const std::vector<std::pair<const char*, std::string>>& parameters)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    writer.StartObject();
    writer.Key("event_name");
    writer.String(name);
    writer.Key("calling_method_params");
    writer.StartObject();
    for (const auto& [key, value] : parameters) {
        writer.Key(key);
        writer.String(value.c_str());
    }
    writer.EndObject();
    writer.EndObject();
    return buffer.GetString();
}

void sendEvent(const std::string& json)
{
    if (const auto deliver = entryPoints().event)
        deliver(nullptr, nullptr, json.c_str());
}

bool hasDesktop()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen";
}

} // namespace

std::string DesktopHost::genUUID()
{
    // Not the engine's random source: that one can be seeded, and this value identifies an account.
    std::random_device random;
    return engine::format("%08x-%04x-4%03x-%04x-%04x%08x", random(), random() & 0xFFFF, random() & 0xFFF,
                          0x8000 | (random() & 0x3FFF), random() & 0xFFFF, random());
}

std::string DesktopHost::getVersionCode()
{
    return VersionCode;
}

std::string DesktopHost::getDeviceId()
{
    const std::string path = ownFile("device_id");
    std::string id = engine::files().read(path).value_or("");
    if (id.empty()) {
        id = genUUID();
        FileSystem::write(path, id, FileSystem::Durability::Private);
    }
    return id;
}

std::string DesktopHost::getDeviceModelName()
{
    const utsname names = systemNames();
    return engine::format("%s %s", names.sysname, names.machine);
}

std::string DesktopHost::getOSVersion()
{
    return systemNames().release;
}

bool DesktopHost::saveClientHash(const std::string& bytes)
{
    return FileSystem::write(ownFile("client_hash"), bytes, FileSystem::Durability::Private);
}

std::optional<std::string> DesktopHost::loadClientHash()
{
    return engine::files().read(ownFile("client_hash"));
}

void DesktopHost::cacheClear()
{
    FileSystem::emptyFolder(engine::files().writablePath() + GameDataFolder);
}

void DesktopHost::sendClipBoard(const std::string& text)
{
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::logWarning(engine::format("cannot use the clipboard: %s", SDL_GetError()));
}

void DesktopHost::openURL(const std::string& url)
{
    // Addresses stay out of the log: they may carry the login token.
    if (!url.starts_with("https://") && !url.starts_with("http://") && !url.starts_with("mailto:"))
        engine::logWarning("refused to open an address that is neither a web page nor a mail");
    else if (_hooks.open)
        _hooks.open(url);
    else if (hasDesktop() && SDL_OpenURL(url.c_str()) != 0)
        engine::logWarning("cannot open an address: the desktop has no program for it");
}

void DesktopHost::sendMailToIntent(const std::string& address)
{
    openURL(address.starts_with("mailto:") ? address : "mailto:" + address);
}

void DesktopHost::sendMail(const std::string& text)
{
    std::string url = "mailto:?body=";
    for (const unsigned char byte : text)
        url += engine::format("%%%02X", byte);
    openURL(url);
}

void DesktopHost::RecieveCppMessage(const std::string& json)
{
    rapidjson::Document call;
    call.Parse(json.c_str());
    const std::string name = textAt(call, "/calling_method_name");
    if (name == "pushTokenRequest") {
        // No push service reaches a desktop, but the server wants a token for each device.
        sendEvent(eventText("pushTokenSendToCPP", {{"token", "desktop-" + getDeviceId()}}));
    } else if (name == "purchaseRequest") {
        purchase(textAt(call, "/calling_method_params/ProductId"));
    } else if (name == "completionPurchaseTransaction") {
        _openPurchases.erase(textAt(call, "/calling_method_params/Identifier"));
    } else if (name == "retryPurchaseTransaction") {
        for (const auto& [identifier, answer] : _openPurchases)
            sendEvent(answer);
        resendKeptCredits();
    }
}

void DesktopHost::purchase(const std::string& productId)
{
    const auto refuse = [productId](const std::string& reason) {
        sendEvent(eventText(PurchaseEvent,
                            {{"status", PurchaseFailed}, {"error_description", reason}, {"product_id", productId}}));
    };
    if (!_hooks.creditProduct)
        return refuse("このサーバーでは購入できません。");
    if (_sheet)
        return refuse("ほかの購入の手続き中です。");
    const std::optional<StoreProduct> product =
        _hooks.describeProduct ? _hooks.describeProduct(productId) : std::nullopt;
    if (!product)
        return refuse("この商品は購入できません。");
    _sheet = StoreSheet::open(*product, [this, productId](bool wanted) {
        if (wanted)
            return buy(productId);
        _sheet.reset();
        sendEvent(eventText(PurchaseEvent, {{"status", PurchaseCancelled},
                                            {"error_description", "購入をキャンセルしました。"},
                                            {"product_id", productId}}));
    });
    if (!_sheet)
        refuse("ストアを表示できません。");
}

void DesktopHost::buy(const std::string& productId)
{
    _sheet->showWorking();
    const std::string identifier = genUUID();
    // Kept before it is sent: the process may end before the server's answer comes.
    keepCredit(identifier, productId);
    _resending.insert(identifier);
    _hooks.creditProduct(
        productId, identifier, [this, alive = std::weak_ptr(_alive), productId, identifier](const Credit& credit) {
            if (alive.expired())
                return;
            _resending.erase(identifier);
            if (credit.outcome == Credit::Outcome::Made) {
                credited(productId, identifier);
                if (_sheet)
                    _sheet->showDone([this] { _sheet.reset(); });
                return;
            }
            if (credit.outcome == Credit::Outcome::Refused)
                forgetCredit(identifier);
            _sheet.reset();
            sendEvent(
                eventText(PurchaseEvent,
                          {{"status", PurchaseFailed}, {"error_description", credit.text}, {"product_id", productId}}));
        });
}

void DesktopHost::credited(const std::string& productId, const std::string& identifier)
{
    forgetCredit(identifier);
    _openPurchases[identifier] = eventText(PurchaseEvent, {{"status", PurchaseSucceeded},
                                                           {"product_id", productId},
                                                           {"identifire", identifier},
                                                           {"purchase_time", std::to_string(engine::unixTime())}});
    sendEvent(_openPurchases[identifier]);
}

std::map<std::string, std::string> DesktopHost::keptCredits() const
{
    std::map<std::string, std::string> credits;
    rapidjson::Document kept;
    kept.Parse(engine::files().read(ownFile(UnfinishedCredits)).value_or("").c_str());
    if (!kept.IsObject())
        return credits;
    for (const auto& [identifier, product] : kept.GetObject()) {
        if (product.IsString())
            credits.emplace(identifier.GetString(), product.GetString());
    }
    return credits;
}

void DesktopHost::keepCredits(const std::map<std::string, std::string>& credits) const
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    writer.StartObject();
    for (const auto& [identifier, product] : credits) {
        writer.Key(identifier.c_str());
        writer.String(product.c_str());
    }
    writer.EndObject();
    if (!FileSystem::write(ownFile(UnfinishedCredits), buffer.GetString(), FileSystem::Durability::Private))
        engine::logWarning("cannot keep the store's unfinished credits");
}

void DesktopHost::keepCredit(const std::string& identifier, const std::string& productId) const
{
    auto credits = keptCredits();
    credits[identifier] = productId;
    keepCredits(credits);
}

void DesktopHost::forgetCredit(const std::string& identifier) const
{
    auto credits = keptCredits();
    if (credits.erase(identifier) != 0)
        keepCredits(credits);
}

void DesktopHost::resendKeptCredits()
{
    if (!_hooks.creditProduct)
        return;
    for (const auto& [identifier, productId] : keptCredits()) {
        if (!_resending.insert(identifier).second)
            continue;
        _hooks.creditProduct(productId, identifier,
                             [this, alive = std::weak_ptr(_alive), productId, identifier](const Credit& credit) {
                                 if (alive.expired())
                                     return;
                                 _resending.erase(identifier);
                                 if (credit.outcome == Credit::Outcome::Made)
                                     return credited(productId, identifier);
                                 if (credit.outcome == Credit::Outcome::Unconfirmed)
                                     return;
                                 forgetCredit(identifier);
                                 sendEvent(eventText(PurchaseEvent, {{"status", PurchaseFailed},
                                                                     {"error_description", credit.text},
                                                                     {"product_id", productId}}));
                             });
    }
}

} // namespace host
