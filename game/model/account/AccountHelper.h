// The two values that make up the account on this device, cached over the account repository. Main thread only.
#pragma once

#include "game/base/Singleton.h"

#include <string>

namespace QVN::Helper {

class AccountHelper : public Singleton<AccountHelper> {
public:
    /// Identifies this installation; empty until one has been made.
    std::string getClientHash();
    /// Succeeds only if the hash reads back from the store.
    bool setClientHash(const std::string& hash);
    /// False if there is one already.
    bool createClientHash();

    std::string getLoginToken();
    std::string getUrlEncodedLoginToken();
    /// A token that cannot be stored is not used either: its account would be gone at the next start.
    bool setLoginToken(const std::string& token);

private:
    std::string _clientHash;
    std::string _loginToken;
};

} // namespace QVN::Helper
