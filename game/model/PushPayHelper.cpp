/*
 * Carries requests to the host as named calls with JSON text, and handles the events that come
 * back. `Tick` pumps the host's queue, and `_onHostEvent` sorts what arrives by name. A successful
 * purchase passes through two table fetches before the store is told that it is finished, while a
 * failed one goes to the live screen as a dialog.
 */
#include "game/model/PushPayHelper.h"

#include "game/base/host/NativeCallHelper.h"
#include "game/base/host/Platform.h"
#include "game/model/GlobalContext.h"
#include "game/model/account/AccountHelper.h"
#include "game/model/api/ServiceRequests.h"
#include "game/model/tables/VersionDataManager.h"
#include "game/records/Json.h"

#include <functional>
#include <optional>
#include <vector>

#include <rapidjson/document.h>

namespace QVN::Helper {
namespace {

using Model::Dto::JsonObject;
using zadurodi::NativeCallHelper;

constexpr int32_t PurchaseSucceeded = 1;

// Zero stands for no player, which is also what `forgetTheGame` of the context restores.
bool isLoggedIn()
{
    return Model::context().hunterId != 0;
}

// Gives nothing when the key is missing or its value is not a string. The text is copied out,
// since the document dies on return.
std::optional<std::string> textMember(const std::string& json, const char* key)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    const rapidjson::Value* value = Model::Dto::JsonReader(document).find(key);
    return value && value->IsString() ? std::optional<std::string>(value->GetString()) : std::nullopt;
}

void trackAd(const std::string& ad)
{
    const std::string adId = Platform::getAdId();
    Model::API::TrackRequest(ad, AccountHelper::getInstance()->getClientHash(), adId, adId).send({});
}

/// Fetches even a table that looks current: the store has changed it behind the game's back.
void fetchThen(Model::TableId table, std::function<void()> onSuccess)
{
    // A failed fetch ends the chain silently: `onSuccess` is dropped and nothing is reported here.
    Model::VersionDataManager::getInstance()->SingleFetch(
        table, [onSuccess = std::move(onSuccess)](const Model::Dto::ErrorCodeDto& result) {
            if (result.succeeded())
                onSuccess();
        });
}

} // namespace

struct PushPayHelper::PurchaseResponse {
    int32_t status = 0;
    std::string error_description;
    std::string product_id;
    std::string identifire;
    std::string receipt;
    std::string purchase_time;
    std::string signature;

    // Ties each JSON key to its member. The keys must match what the host sends, "identifire"
    // included, so respelling one would lose its value.
    void fields(auto& field)
    {
        field("status", status);
        field("error_description", error_description);
        field("product_id", product_id);
        field("identifire", identifire);
        field("receipt", receipt);
        field("purchase_time", purchase_time);
        field("signature", signature);
    }
};

// The binding holds a bare `this`. `_hostEvents` is the last member and so is destroyed first,
// which cuts the connection before the others go.
PushPayHelper::PushPayHelper()
    : _hostEvents(NativeCallHelper::sendEventFromNative.connect(std::bind_front(&PushPayHelper::_onHostEvent, this)))
{
}

void PushPayHelper::Tick()
{
    NativeCallHelper::tick();
}

void PushPayHelper::PushTokenRequest()
{
    NativeCallHelper::callNativeMethod("pushTokenRequest", "{}");
}

void PushPayHelper::PurchaseRequest(const std::string& productId)
{
    // `_onPurchaseResponse` takes this loading display down again. Without a live screen the
    // purchase still goes ahead.
    if (PurchaseScreen* screen = _liveScreen())
        screen->startShortLoading();
    NativeCallHelper::callNativeMethod("purchaseRequest", JsonObject().add("ProductId", productId).text());
}

void PushPayHelper::PurchaseTransactionFinish(const std::string& productId, const std::string& identifier)
{
    NativeCallHelper::callNativeMethod("completionPurchaseTransaction",
                                       JsonObject().add("ProductId", productId).add("Identifier", identifier).text());
}

void PushPayHelper::RetryPurchaseTransaction()
{
    if (isLoggedIn())
        NativeCallHelper::callNativeMethod("retryPurchaseTransaction", "{}");
}

void PushPayHelper::GetPurchaseProductDetail(const std::string& productId)
{
    // The host takes a list, so the single id is wrapped in an array.
    NativeCallHelper::callNativeMethod("getPurchaseProductDetail",
                                       JsonObject().add("ProductIds", std::vector{productId}).text());
}

void PushPayHelper::_onHostEvent(const zadurodi::NativeCallEvent& event)
{
    if (event.name == "pushTokenSendToCPP") {
        // An event without a token leaves the earlier one in place.
        if (const auto token = textMember(event.params, "token"))
            Model::context().system.deviceToken = *token;
    } else if (event.name == "PurchaseResponseCallBack") {
        _onPurchaseResponse(event.params);
    } else if (event.name == "ad_track") {
        if (const auto ad = textMember(event.params, "ad"))
            trackAd(*ad);
    }
}

void PushPayHelper::_onPurchaseResponse(const std::string& params)
{
    // May be null when the scene has gone; a success is still completed then, and only the error
    // dialog is lost.
    PurchaseScreen* screen = _liveScreen();
    // Done before parsing, so that an unreadable reply cannot leave the loading display up.
    if (screen)
        screen->stopShortLoading();

    PurchaseResponse response;
    if (!Model::Dto::LoadJson(response, params))
        return;
    if (response.status == PurchaseSucceeded) {
        // A success that arrives before login is left unfinished, so the store can hand it over
        // again later.
        if (isLoggedIn())
            _completePurchase(response);
    } else if (screen) {
        screen->showPurchaseError("エラー", response.error_description);
    }
}

void PushPayHelper::_completePurchase(const PurchaseResponse& purchase)
{
    // Captures a copy, because the fetches may answer after the caller's `response` is gone.
    const auto finish = [this, purchase] { PurchaseTransactionFinish(purchase.product_id, purchase.identifire); };
    // One after the other: items, then users, then `finish`. If either fetch fails, `finish` never
    // runs and the purchase stays open for a retry.
    fetchThen(Model::TableId::HunterItems, [finish] { fetchThen(Model::TableId::Users, finish); });
}

} // namespace QVN::Helper
