/*
 * Implements the value tree that content files are read into. parse loads YAML and valueOf
 * converts it node by node, giving every value its place. Copies share their payload, and
 * overriddenBy, without and placedAt return new values instead of changing the old one. The
 * accessors check the type before they cast the payload and fail with the place of the value. The
 * text from json also serves to compare values.
 */
#include "tools/content/language/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <yaml-cpp/yaml.h>

namespace content {
namespace {

/// Digits with a leading zero, such as "007", are part of a name and stay text.
std::optional<double> numberIn(const std::string& text)
{
    const size_t first = text.starts_with('-') ? 1 : 0;
    const auto isDigitAt = [&](size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    // A number needs a digit first, after an optional minus, so "-", ".5" and "-007" stay texts
    // while "0.5" passes.
    if (!isDigitAt(first) || (text[first] == '0' && isDigitAt(first + 1)))
        return std::nullopt;
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    // The whole text must be used up: "12px" and, as the fixed format has no exponents, "1e3" stay
    // texts.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

Value scalarOf(const YAML::Node& node, const Location& where)
{
    const std::string& text = node.Scalar();
    // yaml-cpp gives quoted scalars the tag "!", so "12" or "true" in quotes remains a text.
    if (node.Tag() == "!") // Quoted.
        return {text, where};
    if (text == "true" || text == "false")
        return {text == "true", where};
    if (const auto number = numberIn(text))
        return {*number, where};
    return {text, where};
}

// Marks of yaml-cpp count lines from 0, hence the + 1 here and for the keys.
Value valueOf(const YAML::Node& node, Location where)
{
    where.line = node.Mark().line + 1;
    if (node.IsScalar())
        return scalarOf(node, where);
    if (node.IsSequence()) {
        Value::List items;
        for (const YAML::Node& item : node)
            items.push_back(valueOf(item, where));
        return {std::move(items), where};
    }
    // What is neither scalar, sequence nor map, such as an empty value, becomes null but keeps its
    // place.
    if (!node.IsMap())
        return Value(where);
    Value::Map entries;
    for (const auto& entry : node) {
        const std::string& key = entry.first.Scalar();
        const Location keyAt{where.file, entry.first.Mark().line + 1};
        if (!entry.first.IsScalar())
            throw ContentError(keyAt, "a key must be a word");
        // A repeated key would otherwise go unnoticed, as find() returns the first one.
        if (std::ranges::any_of(entries, [&](const auto& earlier) { return earlier.first == key; }))
            throw ContentError(keyAt, "\"" + key + "\" is given twice");
        // The value is placed at its key, so an error about a block points to the line that names
        // it. Values nested inside keep their own lines.
        entries.emplace_back(key, valueOf(entry.second, where).placedAt(keyAt));
    }
    return {std::move(entries), where};
}

void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += {'\\', c};
        } else if (uint8_t(c) < ' ') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

// Whole numbers are spelled without a point, others with up to ten significant digits: 3.0 gives
// "3" and 1/3 gives "0.3333333333".
std::string spell(double number)
{
    constexpr double LargestExact = 9e15;
    // Infinities and NaN fail this test and so never reach the cast to an integer, which could not
    // hold them. The number constructor of Value spells its argument before checking it, so they
    // do arrive here.
    if (number == std::floor(number) && std::abs(number) < LargestExact)
        return std::to_string(int64_t(number));
    char digits[32];
    return {digits, std::to_chars(digits, std::end(digits), number, std::chars_format::general, 10).ptr};
}

std::string Location::text() const
{
    return (file ? *file : "content") + (line > 0 ? ":" + std::to_string(line) : "");
}

// Stores the spelling as payload and the flag as 0 or 1 in _number, so text() works on it as well.
Value::Value(bool flag, Location where) : Value(std::string(flag ? "true" : "false"), std::move(where))
{
    _type = Type::Bool;
    _number = flag;
}

// The number keeps its full precision; only the stored text is rounded. Every computed number
// passes through here, so no Value holds an infinity or a NaN.
Value::Value(double number, Location where) : Value(spell(number), std::move(where))
{
    if (!std::isfinite(number))
        fail("the result is not a finite number");
    _type = Type::Number;
    _number = number;
}

Value::Value(std::string text, Location where)
    : _type(Type::Text), _data(std::make_shared<std::string>(std::move(text))), _where(std::move(where))
{
}

Value::Value(List items, Location where)
    : _type(Type::List), _data(std::make_shared<List>(std::move(items))), _where(std::move(where))
{
}

Value::Value(Map entries, Location where)
    : _type(Type::Map), _data(std::make_shared<Map>(std::move(entries))), _where(std::move(where))
{
}

Value Value::parse(const std::string& yaml, const std::string& file)
{
    Location where = Location::of(file);
    try {
        return valueOf(YAML::Load(yaml), where);
    } catch (const YAML::Exception& error) {
        where.line = error.mark.line + 1;
        throw ContentError(where, error.msg);
    }
}

void Value::failExpecting(const char* what) const
{
    constexpr size_t LongestQuote = 60;
    // Quotes at most 60 bytes of the value, so that a large map does not flood the message.
    fail(std::string("expected ") + what + ", found " + (isNull() ? "nothing" : json().substr(0, LongestQuote)));
}

bool Value::flag() const
{
    if (_type != Type::Bool)
        failExpecting("true or false");
    return _number != 0;
}

double Value::number() const
{
    if (!isNumber())
        failExpecting("a number");
    return _number;
}

int Value::integer() const
{
    // The range must be checked before the cast, as converting a number that does not fit is
    // undefined. The bound is symmetric, so the lowest int is refused too.
    if (!isNumber() || _number != std::floor(_number) || std::abs(_number) > std::numeric_limits<int>::max())
        failExpecting("a whole number");
    return int(_number);
}

// Also serves flags and numbers, whose constructors store their spelling. The cast relies on _type
// matching the payload.
const std::string& Value::text() const
{
    if (isNull() || isList() || isMap())
        failExpecting("a text");
    return *static_cast<const std::string*>(_data.get());
}

// Null reads as an empty list, so callers can loop over an optional key without testing for it;
// entries() does the same for maps.
const Value::List& Value::items() const
{
    static const List none;
    if (!isList() && !isNull())
        failExpecting("a list");
    return isNull() ? none : *static_cast<const List*>(_data.get());
}

const Value::Map& Value::entries() const
{
    static const Map none;
    if (!isMap() && !isNull())
        failExpecting("a map");
    return isNull() ? none : *static_cast<const Map*>(_data.get());
}

const Value* Value::find(std::string_view key) const
{
    // A linear search, since entries are kept in order. The pointer leads into the shared payload
    // and is valid only while that lives.
    for (const auto& [name, value] : entries()) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

Value Value::operator[](std::string_view key) const
{
    const Value* value = find(key);
    // A missing key gives null placed at the map, so a later error about it still points somewhere
    // useful.
    return value ? *value : Value(_where);
}

bool Value::has(std::string_view key) const
{
    const Value* value = find(key);
    // A key that is present but null counts as absent.
    return value && !value->isNull();
}

Value Value::required(std::string_view key) const
{
    if (!has(key))
        fail("\"" + std::string(key) + "\" is missing");
    return *find(key);
}

void Value::allowKeys(const std::vector<std::string_view>& keys) const
{
    for (const auto& [name, value] : entries()) {
        if (std::ranges::find(keys, name) != keys.end())
            continue;
        std::string known;
        for (const std::string_view key : keys)
            known += " " + std::string(key);
        value.fail("unknown key \"" + name + "\"; known here:" + known);
    }
}

// Entries of the other value win but keep the position of the key; new keys go to the end. {a: 1,
// b: 2} overridden by {b: 3, c: 4} gives {a: 1, b: 3, c: 4}. A null entry replaces as well.
Value Value::overriddenBy(const Value& other) const
{
    Map merged = entries();
    for (const auto& entry : other.entries()) {
        const auto own = std::ranges::find(merged, entry.first, &Map::value_type::first);
        if (own == merged.end())
            merged.push_back(entry);
        else
            own->second = entry.second;
    }
    return {std::move(merged), other.isNull() ? _where : other._where};
}

Value Value::without(const std::vector<std::string_view>& keys) const
{
    Map kept = entries();
    std::erase_if(kept, [&](const auto& entry) { return std::ranges::find(keys, entry.first) != keys.end(); });
    return {std::move(kept), _where};
}

Value Value::placedAt(Location where) const
{
    // The copy shares its payload, so this is cheap, and the places of nested values stay as they
    // were.
    Value copy = *this;
    copy._where = std::move(where);
    return copy;
}

std::string Value::json() const
{
    std::string out;
    appendJson(out);
    return out;
}

// Entries are written in their order, so two maps with the same entries in a different order have
// different spellings.
void Value::appendJson(std::string& out) const
{
    const char* separator = "";
    switch (_type) {
    case Type::Null: out += "null"; break;
    case Type::Bool:
    case Type::Number: out += text(); break;
    case Type::Text: appendQuoted(out, text()); break;
    case Type::List:
        out += '[';
        for (const Value& item : items()) {
            // The exchange yields an empty string for the first item and a comma from then on.
            out += std::exchange(separator, ",");
            item.appendJson(out);
        }
        out += ']';
        break;
    case Type::Map:
        out += '{';
        for (const auto& [key, value] : entries()) {
            // Null entries are left out, so {a: null} is spelled like an empty map. Nulls in a
            // list are kept, as they hold a position.
            if (value.isNull())
                continue;
            out += std::exchange(separator, ",");
            appendQuoted(out, key);
            out += ':';
            value.appendJson(out);
        }
        out += '}';
        break;
    }
}

} // namespace content
