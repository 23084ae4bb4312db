// The values that travel between players and rooms. A value keeps its exact type (a byte is not an int), and a table
// keeps the order in which its keys were put.
#pragma once

#include "platform/rooms/JString.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

using nByte = uint8_t;

namespace ExitGames::Common {

class Object;
struct HashtableEntry;

class Hashtable {
public:
    Hashtable();
    Hashtable(std::initializer_list<HashtableEntry> entries);
    Hashtable(const Hashtable&);
    Hashtable(Hashtable&&) noexcept;
    Hashtable& operator=(const Hashtable&);
    Hashtable& operator=(Hashtable&&) noexcept;
    ~Hashtable();

    /// A key that is already there keeps its place. Keys of different types are different keys.
    void put(Object key, Object value);
    /// For a key that it does not hold yet, which is not looked for: a large table of keys known to differ is built
    /// without a search for each.
    void putNew(Object key, Object value);
    /// Puts `value` under the int key that equals the present size.
    void append(Object value);
    void remove(const Object& key);

    /// A null object when the key is missing.
    const Object& operator[](const Object& key) const;
    bool contains(const Object& key) const;

    int size() const;
    bool empty() const { return size() == 0; }
    const HashtableEntry* begin() const;
    const HashtableEntry* end() const;

    bool operator==(const Hashtable&) const;

private:
    std::vector<HashtableEntry> _entries;
};

using ByteArray = std::vector<nByte>;

class Object {
public:
    using Value = std::variant<std::monostate, nByte, int16_t, int32_t, int64_t, float, JString, ByteArray, Hashtable>;

    Object() = default;
    Object(nByte value) : _value(value) {}
    Object(int16_t value) : _value(value) {}
    Object(int32_t value) : _value(value) {}
    Object(int64_t value) : _value(value) {}
    Object(float value) : _value(value) {}
    Object(const wchar_t* value) : _value(JString(value)) {}
    Object(JString value) : _value(std::move(value)) {}
    Object(ByteArray value) : _value(std::move(value)) {}
    Object(Hashtable value) : _value(std::move(value)) {}
    /// These would silently turn into ints.
    Object(bool) = delete;

    template <class T>
    bool is() const
    {
        return std::holds_alternative<T>(_value);
    }

    /// Zero or empty when the value has any other type.
    template <class T>
    const T& as() const
    {
        static const T none{};
        return is<T>() ? std::get<T>(_value) : none;
    }

    const Value& value() const { return _value; }

    /// Numbers in decimal, strings in quotation marks, arrays in brackets, tables in braces.
    JString toString() const;

    bool operator==(const Object&) const = default;

private:
    Value _value;
};

struct HashtableEntry {
    Object key;
    Object value;

    bool operator==(const HashtableEntry&) const = default;
};

/// The parameters of an operation or event, by code.
class Dictionary : public std::map<nByte, Object> {
public:
    using map::map;

    /// A null object when the code is missing.
    const Object& get(nByte code) const;
};

} // namespace ExitGames::Common
