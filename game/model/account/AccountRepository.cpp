/*
 * Passes each account value through AES on its way to or from its store, with the key and IV of
 * the current deployment. Both setters return the store's own verdict, and both getters end in
 * decrypt. Changing the deployment's key or IV therefore affects what was saved before.
 */
#include "game/model/account/AccountRepository.h"

#include "game/base/QVKData.h"
#include "game/base/QVNUserDefault.h"
#include "game/base/crypto/CryptoHelper.h"
#include "game/base/host/Platform.h"
#include "game/model/DeploymentSettings.h"
#include "game/records/Deployment.h"

namespace QVN::Model::Repository {

using namespace QVN::Helper;

std::string AccountRepository::getClientHash() const
{
    return decrypt(Platform::loadClientHash());
}

bool AccountRepository::setClientHash(const std::string& hash)
{
    return Platform::saveClientHash(encrypt(hash));
}

std::string AccountRepository::getLoginToken() const
{
    QVKData stored;
    QVNUserDefault::LoadData(QVNUserDefault::AccountToken, stored);
    return decrypt(stored.CreateEngineData());
}

bool AccountRepository::setLoginToken(const std::string& token)
{
    return QVNUserDefault::SaveData(QVNUserDefault::AccountToken, QVKData(encrypt(token)));
}

std::string AccountRepository::encrypt(const std::string& plain)
{
    std::string cipher;
    CryptoHelper::AESEncrypt(plain, GetDeployment().account_key, GetDeployment().account_iv, cipher);
    return cipher;
}

std::string AccountRepository::decrypt(const std::string& cipher)
{
    std::string plain;
    // Empty input returns before the cipher is called, and a failed decryption drops whatever
    // reached the output. Callers see the same empty text for both.
    if (cipher.empty() ||
        !CryptoHelper::AESDecrypt(cipher, GetDeployment().account_key, GetDeployment().account_iv, plain))
        return {};
    return plain;
}

} // namespace QVN::Model::Repository
