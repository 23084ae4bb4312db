// A value of a content file that remembers where it was written, so that every mistake can name its file and line.
//
// Values are immutable and cheap to copy, and may be read from several threads. Each accessor throws a ContentError
// when the value is not what was asked for.
#pragma once

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content {

struct Location {
    std::shared_ptr<const std::string> file;
    int line = 0; ///< From 1; 0 stands for the whole file.

    static Location of(std::string file) { return {std::make_shared<const std::string>(std::move(file)), 0}; }
    std::string text() const;
};

struct ContentError : std::runtime_error {
    ContentError(const Location& where, const std::string& message) : runtime_error(where.text() + ": " + message) {}
};

class Value {
public:
    enum class Type { Null, Bool, Number, Text, List, Map };
    using List = std::vector<Value>;
    using Map = std::vector<std::pair<std::string, Value>>; ///< In the order of writing.

    Value() = default;
    explicit Value(Location where) : _where(std::move(where)) {}
    Value(bool flag, Location where);
    Value(double number, Location where);
    Value(std::string text, Location where);
    Value(List items, Location where);
    Value(Map entries, Location where);
    Value(const char*, Location) = delete; // It would become a Bool.

    /// Reads YAML. `file` is only for messages.
    static Value parse(const std::string& yaml, const std::string& file);

    Type type() const { return _type; }
    bool isNull() const { return _type == Type::Null; }
    bool isNumber() const { return _type == Type::Number; }
    bool isText() const { return _type == Type::Text; }
    bool isList() const { return _type == Type::List; }
    bool isMap() const { return _type == Type::Map; }

    bool flag() const;
    double number() const;
    float real() const { return float(number()); }
    int integer() const;
    /// Numbers and flags give their spelling.
    const std::string& text() const;
    /// Null counts as empty.
    const List& items() const;
    const Map& entries() const;

    bool flag(bool fallback) const { return isNull() ? fallback : flag(); }
    double number(double fallback) const { return isNull() ? fallback : number(); }
    float real(float fallback) const { return isNull() ? fallback : real(); }
    int integer(int fallback) const { return isNull() ? fallback : integer(); }
    std::string text(std::string fallback) const { return isNull() ? fallback : text(); }

    /// The meaning of one of a few words.
    template <class T>
    T choice(std::initializer_list<std::pair<std::string_view, T>> options) const
    {
        std::string known;
        for (const auto& [word, meaning] : options) {
            if (word == text())
                return meaning;
            known += " " + std::string(word);
        }
        fail("\"" + text() + "\" is not one of:" + known);
    }

    /// Null when the key is absent.
    Value operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    /// Fails when the key is absent.
    Value required(std::string_view key) const;
    /// Fails on any other key.
    void allowKeys(const std::vector<std::string_view>& keys) const;
    /// This map with the entries of another added or put in the place of its own.
    Value overriddenBy(const Value& other) const;
    Value without(const std::vector<std::string_view>& keys) const;

    /// Also serves as a job's recipe.
    std::string json() const;

    const Location& where() const { return _where; }
    Value placedAt(Location where) const;
    [[noreturn]] void fail(const std::string& message) const { throw ContentError(_where, message); }

private:
    const Value* find(std::string_view key) const;
    void appendJson(std::string& out) const;
    [[noreturn]] void failExpecting(const char* what) const;

    Type _type = Type::Null;
    double _number = 0;
    std::shared_ptr<const void> _data; ///< A string, List or Map, by type.
    Location _where;
};

/// Whole numbers without a fraction, others with ten significant digits.
std::string spell(double number);

} // namespace content
