// How a record says which JSON key fills which member. One list serves loading and writing (see Json.h):
//
//     struct BannerDto {
//         uint32_t id = 0;
//         uint32_t state = 0;
//
//         void fields(auto& field)
//         {
//             field("id", id);
//             field.plain("state", state);
//         }
//     };
//
// A record's header needs no include for this, unless it declares a size (below). The member's type and the form
// of the call choose the kind:
//
//   field(...)             uint32_t, uint64_t   a number, or decimal text; anything else keeps the member
//                          int32_t, float       a number, or decimal text; anything else gives 0
//                          uint16_t, uint8_t    a number that fits, never text; anything else keeps the member
//                          std::string          text; anything else gives ""
//                          bool                 true or false only; anything else keeps the member
//                          an enum              as its underlying type
//                          a record             an object, loaded in place; anything else keeps the member
//                          std::optional        engaged by the key, whatever its value; emptied when the key is absent
//                          std::vector          emptied, then an array's elements or the one single value;
//                                               an unreadable element is skipped in an unsigned list, else kept
//                          RawJson              any value, kept as its JSON text; an empty text writes null
//   field.plain(...)       32 bits              a number that fits, never text; anything else keeps the member
//   field.cut(...)         16 or 8 bits         text or any unsigned number, cut to its low bits;
//                                               anything else keeps 16 bits, and zeroes 8
//   field.flag(...)        bool                 travels as an unsigned number; anything unreadable gives false
//   field.positional(...)  an unsigned list     an unreadable element stays, as 0
//
// A list or a text that others send names its largest size where it is declared, as its last argument:
//
//         field("uses", uses, AtMost{10});
//
// A list longer than that, or a text of more characters, does not load: the member is emptied and the loader reports
// it (LoadJson's `unfit`), so that the server refuses the whole body. An unsigned number names its largest value so,
// as a page's "limit" does, and a larger one does not load either.
//
// The templates here only describe a type. The code that reads and writes is compiled once, in Json.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace QVN::Model::Dto {

class Fields;

enum class Kind : uint8_t {
    U64,
    U32,
    I32,
    F32,
    PlainU32,
    PlainI32,
    PlainU16,
    PlainU8,
    CutU16,
    CutU8,
    Flag,
    Boolean,
    Text,
    Record,
    Optional,
    List,
    SkippingList,
    Raw,
};

/// A value kept as the JSON text it is, for rows that one end holds as text already.
struct RawJson {
    std::string text;
};

/// The largest size of a list, or of a text in characters, or the largest unsigned number, that a field allows.
struct AtMost {
    size_t size;
};

/// What a field without a declared size allows.
inline constexpr size_t Unbounded = SIZE_MAX;

/// A member's type with the type erased. An optional is handled as a list of at most one.
struct FieldType {
    Kind kind;
    void (*fields)(void* record, Fields& visitor) = nullptr;
    const FieldType* element = nullptr;
    size_t (*size)(const void* container) = nullptr;
    void (*resize)(void* container, size_t size) = nullptr;
    void* (*at)(void* container, size_t index) = nullptr;
};

