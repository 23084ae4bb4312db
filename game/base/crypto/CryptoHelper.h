// Digests, percent-encoding and the cipher of the account store.
#pragma once

#include <string>

namespace QVN::Helper {

/// "%" and two lower-case hex digits.
std::string charToHex(unsigned char byte);
/// 0 for an empty text. Throws `std::runtime_error` when the text does not begin with a hex digit.
char hexToChar(const std::string& digits);
/// -1 when the size cannot be had.
long long get_size_by_fd(int fd);

namespace CryptoHelper {

/// 32 lower-case hex digits.
std::string MD5(const unsigned char* data, unsigned int length);
std::string MD5(const std::string& data);
/// Empty when the file cannot be read.
std::string MD5AtFilePath(const std::string& path);

/// 64 lower-case hex digits.
std::string SHA256(const std::string& data);

/// Escapes all but ASCII letters, digits, "-", "_" and "~"; so also ".".
std::string URLEncode(const std::string& text);
/// Leaves "+" alone. Throws as `hexToChar` does.
std::string URLDecode(const std::string& text);

// AES-128-CBC with PKCS#7 padding, using the first 16 bytes of `key` and `iv`. On any failure `out` is empty.
bool AESEncrypt(const std::string& plain, const std::string& key, const std::string& iv, std::string& out);
bool AESDecrypt(const std::string& cipher, const std::string& key, const std::string& iv, std::string& out);

} // namespace CryptoHelper
} // namespace QVN::Helper

namespace sha1 {

void calc(const void* data, int length, unsigned char* digest20);
/// 40 lower-case hex digits and a terminator.
void toHexString(const unsigned char* digest20, char* text41);
std::string GenerateSHA1Hash(const std::string& data);

} // namespace sha1

namespace zadurodi::Hashing::CRC32 {

unsigned blockChecksum(const unsigned char* data, unsigned int length);

} // namespace zadurodi::Hashing::CRC32
