// Reads and writes room messages. A message is a record that lists each of its keys once, with the wire type that
// the key carries; the same list serves both ends and both directions (see RoomMessages.h):
//
//     struct ElapsedTime {
//         static constexpr ReceiveCode code = ReceiveCode::ElapsedTime;
//         int seconds = -1;
//         void fields(auto& field) { field(0, Int, seconds); }
//     };
//
// A member's default is what a missing key reads as. The member's type and the wire type choose the form:
//
//   int, int64_t           Byte, Short, Int, Long   that integer; written cut to its width
//   float, std::string,    Float, String, Bytes     that value
//   RoomBytes
//   RoomTable              Table                    the table as it stands
//   std::vector<int>       Table                    the table's values in key order, each an Int (0 for another type)
//   a message              Table                    a table of that message's keys
//   std::vector<message>   Table                    a table of those under the keys 0, 1 ... up to the first missing
//   std::map<int, int>     Byte ...                 a table of those values; a key of another type than Int is 0
//   std::optional          as its value             written only when it holds one; holds one when the key is there
//                                                   (and, read as missing, of its type)
//
// The key kWholePayload makes a table-shaped member the payload itself; it comes before any other key.
#pragma once

#include "game/records/RoomValue.h"

#include <map>
#include <optional>
#include <type_traits>

namespace QVN::Photon {

enum class Wire : uint8_t { Byte, Short, Int, Long, Float, String, Bytes, Table };

template <Wire kind>
struct WireTag {
    static constexpr Wire wire = kind;
};

/// The wire types as they are written in a message's list.
namespace Wires {
inline constexpr WireTag<Wire::Byte> Byte;
inline constexpr WireTag<Wire::Short> Short;
inline constexpr WireTag<Wire::Int> Int;
inline constexpr WireTag<Wire::Long> Long;
inline constexpr WireTag<Wire::Float> Float;
inline constexpr WireTag<Wire::String> String;
inline constexpr WireTag<Wire::Bytes> Bytes;
inline constexpr WireTag<Wire::Table> Table;
} // namespace Wires

inline constexpr int kWholePayload = -1;

/// What a present value of another wire type than the declared one reads as: the players' games take it as 0 (or
/// empty), the room as missing.
enum class Mistyped : uint8_t { AsZero, AsMissing };

namespace detail {

template <Wire kind>
using Plain = std::variant_alternative_t<size_t(kind) + 1, RoomValue::Value>;

struct AnyField {
    void operator()(auto&&...) const {}
};

template <class T>
concept Message = requires(T& message, AnyField& field)
{
    message.fields(field);
};

template <class T>
struct IsList : std::false_type {
};
template <class T>
struct IsList<std::vector<T>> : std::bool_constant<!std::is_same_v<T, uint8_t>> {
};

/// Held in a table of its own on the wire, so it can also be the whole payload.
template <class T>
concept TableShaped =
    IsList<T>::value || Message<T> || std::is_same_v<T, RoomTable> || std::is_same_v<T, std::map<int, int>>;

} // namespace detail

class RoomWriter {
public:
    explicit RoomWriter(RoomTable& table) : _table(table) {}

    template <Wire kind, class T>
    void operator()(int key, WireTag<kind> tag, const T& member)
    {
        if constexpr (detail::TableShaped<T>) {
            if (key == kWholePayload) {
                for (const auto& [name, value] : tableOf(tag, member))
                    _table.put(name, value);
                return;
            }
        }
        _table.put(int32_t(key), valueOf(tag, member));
    }

    template <Wire kind, class T>
    void operator()(int key, WireTag<kind> tag, const std::optional<T>& member)
    {
        if (member)
            (*this)(key, tag, *member);
    }

