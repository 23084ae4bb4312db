// The one way between records and JSON. Fields.h gives the kinds.
//
// Loading never throws and never stops at bad data: a value of the wrong type is handled by its kind's rule, and a
// key that is absent leaves its member as it is. Writing gives compact text in the order of fields(), without the
// optionals that are empty.
#pragma once

#include "game/records/Fields.h"

#include <rapidjson/fwd.h>

namespace QVN::Model::Dto {

/// Values nested deeper than this are refused: rows and answers need far fewer levels, and every reader and writer
/// of a value may recurse once per level.
inline constexpr size_t MaxJsonDepth = 64;

/// Parses exactly `text`, by its length: anything but white space after the value, a NUL byte included, is an error,
/// and so is nesting deeper than `MaxJsonDepth`. `document` is null after an error.
bool ParseJson(std::string_view text, rapidjson::Document& document);

bool IsUtf8(std::string_view text);
/// Whether every text of a JSON value, keys included, is UTF-8 as it reads once unescaped, since an escape such as
/// "\udc00" makes bytes that are no UTF-8 as well. Iterative, so that no nesting can exhaust the stack; text that is
/// no JSON holds no texts. Here rather than where it is used, as it is built optimised: a megabyte of a request's
/// body took its reader, built unoptimised, most of a tenth of a second.
bool HoldsOnlyUtf8(std::string_view json);

namespace detail {
bool load(void* target, const FieldType& type, const rapidjson::Value& value);
bool parseAndLoad(void* target, const FieldType& type, std::string_view text, bool* unfit = nullptr);
void write(const void* source, const FieldType& type, std::string& out);
} // namespace detail

/// Loads a record, a list, an optional or a single value in place, and tells whether `value` was of its kind.
template <class T>
bool LoadValue(T& target, const rapidjson::Value& value)
{
    return detail::load(&target, typeOf<T>(), value);
}

bool TryLoadUint16(uint16_t& target, const rapidjson::Value& value);

/// LoadValue from text; false as well when the text is not JSON.
template <class T>
bool LoadJson(T& target, std::string_view text)
{
    return detail::parseAndLoad(&target, typeOf<T>(), text);
}

/// As LoadJson, and sets `unfit` where a value is one that the record does not allow, so that what others send cannot
/// pass for another figure or grow beyond what its field declares:
///   a member that holds no sign is given a negative figure, or a text that starts with a minus, which it would wrap
///   round to a huge number;
///   a list has more elements, or a text more characters, than its field's `AtMost`.
template <class T>
bool LoadJson(T& target, std::string_view text, bool& unfit)
{
    return detail::parseAndLoad(&target, typeOf<T>(), text, &unfit);
}

template <class T>
std::string ToJson(const T& source)
{
    std::string text;
    // Room for a small row at once, where the text grew from its own 15 letters in three steps.
    if constexpr (typeOf<T>().kind == Kind::Record)
        text.reserve(128);
    detail::write(&source, typeOf<T>(), text);
    return text;
}

/// Loads single keys of an object, with the calls of Fields: `bool ok = JsonReader(document)("guild", guild);`.
/// A value that is not an object has no keys.
class JsonReader final : public Fields {
public:
    JsonReader() = default;
    explicit JsonReader(const rapidjson::Value& value);
    /// Sets `unfit` where a value is one that the record does not allow, as LoadJson says.
    JsonReader(const rapidjson::Value& value, bool* unfit);

    bool isObject() const { return _object != nullptr; }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    bool hasArray(std::string_view key) const;
    const rapidjson::Value* find(std::string_view key) const;
    JsonReader child(std::string_view key) const;

    /// Whether every key that was asked for so far loaded. Optional members do not count.
    bool complete() const { return _complete; }

private:
    bool visit(std::string_view key, void* member, const FieldType& type, size_t most) override;

    const rapidjson::Value* _object = nullptr;
    bool* _unfit = nullptr; ///< Only where the caller asks.
    bool _complete = true;
    mutable size_t _next = 0; ///< Keys mostly come in the order they are asked for, so a search starts here.
};

/// Writes an object key by key: `JsonObject().add("guild", guild).flag("has_next", more).text()`.
class JsonObject {
public:
    template <class T>
    JsonObject& add(std::string_view key, const T& value)
    {
        return addValue(key, &value, typeOf<T>());
    }
    JsonObject& add(std::string_view key, const char* text) { return add(key, std::string(text)); }
    JsonObject& add(std::string_view key, const JsonObject& object) { return raw(key, object.text()); }
    JsonObject& add(std::string_view key, const std::vector<JsonObject>& objects);
    JsonObject& flag(std::string_view key, bool value) { return raw(key, value ? "1" : "0"); }

    /// `json` must be one complete JSON value.
    JsonObject& raw(std::string_view key, std::string_view json);

    /// Adds a record's own keys to this object.
    template <class T>
    JsonObject& merge(const T& record)
    {
        static_assert(typeOf<T>().kind == Kind::Record, "only a record has keys of its own");
        return mergeRecord(&record, typeOf<T>());
    }

    std::string text() const { return '{' + _members + '}'; }
    /// The text without its braces: empty while the object has no member.
    std::string_view members() const { return _members; }

private:
    JsonObject& addValue(std::string_view key, const void* value, const FieldType& type);
    JsonObject& mergeRecord(const void* record, const FieldType& type);

    std::string _members;
};

} // namespace QVN::Model::Dto
