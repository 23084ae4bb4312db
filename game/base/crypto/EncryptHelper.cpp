#include "game/base/crypto/EncryptHelper.h"

#include <array>
#include <cstdint>
#include <functional>
#include <numeric>
#include <utility>

namespace EncryptHelper {

Bytes arc4(const std::string& key, Bytes data)
{
    if (key.empty())
        return {};
    std::array<uint8_t, 256> state;
    std::iota(state.begin(), state.end(), 0);
    uint8_t j = 0;
    for (size_t index = 0; index < state.size(); ++index) {
        j += state[index] + key[index % key.size()];
        std::swap(state[index], state[j]);
    }

    uint8_t i = 0;
    j = 0;
    for (unsigned char& byte : data) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte ^= state[static_cast<uint8_t>(state[i] + state[j])];
    }
    return data;
}

Bytes arc4(const std::string& key, const std::string& data)
{
    return arc4(key, Bytes(data.begin(), data.end()));
}

Bytes encrypt(const std::string& key, const unsigned char* data, unsigned int length)
{
    const int mask = std::accumulate(key.begin(), key.end(), 0, std::bit_xor());
    Bytes result(data, data + length);
    for (unsigned char& byte : result)
        byte ^= mask;
    return result;
}

Bytes encrypt(const std::string& key, const std::string& data)
{
    return encrypt(key, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned>(data.size()));
}

Bytes decrypt(const std::string& key, const Bytes& data)
{
    return encrypt(key, data.data(), static_cast<unsigned>(data.size()));
}

std::string toString(const Bytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

unsigned char reverseBit(unsigned char byte)
{
    unsigned char reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        reversed = reversed << 1 | (byte >> bit & 1);
    return reversed;
}

} // namespace EncryptHelper
