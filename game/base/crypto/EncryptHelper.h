// Obfuscation of values in memory or in transit. None of it protects a secret; `CryptoHelper` has the real cipher.
#pragma once

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace EncryptHelper {

using Bytes = std::vector<unsigned char>;

/// RC4, which is its own inverse. An empty key gives no bytes.
Bytes arc4(const std::string& key, Bytes data);
Bytes arc4(const std::string& key, const std::string& data);

/// Exclusive-ors each byte with all bytes of the key.
Bytes encrypt(const std::string& key, const unsigned char* data, unsigned int length);
Bytes encrypt(const std::string& key, const std::string& data);
template <class T>
requires std::is_arithmetic_v<T> Bytes encrypt(const std::string& key, T value)
{
    return encrypt(key, reinterpret_cast<const unsigned char*>(&value), sizeof value);
}
Bytes decrypt(const std::string& key, const Bytes& data);

/// Reads the first bytes in memory order; those that are missing count as 0.
template <class T>
requires std::is_arithmetic_v<T> T toFundamentalType(Bytes bytes)
{
    bytes.resize(sizeof(T));
    std::conditional_t<std::is_same_v<T, bool>, unsigned char, T> value;
    std::memcpy(&value, bytes.data(), sizeof value);
    return static_cast<T>(value);
}

std::string toString(const Bytes& bytes);
unsigned char reverseBit(unsigned char byte);

} // namespace EncryptHelper
