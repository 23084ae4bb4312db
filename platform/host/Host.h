// What the game asks of the system that it runs on: direct calls, and a bridge of JSON messages for what answers later.
// Calls come from the main thread; a host may use the bridge from any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace host {

class Host {
public:
    virtual ~Host() = default;

    virtual std::string genUUID() = 0;
    virtual std::string getVersionCode() = 0;
    virtual std::string getDeviceId() = 0;
    virtual std::string getDeviceModelName() = 0;
    virtual std::string getOSVersion() = 0;

    virtual bool saveClientHash(const std::string& bytes) = 0;
    virtual std::optional<std::string> loadClientHash() = 0;
    /// Deletes what the game has downloaded and cached, but nothing that identifies the account.
    virtual void cacheClear() = 0;

    virtual void sendClipBoard(const std::string& text) = 0;
    virtual void openURL(const std::string& url) = 0;
    /// Takes a "mailto:" address.
    virtual void sendMailToIntent(const std::string& address) = 0;
    /// Shares a text by mail.
    virtual void sendMail(const std::string& text) = 0;

    /// {"calling_method_name", "callback_index", "calling_method_params"}
    virtual void RecieveCppMessage(const std::string& json) = 0;

    // A host without system bars, social networks, analytics or an older edition of the game leaves these as they are.

    virtual void hideNaviBarAndStatusBar() {}
    virtual void sendFacebook(const std::string& /*text*/) {}
    virtual void sendTwitter(const std::string& /*text*/) {}
    virtual std::string getAdId() { return {}; }
    virtual void sendScreenName(const std::string& /*name*/, const std::string& /*clientHash*/) {}
    virtual void sendAction(const std::string& /*action*/, const std::string& /*label*/,
                            const std::string& /*clientHash*/)
    {
    }
    virtual void sendPartyTrackEvent(int /*id*/) {}
    virtual void sendPartyTrackEvent(const std::string& /*name*/) {}
    virtual void sendAnswersEvent(const std::string& /*json*/) {}
    virtual void setCrashlyticsUserIdentifier(const std::string& /*id*/) {}
    virtual bool oldAppExists() { return false; }
    virtual void accountTakeOver() {}
};

/// The desktop host, until another one or null is installed.
Host* current();
void install(std::unique_ptr<Host> host);

/// The game's end of the bridge. The first two parameters are the caller's runtime and class, where it has such things.
struct EntryPoints {
    using Function = void (*)(void* environment, void* caller, const char* json);

    Function answer = nullptr; ///< {"callback_index", "calling_method_params"}
    Function event = nullptr;  ///< {"event_name", "calling_method_params"}
};

/// Set once, when the game's library is loaded.
EntryPoints& entryPoints();

} // namespace host
