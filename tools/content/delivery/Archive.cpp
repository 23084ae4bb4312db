/*
 * Builds a ZIP file in memory in one pass over the files. Each file is compressed unless it is a
 * PNG, encrypted behind a salt and appended after its header, while a matching directory record is
 * collected. The directory and the end record follow the last entry. Salts are derived from names
 * and contents, the date is a constant and the map fixes the order, so equal arguments give equal
 * bytes.
 */
#include "tools/content/delivery/Archive.h"

#include "tools/content/build/Files.h"

#include <stdexcept>

#include <zlib.h>

namespace content {
namespace {

constexpr uint32_t EntrySignature = 0x04034b50, DirectorySignature = 0x02014b50, EndSignature = 0x06054b50;
constexpr uint16_t FormatVersion = 20;
constexpr uint16_t Encrypted = 0x0001, Utf8Names = 0x0800;
constexpr uint16_t Stored = 0, Deflated = 8;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 0 << 9 | 1 << 5 | 1 is
// 0x21.
constexpr uint16_t FirstOfJanuary1980 = 0x0021;
constexpr size_t SaltLength = 11;

/// The format's traditional stream cipher.
class Cipher {
public:
    explicit Cipher(const std::string& password)
    {
        for (const char byte : password)
            absorb(byte);
    }

    // The keys run on from byte to byte, so each entry needs a new Cipher, and its salt and data
    // must go through in one sequence.
    std::string encrypt(std::string bytes)
    {
        for (char& byte : bytes) {
            // Taken before the plain byte is absorbed, because a reader must compute the same
            // value to recover that byte.
            const uint32_t seed = (_keys[2] & 0xffff) | 2;
            absorb(byte);
            byte = char(byte ^ ((seed * (seed ^ 1)) >> 8));
        }
        return bytes;
    }

private:
    uint32_t crcStep(uint32_t crc, uint8_t byte) const { return _table[(crc ^ byte) & 0xff] ^ (crc >> 8); }

    void absorb(uint8_t byte)
    {
        _keys[0] = crcStep(_keys[0], byte);
        _keys[1] = (_keys[1] + (_keys[0] & 0xff)) * 134775813 + 1;
        _keys[2] = crcStep(_keys[2], uint8_t(_keys[1] >> 24));
    }

    const z_crc_t* _table = get_crc_table();
    uint32_t _keys[3] = {0x12345678, 0x23456789, 0x34567890};
};

// Each number takes as many bytes as its type has, so the argument types are the record's layout:
// uint16_t(0x0800) gives the bytes 00 08.
template <class... Numbers>
std::string littleEndian(Numbers... numbers)
{
    std::string bytes;
    const auto append = [&](auto number) {
        for (size_t at = 0; at < sizeof number; ++at)
            bytes += char(number >> (8 * at));
    };
    (append(numbers), ...);
    return bytes;
}

std::string deflated(const std::string& bytes)
{
    constexpr size_t WrapperHead = 2, WrapperTail = 4; // An entry holds the bare stream.
    uLongf length = compressBound(bytes.size());
    std::string packed(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("cannot compress");
    return packed.substr(WrapperHead, length - WrapperHead - WrapperTail);
}

} // namespace

std::string archive(const std::map<std::string, std::string>& files, const std::string& password)
{
    constexpr uint16_t None = 0;
    std::string entries;
    std::string directory;
    for (const auto& [name, bytes] : files) {
        const auto crc = uint32_t(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
        const uint16_t method = name.ends_with(".png") ? Stored : Deflated;
        // Twelve bytes go ahead of the data. The last is the top byte of the CRC, by which readers
        // test the password.
        const std::string salt = md5(name + std::to_string(crc)).substr(0, SaltLength) + char(crc >> 24);
        const std::string data = Cipher(password).encrypt(salt + (method == Stored ? bytes : deflated(bytes)));
        const std::string description =
            littleEndian(FormatVersion, uint16_t(Encrypted | Utf8Names), method, None, FirstOfJanuary1980, crc,
                         uint32_t(data.size()), uint32_t(bytes.size()), uint16_t(name.size()), None);
        // The entry's offset is the length of `entries` so far, so this must come before the entry
        // is appended.
        directory += littleEndian(DirectorySignature, FormatVersion) + description +
                     littleEndian(None, None, None, uint32_t(0), uint32_t(entries.size())) + name;
        entries += littleEndian(EntrySignature) + description + name + data;
    }
    const auto count = uint16_t(files.size());
    return entries + directory +
           littleEndian(EndSignature, None, None, count, count, uint32_t(directory.size()), uint32_t(entries.size()),
                        None);
}

} // namespace content
