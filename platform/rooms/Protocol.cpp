#include "platform/rooms/Protocol.h"

#define MSGPACK_NO_BOOST
#include <msgpack.hpp>

// A message is the MessagePack array [kind, code, error, parameters]. MessagePack has one integer type, so a bare
// integer is an int, and the other widths are the array [size in bytes, value]. A float is [0, its bits].
namespace ExitGames::Photon {
namespace {

using Common::ByteArray;
using Common::Dictionary;
using Common::Hashtable;
using Common::JString;
using Common::Object;

constexpr uint32_t kMessageFields = 4;
constexpr size_t kMaxTableSize = 1024;
constexpr size_t kMaxTextSize = 8192;
constexpr size_t kMaxDepth = 12;

struct Writer {
    msgpack::packer<msgpack::sbuffer>& out;

    void operator()(std::monostate) const { out.pack_nil(); }
    void operator()(int32_t value) const { out.pack(value); }
    void operator()(const JString& value) const { out.pack(value.toUtf8()); }
    void operator()(const ByteArray& value) const { out.pack(value); }
    void operator()(std::integral auto value) const { out.pack_array(2).pack(sizeof value).pack(value); }

    // Packed as a float, 1.0 would come back as an integer.
    void operator()(float value) const { out.pack_array(2).pack(0).pack(std::bit_cast<uint32_t>(value)); }

    void operator()(const Hashtable& table) const
    {
        out.pack_map(table.size());
        for (const auto& [key, value] : table) {
            std::visit(*this, key.value());
            std::visit(*this, value.value());
        }
    }
};

Object readNumber(const msgpack::object_array& tagged)
{
    if (tagged.size != 2)
        throw msgpack::type_error();
    const msgpack::object& value = tagged.ptr[1];
    switch (tagged.ptr[0].as<size_t>()) {
    case 0: return std::bit_cast<float>(value.as<uint32_t>());
    case sizeof(nByte): return value.as<nByte>();
    case sizeof(int16_t): return value.as<int16_t>();
    case sizeof(int64_t): return value.as<int64_t>();
    default: throw msgpack::type_error();
    }
}

std::span<const msgpack::object_kv> entriesOf(const msgpack::object& map)
{
    if (map.type != msgpack::type::MAP)
        throw msgpack::type_error();
    return {map.via.map.ptr, map.via.map.size};
}

Object read(const msgpack::object& value)
{
    switch (value.type) {
    case msgpack::type::NIL: return {};
    case msgpack::type::STR: return JString::fromUtf8({value.via.str.ptr, value.via.str.size});
    case msgpack::type::BIN: return ByteArray(value.via.bin.ptr, value.via.bin.ptr + value.via.bin.size);
    case msgpack::type::ARRAY: return readNumber(value.via.array);
    case msgpack::type::MAP: {
        Hashtable table;
        for (const auto& entry : entriesOf(value))
            table.put(read(entry.key), read(entry.val));
        return table;
    }
    default: return value.as<int32_t>();
    }
}

Message readMessage(const msgpack::object& root)
{
    if (root.type != msgpack::type::ARRAY || root.via.array.size != kMessageFields)
        throw msgpack::type_error();
    const msgpack::object* field = root.via.array.ptr;
    const auto code = field[1].as<nByte>();
    Dictionary parameters;
    for (const auto& entry : entriesOf(field[3]))
        parameters[entry.key.as<nByte>()] = read(entry.val);

    switch (field[0].as<size_t>()) {
    case 0: return OperationRequest{code, std::move(parameters)};
    case 1: return OperationResponse{code, field[2].as<int>(), std::move(parameters)};
    case 2: return EventData{code, std::move(parameters)};
    default: throw msgpack::type_error();
    }
}

} // namespace

ByteArray encode(const Message& message)
{
    msgpack::sbuffer buffer;
    msgpack::packer out(buffer);
    const auto* response = std::get_if<OperationResponse>(&message);
    const auto write = [&](const auto& body) {
        out.pack_array(kMessageFields).pack(message.index()).pack(body.code).pack(response ? response->error : 0);
        out.pack_map(body.parameters.size());
        for (const auto& [code, value] : body.parameters) {
            out.pack(code);
            std::visit(Writer{out}, value.value());
        }
    };
    std::visit(write, message);
    return ByteArray(buffer.data(), buffer.data() + buffer.size());
}

std::optional<Message> decode(std::span<const nByte> bytes)
{
    try {
        const msgpack::unpack_limit limit(kMessageFields, kMaxTableSize, kMaxTextSize, kMaxTextSize, 0, kMaxDepth);
        size_t used = 0;
        const auto handle =
            msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), used, nullptr, nullptr, limit);
        if (used == bytes.size())
            return readMessage(handle.get());
    } catch (const msgpack::unpack_error&) {
    } catch (const msgpack::type_error&) {
    }
    return std::nullopt;
}

} // namespace ExitGames::Photon
