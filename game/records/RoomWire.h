// Carries room values across to the transport's own values and back. This folder may not know the transport, so
// both ends name its types once:
//
//     using Wire = QVN::Photon::RoomWire<Object, Hashtable, JString>;
//
// `Object` holds the same alternatives as a RoomValue, with `Text` (made with fromUtf8, read with toUtf8) for a
// string and `Table` (put, and entries of key and value) for a table.
#pragma once

#include "game/records/RoomValue.h"

#include <type_traits>

namespace QVN::Photon {

template <class Object, class Table, class Text>
struct RoomWire {
    static Object out(const RoomValue& value)
    {
        return std::visit(
            [](const auto& plain) -> Object {
                using T = std::decay_t<decltype(plain)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return Object();
                else if constexpr (std::is_same_v<T, std::string>)
                    return Object(Text::fromUtf8(plain));
                else if constexpr (std::is_same_v<T, RoomTable>)
                    return Object(out(plain));
                else
                    return Object(plain);
            },
            value.value());
    }

    static Table out(const RoomTable& table)
    {
        Table wire;
        for (const auto& [key, value] : table)
            wire.put(out(key), out(value));
        return wire;
    }

    static RoomValue in(const Object& value)
    {
        return std::visit(
            [](const auto& wire) -> RoomValue {
                using T = std::decay_t<decltype(wire)>;
                if constexpr (std::is_same_v<T, std::monostate>)
                    return RoomValue();
                else if constexpr (std::is_same_v<T, Text>)
                    return RoomValue(wire.toUtf8());
                else if constexpr (std::is_same_v<T, Table>)
                    return RoomValue(in(wire));
                else
                    return RoomValue(wire);
            },
            value.value());
    }

    static RoomTable in(const Table& wire)
    {
        RoomTable table;
        for (const auto& [key, value] : wire)
            table.put(in(key), in(value));
        return table;
    }
};

} // namespace QVN::Photon