    template <detail::Message T>
    static RoomTable write(const T& message)
    {
        RoomTable table;
        RoomWriter writer(table);
        // The list only reads the members here.
        const_cast<T&>(message).fields(writer);
        return table;
    }

private:
    template <Wire kind, class T>
    static RoomValue valueOf(WireTag<kind> tag, const T& member)
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, RoomBytes>) {
            static_assert(kind != Wire::Table, "a table needs a table-shaped member");
            return detail::Plain<kind>(member);
        } else {
            return tableOf(tag, member);
        }
    }

    template <Wire kind, class T>
    static RoomTable tableOf(WireTag<kind>, const T& member)
    {
        if constexpr (std::is_same_v<T, RoomTable>) {
            return member;
        } else if constexpr (std::is_same_v<T, std::map<int, int>>) {
            RoomTable table;
            for (const auto& [key, value] : member)
                table.put(int32_t(key), detail::Plain<kind>(value));
            return table;
        } else if constexpr (detail::Message<T>) {
            static_assert(kind == Wire::Table);
            return write(member);
        } else {
            static_assert(kind == Wire::Table);
            RoomTable table;
            for (const auto& element : member) {
                if constexpr (detail::Message<typename T::value_type>)
                    table.append(write(element));
                else
                    table.append(int32_t(element));
            }
            return table;
        }
    }

    RoomTable& _table;
};

class RoomReader {
public:
    RoomReader(const RoomTable& table, Mistyped mistyped) : _table(table), _mistyped(mistyped) {}

    template <Wire kind, class T>
    void operator()(int key, WireTag<kind> tag, T& member)
    {
        if constexpr (detail::TableShaped<T>) {
            if (key == kWholePayload)
                return _readTable(tag, &_table, member);
        }
        _read(tag, _table.find(key), member);
    }

    template <Wire kind, class T>
    void operator()(int key, WireTag<kind> tag, std::optional<T>& member)
    {
        const RoomValue* value = _table.find(key);
        if (value && (value->is<detail::Plain<kind>>() || _mistyped == Mistyped::AsZero))
            (*this)(key, tag, member.emplace());
    }

    template <detail::Message T>
    static T read(const RoomTable& table, Mistyped mistyped)
    {
        T message;
        RoomReader reader(table, mistyped);
        message.fields(reader);
        return message;
    }

private:
    template <Wire kind, class T>
    void _read(WireTag<kind> tag, const RoomValue* value, T& member) const
    {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, RoomBytes>) {
            if (!value)
                return;
            if (const auto* plain = value->template get<detail::Plain<kind>>())
                member = T(*plain);
            else if (_mistyped == Mistyped::AsZero)
                member = T{};
        } else {
            const RoomTable* table = value ? value->template get<RoomTable>() : nullptr;
            if (value && !table && _mistyped == Mistyped::AsMissing)
                return;
            _readTable(tag, table, member);
        }
    }

    /// A missing table reads as an empty one, which leaves a message's members at their defaults.
    template <Wire kind, class T>
    void _readTable(WireTag<kind> tag, const RoomTable* table, T& member) const
    {
        static const RoomTable none;
        const RoomTable& in = table ? *table : none;
        if constexpr (std::is_same_v<T, RoomTable>) {
            member = in;
        } else if constexpr (std::is_same_v<T, std::map<int, int>>) {
            member.clear();
            for (const auto& [key, value] : in) {
                const auto* number = key.template get<int32_t>();
                int element = -1;
                _read(tag, in.find(number ? *number : 0), element);
                member[number ? *number : 0] = element;
            }
        } else if constexpr (detail::Message<T>) {
            member = read<T>(in, _mistyped);
        } else {
            member.clear();
            if constexpr (detail::Message<typename T::value_type>) {
                // Up to the first key that is missing, since a whole payload may hold other keys after these.
                while (const RoomValue* element = in.find(std::ssize(member))) {
                    const RoomTable* nested = element->template get<RoomTable>();
                    member.push_back(read<typename T::value_type>(nested ? *nested : none, _mistyped));
                }
            } else {
                for (int key = 0; key < in.size(); ++key) {
                    const RoomValue& element = in.begin()[key].value;
                    const auto* number = element.template get<int32_t>();
                    member.push_back(number ? *number : 0);
                }
            }
        }
    }

    const RoomTable& _table;
    Mistyped _mistyped;
};

template <detail::Message T>
RoomTable encode(const T& message)
{
    return RoomWriter::write(message);
}

template <detail::Message T>
T decode(const RoomTable& payload, Mistyped mistyped = Mistyped::AsZero)
{
    return RoomReader::read<T>(payload, mistyped);
}

} // namespace QVN::Photon
