/*
 * Answers from memory once a value is known and asks the account repository while the cached text
 * is empty. Setters write to the repository before they change the cache.
 */
#include "game/model/account/AccountHelper.h"

#include "game/base/crypto/CryptoHelper.h"
#include "game/base/host/Platform.h"
#include "game/model/account/AccountRepository.h"

namespace QVN::Helper {

using Model::Repository::AccountRepository;

std::string AccountHelper::getClientHash()
{
    if (_clientHash.empty())
        _clientHash = AccountRepository::getInstance()->getClientHash();
    return _clientHash;
}

bool AccountHelper::setClientHash(const std::string& hash)
{
    AccountRepository* repository = AccountRepository::getInstance();
    const bool stored = repository->setClientHash(hash) && repository->getClientHash() == hash;
    // A failed write clears the cache, so the next getClientHash reads what the store holds.
    _clientHash = stored ? hash : "";
    return stored;
}

bool AccountHelper::createClientHash()
{
    return AccountRepository::getInstance()->getClientHash().empty() && setClientHash(Platform::genUUID());
}

std::string AccountHelper::getLoginToken()
{
    if (_loginToken.empty())
        _loginToken = AccountRepository::getInstance()->getLoginToken();
    return _loginToken;
}

std::string AccountHelper::getUrlEncodedLoginToken()
{
    return CryptoHelper::URLEncode(getLoginToken());
}

bool AccountHelper::setLoginToken(const std::string& token)
{
    // The token already cached needs no second write. After a failed write the earlier token stays
    // cached.
    if (token != _loginToken && !AccountRepository::getInstance()->setLoginToken(token))
        return false;
    _loginToken = token;
    return true;
}

} // namespace QVN::Helper
