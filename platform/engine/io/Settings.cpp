/*
 * Loads a typed key-value store from one binary file and writes it back whole. The constructor
 * reads the file through `decode`, which takes the fields off the front of a shrinking view, and
 * `flush` puts the same fields in the same order. `put` and `take` must therefore change together,
 * and so must `Signature` when the format does.
 */
#include "platform/engine/io/Settings.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/io/FileSystem.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

// The file is the signature, the number of entries, then for each its key, the index of its type and its value.
// Numbers are little-endian; texts follow their 32-bit length.

namespace engine {
namespace {

constexpr std::string_view Signature = "VSET1";

template <class T>
void put(std::string& bytes, const T& value)
{
    if constexpr (std::is_arithmetic_v<T>) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    } else {
        // The length goes through the arithmetic branch, so "vol" becomes the four bytes 3, 0, 0,
        // 0 and then its letters.
        put(bytes, static_cast<uint32_t>(value.size()));
        bytes += value;
    }
}

template <class T>
bool take(std::string_view& bytes, T& value)
{
    uint32_t size = sizeof value;
    // For a text, `size` is first replaced by the stored length; a number keeps its own size.
    // Checking it against what is left stops a cut-off file before anything is read past its end.
    if ((!std::is_arithmetic_v<T> && !take(bytes, size)) || bytes.size() < size)
        return false;
    // A stored byte other than 0 or 1 must not be copied into a bool, so any non-zero byte counts
    // as true.
    if constexpr (std::is_same_v<T, bool>)
        value = bytes[0] != 0;
    else if constexpr (std::is_arithmetic_v<T>)
        std::memcpy(&value, bytes.data(), size);
    else
        value = bytes.substr(0, size);
    bytes.remove_prefix(size);
    return true;
}

template <size_t Index = 0>
bool takeValue(std::string_view& bytes, size_t type, Settings::Value& value)
{
    if constexpr (Index == std::variant_size_v<Settings::Value>)
        return false;
    else
        return type == Index ? take(bytes, value.emplace<Index>()) : takeValue<Index + 1>(bytes, type, value);
}

bool decode(std::string_view bytes, std::map<std::string, Settings::Value>& values)
{
    if (!bytes.starts_with(Signature))
        return false;
    bytes.remove_prefix(Signature.size());
    uint32_t count = 0;
    if (!take(bytes, count))
        return false;
    for (; count > 0; --count) {
        std::string key;
        uint8_t type = 0;
        if (!take(bytes, key) || !take(bytes, type) || !takeValue(bytes, type, values[key]))
            return false;
    }
    // Bytes left after the last entry mean damage too.
    return bytes.empty();
}

} // namespace

Settings::Settings(std::string path) : _path(std::move(path))
{
    const auto bytes = files().read(_path);
    if (!bytes || decode(*bytes, _values))
        return;
    // `decode` may have stored some entries before it failed.
    _values.clear();
    logError(_path + " is damaged; starting with default settings");
    FileSystem::write(_path + ".damaged", *bytes, FileSystem::Durability::Private);
}

bool Settings::flush() const
{
    std::string bytes(Signature);
    put(bytes, static_cast<uint32_t>(_values.size()));
    for (const auto& [key, value] : _values) {
        put(bytes, key);
        put(bytes, static_cast<uint8_t>(value.index()));
        std::visit([&](const auto& typed) { put(bytes, typed); }, value);
    }
    return FileSystem::write(_path, bytes, FileSystem::Durability::Private);
}

Settings& settings()
{
    static std::optional<Settings> store;
    const std::string path = files().writablePath() + "settings.dat";
    // A new writable path replaces the store without a flush, so changes not flushed by then are
    // lost.
    if (!store || store->path() != path)
        store.emplace(path);
    return *store;
}

} // namespace engine
