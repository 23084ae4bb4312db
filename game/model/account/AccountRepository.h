// Keeps the account's secrets encrypted: the client hash with the host, the login token in the stored settings.
#pragma once

#include "game/base/Singleton.h"

#include <string>

namespace QVN::Model::Repository {

class AccountRepository : public QVN::Helper::Singleton<AccountRepository> {
public:
    virtual ~AccountRepository() = default;

    /// The getters give an empty text when nothing is stored.
    std::string getClientHash() const;
    bool setClientHash(const std::string& hash);
    std::string getLoginToken() const;
    bool setLoginToken(const std::string& token);

    /// With the deployment's account key. What does not decrypt gives an empty text.
    static std::string encrypt(const std::string& plain);
    static std::string decrypt(const std::string& cipher);
};

} // namespace QVN::Model::Repository
