// The exchanges with the host that answer later: the push token, store purchases and advertising attribution.
//
// A purchase is finished with the store only once the player's tables show what was bought; until then the store hands
// it over again on `RetryPurchaseTransaction`. Main thread only.
#pragma once

#include "game/base/ScopedRef.h"
#include "game/base/Signal.h"
#include "game/base/Singleton.h"

#include <string>

namespace zadurodi {
struct NativeCallEvent;
}

namespace QVN::Helper {

/// What a purchase needs of the screen that is up. Every base scene is one.
class PurchaseScreen {
public:
    virtual void startShortLoading() = 0;
    virtual void stopShortLoading() = 0;
    /// A dialog whose one button only closes it.
    virtual void showPurchaseError(const std::string& title, const std::string& body) = 0;

protected:
    ~PurchaseScreen() = default;
};

class PushPayHelper : public Singleton<PushPayHelper> {
public:
    PushPayHelper();

    /// Delivers what the host has sent; once a frame.
    void Tick();

    /// `scene` is an engine object and a `PurchaseScreen`, and is held weakly.
    template <class Scene>
    void SetHandleBaseScene(Scene* scene)
    {
        _scene.reset(scene);
        _screen = scene;
    }
    void ResetHandleBaseScene() { _scene.reset(); }

    void PushTokenRequest();
    void PurchaseRequest(const std::string& productId);
    void PurchaseTransactionFinish(const std::string& productId, const std::string& identifier);
    /// Does nothing before login.
    void RetryPurchaseTransaction();
    void GetPurchaseProductDetail(const std::string& productId);

    // For tests alone: what a process that plays several games in a row does between them.

    /// The earlier game's screen, which may be gone by then.
    void forgetTheGame() { ResetHandleBaseScene(); }

private:
    struct PurchaseResponse;

    PurchaseScreen* _liveScreen() const { return _scene ? _screen : nullptr; }
    void _onHostEvent(const zadurodi::NativeCallEvent& event);
    void _onPurchaseResponse(const std::string& params);
    void _completePurchase(const PurchaseResponse& purchase);

    ScopedWeakRef<engine::Object> _scene;
    PurchaseScreen* _screen = nullptr;
    zadurodi::ScopedConnection _hostEvents;
};

} // namespace QVN::Helper
