// The values of room messages as both ends hold them, without the transport. A value keeps its exact wire type (a
// byte is not an int), and a table keeps the order in which its keys were put. RoomWire.h converts them to the
// transport's own values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace QVN::Photon {

struct RoomEntry;
class RoomValue;

class RoomTable {
public:
    RoomTable();
    RoomTable(std::initializer_list<RoomEntry> entries);
    RoomTable(const RoomTable&);
    RoomTable(RoomTable&&) noexcept;
    RoomTable& operator=(const RoomTable&);
    RoomTable& operator=(RoomTable&&) noexcept;
    ~RoomTable();

    /// A key that is already there keeps its place. Keys of different types are different keys.
    void put(RoomValue key, RoomValue value);
    /// Puts `value` under the int key that equals the present size.
    void append(RoomValue value);

    /// The value of the first key whose number is `number`, whatever its integer type; null when there is none.
    const RoomValue* find(int64_t number) const;

    int size() const;
    bool empty() const { return size() == 0; }
    const RoomEntry* begin() const;
    const RoomEntry* end() const;

    bool operator==(const RoomTable&) const;

private:
    std::vector<RoomEntry> _entries;
};

using RoomBytes = std::vector<uint8_t>;

class RoomValue {
public:
    using Value =
        std::variant<std::monostate, uint8_t, int16_t, int32_t, int64_t, float, std::string, RoomBytes, RoomTable>;

    RoomValue() = default;
    RoomValue(uint8_t value) : _value(value) {}
    RoomValue(int16_t value) : _value(value) {}
    RoomValue(int32_t value) : _value(value) {}
    RoomValue(int64_t value) : _value(value) {}
    RoomValue(float value) : _value(value) {}
    /// UTF-8.
    RoomValue(std::string value) : _value(std::move(value)) {}
    RoomValue(const char* value) : _value(std::string(value)) {}
    RoomValue(RoomBytes value) : _value(std::move(value)) {}
    RoomValue(RoomTable value) : _value(std::move(value)) {}
    /// These would silently turn into ints.
    RoomValue(bool) = delete;

    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(_value);
    }

    /// Null when the value has any other type.
    template <class T>
    const T* get() const
    {
        return std::get_if<T>(&_value);
    }

    const Value& value() const { return _value; }

    /// The number that a key stands for, as the leading digits of its text form: an integer of any width as itself, a
    /// finite float cut to its integer part, and anything else as 0.
    int64_t keyNumber() const;

    bool operator==(const RoomValue&) const = default;

private:
    Value _value;
};

struct RoomEntry {
    RoomValue key;
    RoomValue value;

    bool operator==(const RoomEntry&) const = default;
};

} // namespace QVN::Photon
