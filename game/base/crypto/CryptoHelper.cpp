#include "game/base/crypto/CryptoHelper.h"

#include "platform/engine/io/FileSystem.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <openssl/evp.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

constexpr size_t AesBlockSize = 16;
constexpr size_t Sha1Size = 20;

std::string hexOf(const unsigned char* bytes, size_t count)
{
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (size_t index = 0; index < count; ++index) {
        text += digits[bytes[index] >> 4];
        text += digits[bytes[index] & 0xF];
    }
    return text;
}

std::string hexDigest(const EVP_MD* algorithm, const void* data, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    return EVP_Digest(data, length, digest, &size, algorithm, nullptr) ? hexOf(digest, size) : "";
}

const unsigned char* bytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

enum Direction { Decrypt = 0, Encrypt = 1 };

bool runAes(Direction direction, const std::string& in, const std::string& key, const std::string& iv, std::string& out)
{
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    std::string result(in.size() + AesBlockSize, '\0');
    auto* target = reinterpret_cast<unsigned char*>(result.data());
    int body = 0;
    int tail = 0;
    const bool succeeded =
        context && key.size() >= AesBlockSize && iv.size() >= AesBlockSize &&
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, bytesOf(key), bytesOf(iv), direction) &&
        EVP_CipherUpdate(context.get(), target, &body, bytesOf(in), static_cast<int>(in.size())) &&
        EVP_CipherFinal_ex(context.get(), target + body, &tail);
    result.resize(succeeded ? body + tail : 0);
    out = std::move(result);
    return succeeded;
}

bool isUnreserved(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
           c == '~';
}

} // namespace

namespace QVN::Helper {

std::string charToHex(unsigned char byte)
{
    return '%' + hexOf(&byte, 1);
}

char hexToChar(const std::string& digits)
{
    unsigned long long value = 0;
    if (!digits.empty() && std::from_chars(digits.data(), digits.data() + digits.size(), value, 16).ec != std::errc())
        throw std::runtime_error("stream decode failure");
    return static_cast<char>(value);
}

long long get_size_by_fd(int fd)
{
    struct stat status;
    return fstat(fd, &status) == 0 ? status.st_size : -1;
}

namespace CryptoHelper {

std::string MD5(const unsigned char* data, unsigned int length)
{
    return hexDigest(EVP_md5(), data, length);
}

std::string MD5(const std::string& data)
{
    return hexDigest(EVP_md5(), data.data(), data.size());
}

std::string MD5AtFilePath(const std::string& path)
{
    const auto bytes = engine::files().read(path);
    return bytes ? MD5(*bytes) : "";
}

std::string SHA256(const std::string& data)
{
    return hexDigest(EVP_sha256(), data.data(), data.size());
}

std::string URLEncode(const std::string& text)
{
    std::string encoded;
    for (const char c : text) {
        if (isUnreserved(c))
            encoded += c;
        else
            encoded += charToHex(c);
    }
    return encoded;
}

std::string URLDecode(const std::string& text)
{
    std::string decoded;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '%') {
            decoded += hexToChar(text.substr(index + 1, 2));
            index += 2;
        } else {
            decoded += text[index];
        }
    }
    return decoded;
}

bool AESEncrypt(const std::string& plain, const std::string& key, const std::string& iv, std::string& out)
{
    return runAes(Encrypt, plain, key, iv, out);
}

bool AESDecrypt(const std::string& cipher, const std::string& key, const std::string& iv, std::string& out)
{
    return runAes(Decrypt, cipher, key, iv, out);
}

} // namespace CryptoHelper
} // namespace QVN::Helper

void sha1::calc(const void* data, int length, unsigned char* digest20)
{
    EVP_Digest(data, std::max(length, 0), digest20, nullptr, EVP_sha1(), nullptr);
}

void sha1::toHexString(const unsigned char* digest20, char* text41)
{
    const std::string text = hexOf(digest20, Sha1Size);
    std::memcpy(text41, text.c_str(), text.size() + 1);
}

std::string sha1::GenerateSHA1Hash(const std::string& data)
{
    return hexDigest(EVP_sha1(), data.data(), data.size());
}

unsigned zadurodi::Hashing::CRC32::blockChecksum(const unsigned char* data, unsigned int length)
{
    return static_cast<unsigned>(crc32(0, data, length));
}