namespace detail {

// A library reads and writes a record with its own copy of the record's fields(), compiled as that library is. The
// tables below are data, which -Bsymbolic-functions does not bind, so without this a process that loads the game and
// the server together (the game's own server, or the bench) ran the server's records through whichever unoptimised
// copy the game's library held, some two thousand instructions more for a read of the settings.
#define QVN_FIELD_TABLE [[gnu::visibility("hidden")]]

template <class T>
using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

template <Kind kind>
inline constexpr FieldType Scalar{kind};

template <class T>
constexpr Kind scalarKind()
{
    if constexpr (std::is_enum_v<T>)
        return scalarKind<std::underlying_type_t<T>>();
    else if constexpr (std::is_same_v<T, uint64_t>)
        return Kind::U64;
    else if constexpr (std::is_same_v<T, uint32_t>)
        return Kind::U32;
    else if constexpr (std::is_same_v<T, int32_t>)
        return Kind::I32;
    else if constexpr (std::is_same_v<T, float>)
        return Kind::F32;
    else if constexpr (std::is_same_v<T, uint16_t>)
        return Kind::PlainU16;
    else if constexpr (std::is_same_v<T, uint8_t>)
        return Kind::PlainU8;
    else if constexpr (std::is_same_v<T, bool>)
        return Kind::Boolean;
    else {
        static_assert(std::is_same_v<T, std::string>, "no JSON kind for this type; a record needs fields()");
        return Kind::Text;
    }
}

template <class T>
struct QVN_FIELD_TABLE Describe {
    static constexpr FieldType type{scalarKind<T>()};
};

template <class T>
requires requires(T& record, Fields& visitor)
{
    record.fields(visitor);
}
struct QVN_FIELD_TABLE Describe<T> {
    static constexpr FieldType type{Kind::Record,
                                    [](void* record, Fields& visitor) { static_cast<T*>(record)->fields(visitor); }};
};

template <>
struct QVN_FIELD_TABLE Describe<RawJson> {
    static constexpr FieldType type{Kind::Raw};
};

template <class T>
struct QVN_FIELD_TABLE Describe<std::optional<T>> {
    using Optional = std::optional<T>;
    static constexpr FieldType type{
        .kind = Kind::Optional,
        .element = &Describe<T>::type,
        .size = [](const void* self) -> size_t { return static_cast<const Optional*>(self)->has_value(); },
        .resize = [](void* self, size_t size) { *static_cast<Optional*>(self) = size ? Optional(T{}) : Optional(); },
        .at = [](void* self, size_t) -> void* { return &**static_cast<Optional*>(self); }};
};

template <class T, Kind kind>
struct QVN_FIELD_TABLE DescribeList {
    using List = std::vector<T>;
    static constexpr FieldType type{
        .kind = kind,
        .element = &Describe<T>::type,
        .size = [](const void* self) { return static_cast<const List*>(self)->size(); },
        .resize = [](void* self, size_t size) { static_cast<List*>(self)->resize(size); },
        .at = [](void* self, size_t index) -> void* { return &(*static_cast<List*>(self))[index]; }};
};

template <class T>
struct QVN_FIELD_TABLE Describe<std::vector<T>>
    : DescribeList<T, std::is_unsigned_v<Number<T>> ? Kind::SkippingList : Kind::List> {
};

template <class T>
inline constexpr bool SizedValue =
    std::is_same_v<T, std::string> || std::is_same_v<T, uint32_t> || std::is_same_v<T, uint64_t>;
template <class T>
inline constexpr bool SizedValue<std::vector<T>> = true;

/// A list, a text or an unsigned number, or an optional one.
template <class T>
inline constexpr bool Sized = SizedValue<T>;
template <class T>
inline constexpr bool Sized<std::optional<T>> = SizedValue<T>;

} // namespace detail

template <class T>
constexpr const FieldType& typeOf()
{
    return detail::Describe<T>::type;
}

/// What a record's fields() is called with. Every call tells whether the key was there and loaded.
class Fields {
public:
    template <class T>
    bool operator()(std::string_view key, T& member)
    {
        return visit(key, &member, typeOf<T>(), Unbounded);
    }

    template <class T>
    bool operator()(std::string_view key, T& member, AtMost most)
    {
        static_assert(detail::Sized<T>, "only a list, a text or an unsigned number has a largest size");
        return visit(key, &member, typeOf<T>(), most.size);
    }

    template <class T>
    bool plain(std::string_view key, T& member)
    {
        static_assert(sizeof(T) == sizeof(uint32_t), "narrower members are plain already");
        return visit(key, &member,
                     detail::Scalar<(std::is_signed_v<detail::Number<T>> ? Kind::PlainI32 : Kind::PlainU32)>,
                     Unbounded);
    }

    template <class T>
    bool cut(std::string_view key, T& member)
    {
        static_assert(sizeof(T) <= sizeof(uint16_t));
        return visit(key, &member, detail::Scalar<(sizeof(T) == 1 ? Kind::CutU8 : Kind::CutU16)>, Unbounded);
    }

    bool flag(std::string_view key, bool& member) { return visit(key, &member, detail::Scalar<Kind::Flag>, Unbounded); }

    template <class T>
    bool positional(std::string_view key, std::vector<T>& member)
    {
        return visit(key, &member, detail::DescribeList<T, Kind::List>::type, Unbounded);
    }

protected:
    ~Fields() = default;
    /// `most` is the declared largest size of a list or a text, and `Unbounded` for any other.
    virtual bool visit(std::string_view key, void* member, const FieldType& type, size_t most) = 0;
};

namespace detail {

/// Finds the key under which a record keeps one of its members.
class KeyOfMember final : public Fields {
public:
    explicit KeyOfMember(const void* member) : _member(member) {}

    std::string key;

private:
    bool visit(std::string_view name, void* member, const FieldType&, size_t) override
    {
        if (member == _member)
            key = name;
        return false;
    }

    const void* _member;
};

} // namespace detail

/// The key under which `Record` keeps `member`, for a reader that walks the JSON itself rather than load the record:
/// the key is still spelt only in the record.
template <class Record, class T>
std::string keyOf(T Record::*member)
{
    Record record;
    detail::KeyOfMember finder(&(record.*member));
    record.fields(finder);
    return std::move(finder.key);
}

} // namespace QVN::Model::Dto
