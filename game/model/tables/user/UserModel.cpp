/*
 * Encrypts two secrets of the account when its row is encoded, and decrypts them when it is
 * decoded. Encoding works on a copy, while decoding changes the row in place. Both use one helper,
 * which takes the direction as a function.
 */
#include "game/model/tables/user/UserModel.h"

#include "game/base/crypto/Base64.h"
#include "game/model/account/AccountRepository.h"

#include <rapidjson/document.h>

namespace QVN::Model {
namespace {

using Repository::AccountRepository;

std::string seal(const std::string& plain)
{
    const std::string cipher = AccountRepository::encrypt(plain);
    // The cipher can hold bytes that do not fit in a JSON string, hence the Base64. unseal undoes
    // the two steps in reverse order.
    return Base64::encode({cipher.begin(), cipher.end()});
}

std::string unseal(const std::string& sealed)
{
    const std::vector<unsigned char> cipher = Base64::decode(sealed);
    return AccountRepository::decrypt({cipher.begin(), cipher.end()});
}

void transformSecrets(rapidjson::Document& row, std::string (*transform)(const std::string&))
{
    for (const char* key : {"portal_passwd", "migration_code"}) {
        if (!row.HasMember(key))
            continue;
        std::string text;
        Dto::LoadValue(text, row[key]);
        // Given the allocator, the row copies the text, which would otherwise dangle once the
        // temporary string is gone.
        row[key].SetString(transform(text).c_str(), row.GetAllocator());
    }
}

} // namespace

UserModel::UserModel() : UserRecord(TableId::Users) {}

std::string UserModel::encodeRow(const rapidjson::Value& row) const
{
    rapidjson::Document sealed;
    sealed.CopyFrom(row, sealed.GetAllocator());
    transformSecrets(sealed, seal);
    return TableModel::encodeRow(sealed);
}

void UserModel::decodeRow(rapidjson::Document& row) const
{
    transformSecrets(row, unseal);
}

} // namespace QVN::Model
