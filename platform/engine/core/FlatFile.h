// Flat binary files of plain records: a four-letter tag, a checksum, then the fields in order.
//
// A record lists its fields once, in a specialisation of `FlatFields`, and that list both writes and reads it. Reading
// trusts nothing: lengths, enum values (up to their `Last`), numbers and nesting are all checked.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// Specialise with `static void list(auto& record, auto& fields) { fields(record.a, record.b); }`.
template <class Record>
struct FlatFields;

namespace flat {

// The 32-bit FNV-1a hash. The product wraps by design, and bytes are taken as unsigned so that
// those above 127 are not sign-extended.
inline uint32_t checksum(std::string_view bytes)
{
    uint32_t hash = 2166136261u;
    for (unsigned char byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

// Appends values in memory order, with no names, padding or type marks between them. Only the
// order of the field list tells the reader what comes next, so changing that order changes the
// format.
class Writer {
public:
    std::string bytes;

    void operator()(const auto&... values) { (write(values), ...); }

private:
    template <class T>
    void write(const T& value)
    {
        // An enum is written at its full size but read back as one byte, so a listed enum needs a
        // one-byte underlying type.
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
        else
            FlatFields<T>::list(value, *this);
    }
    void write(const std::string& text)
    {
        // The length counts bytes and no terminator follows: "ab" takes 4 + 2 bytes.
        write(uint32_t(text.size()));
        bytes += text;
    }
    template <class T>
    void write(const std::optional<T>& value)
    {
        write(value.has_value());
        if (value)
            write(*value);
    }
    template <class T>
    void write(const std::vector<T>& values)
    {
        write(uint32_t(values.size()));
        for (const T& value : values)
            write(value);
    }
};

/// Throws `std::runtime_error` at the first thing that is wrong.
class Reader {
public:
    // Keeps a view and no copy, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : _rest(bytes) {}

    void operator()(auto&... values) { (read(values), ...); }
    std::string_view rest() const { return _rest; }
    static void require(bool condition, const char* complaint)
    {
        if (!condition)
            throw std::runtime_error(complaint);
    }

private:
    // Bounds the recursion of lists within lists, which a record holding a list of its own type
    // could otherwise drive until the stack runs out.
    static constexpr int MaxDepth = 64;

    std::string_view take(size_t count)
    {
        // Must come before `substr`, which would quietly return fewer bytes and let `memcpy` read
        // past them.
        require(count <= _rest.size(), "the file is cut short");
        const std::string_view taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }
    template <class T>
    T next()
    {
        T value{};
        read(value);
        return value;
    }
    template <class T>
    void read(T& value)
    {
        if constexpr (std::is_enum_v<T>) {
            // Read as an unsigned byte, so only the upper bound needs checking. The enum must
            // define `Last`.
            value = T(next<uint8_t>());
            require(value <= T::Last, "a choice is out of range");
        } else if constexpr (std::is_arithmetic_v<T>) {
            // Fields are packed, so a number may start at an unaligned address, which `memcpy`
            // allows.
            std::memcpy(&value, take(sizeof value).data(), sizeof value);
            require(std::isfinite(value), "a number is not finite");
        } else {
            FlatFields<T>::list(value, *this);
        }
    }
    // Any byte but 0 counts as true. Copying a byte such as 2 straight into a bool would be
    // undefined.
    void read(bool& value) { value = next<uint8_t>() != 0; }
    void read(std::string& text) { text = take(next<uint32_t>()); }
    template <class T>
    void read(std::optional<T>& value)
    {
        if (next<bool>())
            value = next<T>();
    }
    template <class T>
    void read(std::vector<T>& values)
    {
        require(++_depth <= MaxDepth, "the file nests too deeply");
        // Elements are added one at a time and the count reserves nothing, so a damaged count in a
        // list of numbers ends at "cut short" instead of in a huge allocation.
        for (uint32_t count = next<uint32_t>(); count > 0; --count)
            read(values.emplace_back());
        --_depth;
    }

    std::string_view _rest;
    int _depth = 0;
};

// The body is written first because the checksum covers it, though it stands after it in the file.
// A record of one float under a four-letter tag takes 4 + 4 + 4 = 12 bytes.
template <class Record>
std::string encode(std::string_view tag, const Record& record)
{
    Writer body;
    body(record);
    Writer header;
    header(checksum(body.bytes));
    return std::string(tag) + header.bytes + body.bytes;
}

/// `validate(record)` may reject the result with `Reader::require`.
template <class Record>
std::optional<Record> decode(std::string_view tag, std::string_view bytes, std::string& error, auto validate)
{
    try {
        // This also proves that the tag fits. Otherwise `substr` would throw `std::out_of_range`,
        // which is no `runtime_error` and would escape the catch below.
        Reader::require(bytes.starts_with(tag), "the file is of another type or version");
        Reader reader(bytes.substr(tag.size()));
        uint32_t expected = 0;
        reader(expected);
        // Compared before any field is read, while `rest` is still the whole body.
        Reader::require(expected == checksum(reader.rest()), "the file is cut short or damaged");
        Record record;
        reader(record);
        Reader::require(reader.rest().empty(), "bytes follow the end of the file");
        validate(record);
        return record;
    } catch (const std::runtime_error& failure) {
        error = failure.what();
        return std::nullopt;
    }
}

} // namespace flat
} // namespace engine
